/*
 * Writes one frame either as a picture, from its pixels and background, or as text, from its
 * cells. The two are independent: the text is not read back from the pixels.
 */
#include "screen/backends/headless/snapshot.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "screen/cp866.h"
#include "screen/png/indexed_png.h"

namespace screen {

bool WriteSnapshotPng(const std::string& path, const FrameView& frame) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  return WriteIndexedPng(file.get(), kWidth, kHeight, frame.pixels, frame.background);
}

std::string SnapshotText(const FrameView& frame) {
  std::string text;
  // A code page 866 character takes at most 3 bytes in UTF-8, plus one line feed a row: 25 * 241 =
  // 6025 bytes.
  text.reserve(kRows * (kColumns * 3 + 1));
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const std::uint8_t code = frame.cells[r * kColumns + c];
      // Code 0 is written as a space.
      AppendUtf8(text, kCp866ToUnicode[code == 0 ? 32 : code]);
    }
    text += '\n';
  }
  return text;
}

bool WriteSnapshotText(const std::string& path, const FrameView& frame) {
  std::ofstream out(path, std::ios::binary);
  out << SnapshotText(frame);
  return static_cast<bool>(out);
}

}  // namespace screen
