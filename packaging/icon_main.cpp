// incline-lab-icon: draws the program's icon with its own drawing code. The program runs on the
// headless backend until its main menu waits for a key; the menu's third picture (the sheet
// with a = 2S/t², in its raised frame) is cut out and written as a square RGBA PNG of each size
// asked for. A 640 x 350 pixel is 1.37 times as tall as it is wide on a 4:3 screen, so the
// 70 x 51 pixel frame is square as shown; each icon pixel takes the colour under its centre.
//   incline-lab-icon OUTPUT_PREFIX SIZE...   writes OUTPUT_PREFIX-SIZE.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "shared/lab_session.h"
#include "app/program.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/palette.h"
#include "screen/screen.h"

namespace {

// The raised frame of the third menu item, inclusive.
constexpr int kLeft = 47, kTop = 176, kWidth = 70, kHeight = 51;

bool WritePng(const std::string& path, int size, const std::vector<png_byte>& rgba) {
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
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * size * 4));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: incline-lab-icon OUTPUT_PREFIX SIZE...\n";
    return 2;
  }
  screen::MemoryFileSystem files;
  screen::HeadlessBackend backend({}, screen::ClockReading{}, files, nullptr, nullptr);
  screen::Screen s(backend);
  shared::LabSession session;
  app::RunProgram(s, session);  // ends when the menu waits for its first key
  const screen::FrameView frame = s.View();

  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::cerr << "incline-lab-icon: bad size " << argv[i] << "\n";
      return 2;
    }
    std::vector<png_byte> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
      const int sy = kTop + (2 * y + 1) * kHeight / (2 * size);
      for (int x = 0; x < size; ++x) {
        const int sx = kLeft + (2 * x + 1) * kWidth / (2 * size);
        const screen::Rgb c =
            screen::DisplayColour(frame.pixels[sy * screen::kWidth + sx], frame.background);
        png_byte* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
      }
    }
    const std::string path = std::string(argv[1]) + "-" + argv[i] + ".png";
    if (!WritePng(path, size, rgba)) {
      std::cerr << "incline-lab-icon: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
