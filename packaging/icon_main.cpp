// incline-lab-icon: draws the program's icon with its own drawing code. The program runs on the
// headless backend until its main menu waits for a key; the menu's third picture (the sheet
// with a = 2S/t², in its raised frame) is cut out and written as a square indexed PNG (the
// 16-colour palette) of each size asked for. A 640 x 350 pixel is 1.37 times as tall as it is wide
// on a 4:3 screen, so the 70 x 51 pixel frame is square as shown; each icon pixel takes the colour
// under its centre. At 48 pixels that sampling loses the formula's strokes (the t goes), so the
// small size is drawn pixel by pixel for its size: the same frame, sheet and formula, each letter
// in strokes two pixels wide.
//   incline-lab-icon OUTPUT_PREFIX SIZE...   writes OUTPUT_PREFIX-SIZE.png
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/palette.h"
#include "screen/png/indexed_png.h"
#include "screen/screen.h"
#include "shared/lab_session.h"

namespace {

// The raised frame of the third menu item, inclusive.
constexpr int kLeft = 47, kTop = 176, kWidth = 70, kHeight = 51;

// The 48-pixel icon: W white, K dark grey, C cyan, L light cyan, . the light-grey background.
constexpr int kSmallSize = 48;
constexpr const char* kSmallIcon[kSmallSize] = {
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK",
    "W..............................................K",
    "W..............................................K",
    "W..KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK..K",
    "W..KCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK..K",
    "W..KCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK..K",
    "W..KCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK..K",
    "W..KCCCKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKCCCK..K",
    "W..KCCCKLLLLLLK.........................KCCCK..K",
    "W..KCCCKLLLLLK..........................KCCCK..K",
    "W..KCCCKLLLLK...........................KCCCK..K",
    "W..KCCCKLLLK............................KCCCK..K",
    "W..KCCCKLLK.............KKKK....KKKK....KCCCK..K",
    "W..KCCCKLK.............KK..KK..KK..KK...KCCCK..K",
    "W..KCCCK...................KK..KK.......KCCCK..K",
    "W..KCCCK...................KK...KK......KCCCK..K",
    "W..KCCCK..................KK.....KK.....KCCCK..K",
    "W..KCCCK.................KK.......KK....KCCCK..K",
    "W..KCCCK................KK.........KK...KCCCK..K",
    "W..KCCCK...............KK......KK..KK...KCCCK..K",
    "W..KCCCK..KKKK.........KKKKKK...KKKK....KCCCK..K",
    "W..KCCCK.....KK.KKKKK...................KCCCK..K",
    "W..KCCCK..KKKKK.........................KCCCK..K",
    "W..KCCCK.KK..KK.......KKKKKKKKKKKKKKKKK.KCCCK..K",
    "W..KCCCK.KK..KK.......KKKKKKKKKKKKKKKKK.KCCCK..K",
    "W..KCCCK.KK..KK.........................KCCCK..K",
    "W..KCCCK..KKKKK.KKKKK...........KKK.....KCCCK..K",
    "W..KCCCK..................KK.......K....KCCCK..K",
    "W..KCCCK..................KK.....KK.....KCCCK..K",
    "W..KCCCK.................KKKKK..K.......KCCCK..K",
    "W..KCCCK..................KK....KKKK....KCCCK..K",
    "W..KCCCK..................KK............KCCCK..K",
    "W..KCCCK..................KK............KCCCK..K",
    "W..KCCCK..................KK............KCCCK..K",
    "W..KCCCK..................KK..K.........KCCCK..K",
    "W..KCCCK...................KKK..........KCCCK..K",
    "W..KCCCK................................KCCCK..K",
    "W..KCCCK................................KCCCK..K",
    "W..KCCCK................................KCCCK..K",
    "W..KCCCK................................KCCCK..K",
    "W..KCCCKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKCCCK..K",
    "W..KCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK..K",
    "W..KCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK..K",
    "W..KCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK..K",
    "W..KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK..K",
    "W..............................................K",
    "W..............................................K",
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
};

std::uint8_t SmallIconColour(char c) {
  using screen::Colour;
  switch (c) {
    case 'W':
      return static_cast<std::uint8_t>(Colour::White);
    case 'K':
      return static_cast<std::uint8_t>(Colour::DarkGrey);
    case 'C':
      return static_cast<std::uint8_t>(Colour::Cyan);
    case 'L':
      return static_cast<std::uint8_t>(Colour::LightCyan);
    default:
      return 0;  // shows the background colour, light grey
  }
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
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size && size == kSmallSize; ++y) {
      for (int x = 0; x < size; ++x) {
        indices[static_cast<std::size_t>(y) * size + x] = SmallIconColour(kSmallIcon[y][x]);
      }
    }
    for (int y = 0; y < size && size != kSmallSize; ++y) {
      const int sy = kTop + (2 * y + 1) * kHeight / (2 * size);
      for (int x = 0; x < size; ++x) {
        const int sx = kLeft + (2 * x + 1) * kWidth / (2 * size);
        indices[static_cast<std::size_t>(y) * size + x] = frame.pixels[sy * screen::kWidth + sx];
      }
    }
    const std::string path = std::string(argv[1]) + "-" + argv[i] + ".png";
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file ||
        !screen::WriteIndexedPng(file.get(), size, size, indices.data(), frame.background)) {
      std::cerr << "incline-lab-icon: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
