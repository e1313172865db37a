/*
 * Encodes palette indices as a PNG with libpng, into an open stdio file or into a string. Both
 * public functions run WritePng and differ in the callbacks and the `io` pointer they pass; the
 * callbacks cast that pointer back, so the two must match. An error inside libpng jumps back into
 * WritePng, which then returns false.
 */
#include "screen/png/indexed_png.h"

#include <png.h>

#include "screen/palette.h"

namespace screen {

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// A null flush callback would make libpng use its stdio one, which takes the io pointer for a
// FILE.
void FlushNothing(png_structp) {}

void WriteFileData(png_structp png, png_bytep data, png_size_t length) {
  if (std::fwrite(data, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png))) != length) {
    png_error(png, "write failed");
  }
}

void FlushFile(png_structp png) {
  std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png)));
}

// Writes the picture through `write`, which libpng calls with `io`.
bool WritePng(void* io, png_rw_ptr write, png_flush_ptr flush, int width, int height,
              const std::uint8_t* indices, int background) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Errors raised later, also by png_error in WriteFileData, return here with a nonzero value, and
  // both structures are freed.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, io, write, flush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb c = DisplayColour(i, background);
    palette[i] = png_color{c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(indices + static_cast<std::size_t>(y) * width));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteIndexedPng(std::FILE* file, int width, int height, const std::uint8_t* indices,
                     int background) {
  // stdio may still hold bytes after the last row, so a write failure can show only at this flush.
  return WritePng(file, WriteFileData, FlushFile, width, height, indices, background) &&
         std::fflush(file) == 0 && !std::ferror(file);
}

std::string IndexedPngBytes(int width, int height, const std::uint8_t* indices, int background) {
  std::string bytes;
  if (!WritePng(&bytes, AppendToString, FlushNothing, width, height, indices, background)) {
    return {};
  }
  return bytes;
}

}  // namespace screen
