// The computer's local time as the facade's clock reading, for the backends that run on a real
// clock (the window and the web page).
#pragma once

#include "screen/backend.h"

namespace screen {

ClockReading LocalNow();

}  // namespace screen
