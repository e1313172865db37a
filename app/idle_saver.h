// The idle screen saver of the three editors.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace app {

// Stars, date and time until a key; then back to the editor that resumeScreen names.
ScreenId IdleSaver(screen::Screen& s, LabSession& session);

}  // namespace app
