// The idle screen saver of the three editors.
#pragma once

#include <string_view>

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace saver {

// The saver's prompt at row 23, column 25.
inline constexpr std::string_view kSaverPrompt = "Haжмитe прoбeл для вoзврaтa ...";

// Stars, date and time until a key; then back to the editor that keys.resumeScreen names.
shared::ScreenId IdleSaver(screen::Screen& s, shared::LabSession& session);

}  // namespace saver
