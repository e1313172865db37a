/*
 * Writes a picture as a PNG whose palette already has the background colour in entry 0, so the
 * pixel indices go out unchanged.
 */
#include "screen/png/indexed_png.h"

#include <png.h>

#include "screen/palette.h"

namespace screen {

bool WriteIndexedPng(std::FILE* file, int width, int height, const std::uint8_t* indices,
                     int background) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this setjmp, so a failure in the png calls below ends
  // in this cleanup and returns false.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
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
  // Flushing brings out write errors still hidden in the stdio buffer.
  return std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace screen
