#include "screen/screen_text.h"

#include "screen/cp866.h"

namespace screen {

std::string ScreenTextUtf8(const FrameView& frame, std::string_view lineEnd) {
  std::string text;
  std::size_t keep = 0;  // the text up to the last line that is not empty
  for (int r = 0; r < kRows; ++r) {
    std::string line;
    for (int c = 0; c < kColumns; ++c) {
      const std::uint8_t code = frame.cells[r * kColumns + c];
      AppendUtf8(line, kCp866ToUnicode[code == 0 ? 32 : code]);
    }
    const std::size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    text += line;
    text += lineEnd;
    if (!line.empty()) keep = text.size();
  }
  text.erase(keep);
  return text;
}

}  // namespace screen
