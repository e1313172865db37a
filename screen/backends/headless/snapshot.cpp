/*
 * Turns one frame into a PNG or into text, built in memory and returned as bytes.
 */
#include "screen/backends/headless/snapshot.h"

#include "screen/cp866.h"
#include "screen/png/indexed_png.h"

namespace screen {

std::string SnapshotPng(const FrameView& frame) {
  return IndexedPngBytes(kWidth, kHeight, frame.pixels, frame.background);
}

std::string SnapshotText(const FrameView& frame) {
  std::string text;
  // Three bytes is the longest UTF-8 form of a CP866 character; the extra one is the line feed.
  text.reserve(kRows * (kColumns * 3 + 1));
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const std::uint8_t code = frame.cells[r * kColumns + c];
      // Code 0 becomes a space, which keeps the columns aligned.
      AppendUtf8(text, kCp866ToUnicode[code == 0 ? 32 : code]);
    }
    text += '\n';
  }
  return text;
}

}  // namespace screen
