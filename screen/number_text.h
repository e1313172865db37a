// The one number format of the program, and reading numbers back from text.
#pragma once

#include <string>
#include <string_view>

namespace screen {

// The number's text: sign position, at most seven significant digits, no 0 before the point.
std::string NumberText(float value);
// The value of the longest numeric prefix after leading blanks and tabs; 0 if none.
// Too large for single precision reads as the largest finite value.
float ParseNumber(std::string_view text);

}  // namespace screen
