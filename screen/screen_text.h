// The text grid as a pupil copies it into a report: the text as a person reads the screen, as
// UTF-8. Shared by the window, the web page and the replay runner's `copy`; no window system.
#pragma once

#include <string>
#include <string_view>

#include "screen/backend.h"

namespace screen {

// The 80 x 25 cells of `frame` as UTF-8 lines: each code as the code page shows it (241 as ±,
// 253 as ², 127 as Δ, box characters and arrows as their Unicode forms, code 0 as a blank), a
// picture that reads as a letter (the acceleration's a, frame.readings) as that letter, and
// each word in one alphabet (CopiedLine). Trailing blanks of each line and trailing empty lines
// are dropped; every line that remains ends with `lineEnd`.
std::string ScreenTextUtf8(const FrameView& frame, std::string_view lineEnd);

// One line of text with every word in one alphabet, as it reads: in a word with a letter only
// Cyrillic has, the Latin letters of the same shape become their Cyrillic twins (and a 3 before
// a letter becomes З); in a word with a letter only Latin has, the reverse ("ZAVELIN" stays
// Latin). A word of twins alone ("c", "a", "ee") follows the words of its own chunk (between blanks
// and table lines) ("Koe-кaкaя"), or else the nearest words on the line when those on both sides
// agree; otherwise it keeps its letters, all turned to the alphabet most of them have.
std::string CopiedLine(std::string_view utf8);

}  // namespace screen
