// The idle screen saver of the three editors.
#pragma once

#include <string_view>

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace saver {

// Stars, date and time until a key; then back to the editor that keys.resumeScreen names.
shared::ScreenId IdleSaver(screen::Screen& s, shared::LabSession& session);

}  // namespace saver
