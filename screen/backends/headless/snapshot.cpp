#include "screen/backends/headless/snapshot.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "screen/cp866.h"
#include "screen/palette.h"

namespace screen {

bool WriteSnapshotPng(const std::string& path, const FrameView& frame) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb c = DisplayColour(i, frame.background);
    palette[i] = png_color{c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < kHeight; ++y) {
    png_write_row(png, const_cast<png_bytep>(frame.pixels + y * kWidth));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string SnapshotText(const FrameView& frame) {
  std::string text;
  text.reserve(kRows * (kColumns * 3 + 1));
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const std::uint8_t code = frame.cells[r * kColumns + c];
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
