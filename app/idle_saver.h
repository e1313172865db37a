// The idle screen saver of the three editors.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

#include <string_view>

namespace app {

// The saver's prompt at row 23, column 25.
inline constexpr std::string_view kSaverPrompt = "Haжмитe прoбeл для вoзврaтa ...";

// Stars, date and time until a key; then back to the editor that resumeScreen names.
ScreenId IdleSaver(screen::Screen& s, LabSession& session);

}  // namespace app
