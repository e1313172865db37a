// The text grid as a pupil copies it into a report: what CharacterAt knows of every cell, as
// UTF-8. Shared by the window and the web page; no window system here.
#pragma once

#include <string>
#include <string_view>

#include "screen/backend.h"

namespace screen {

// The 80 x 25 cells of `frame` as UTF-8 lines: each code as the code page shows it (Latin and
// Cyrillic look-alikes as they are, 241 as ±, 253 as ², 127 as Δ, box characters and arrows as
// their Unicode forms, code 0 as a blank). Trailing blanks of each line and trailing empty
// lines are dropped; every line that remains ends with `lineEnd`.
std::string ScreenTextUtf8(const FrameView& frame, std::string_view lineEnd);

}  // namespace screen
