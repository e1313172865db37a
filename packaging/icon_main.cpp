// incline-lab-icon: draws the program's icon with its own drawing code. The program runs on the
// headless backend until its main menu waits for a key; the menu's third picture (the sheet
// with a = 2S/t², in its raised frame) is cut out and written as a square indexed PNG (the
// 16-colour palette) of each size asked for. A 640 x 350 pixel is 1.37 times as tall as it is wide
// on a 4:3 screen, so the 70 x 51 pixel frame is square as shown; each icon pixel takes the colour
// under its centre. At 48 pixels and below that sampling loses the formula's strokes (the t goes),
// so those sizes are drawn pixel by pixel for their size.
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
#include "shared/settings_store.h"

namespace {

// The raised frame of the third menu item, inclusive.
constexpr int kLeft = 47, kTop = 176, kWidth = 70, kHeight = 51;

// The small icons, drawn for their sizes: W white, K dark grey, C cyan, L light cyan, B blue,
// . the light-grey background. From 16 to 32 pixels a formula cannot be read, so they show the
// apparatus: the chute on its stand with the ball on it, in the menu picture's raised frame.
constexpr const char* kIcon16[16] = {
    "WWWWWWWWWWWWWWWK", "W..............K", "W........BBB...K", "W.......BWBBB..K",
    "W.......BBBBB..K", "W.......BBBBB..K", "W........BBB.KKK", "W..........KKKKK",
    "W........KKKK..K", "W......KKKK.K..K", "W....KKKK...K..K", "W..KKKK.....K..K",
    "WKKKK.......K..K", "WKK.........K..K", "W...........K..K", "WKKKKKKKKKKKKKKK",
};

constexpr const char* kIcon24[24] = {
    "WWWWWWWWWWWWWWWWWWWWWWWK", "WCCCCCCCCCCCCCCCCCCCCCCK", "WC....................CK",
    "WC....................CK", "WC............BBB.....CK", "WC...........BBBBB....CK",
    "WC..........BBWBBBB...CK", "WC..........BBBBBBB...CK", "WC..........BBBBBBB...CK",
    "WC...........BBBBB..KKCK", "WC............BBB.KKKKCK", "WC..............KKKKK.CK",
    "WC............KKKK.KK.CK", "WC..........KKKK...KK.CK", "WC........KKKK.....KK.CK",
    "WC......KKKK.......KK.CK", "WC....KKKK.........KK.CK", "WC..KKKK...........KK.CK",
    "WCKKKK.............KK.CK", "WCKK...............KK.CK", "WCKKKKKKKKKKKKKKKKKKKKCK",
    "WC....................CK", "WCCCCCCCCCCCCCCCCCCCCCCK", "WKKKKKKKKKKKKKKKKKKKKKKK",
};

constexpr const char* kIcon32[32] = {
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK", "WCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK",
    "WCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK", "WCC..........................CCK",
    "WCC..........................CCK", "WCC..........................CCK",
    "WCC..........................CCK", "WCC...............BBB........CCK",
    "WCC.............BBBBBBB......CCK", "WCC.............BWWBBBB......CCK",
    "WCC............BBWBBBBBB.....CCK", "WCC............BBBBBBBBB.....CCK",
    "WCC............BBBBBBBBB...KKCCK", "WCC.............BBBBBBB..KKKKCCK",
    "WCC.............BBBBBBBKKKKKKCCK", "WCC...............BBBKKKKKK..CCK",
    "WCC................KKKKKK....CCK", "WCC..............KKKKKK..KK..CCK",
    "WCC............KKKKKK....KK..CCK", "WCC..........KKKKKK......KK..CCK",
    "WCC........KKKKKK........KK..CCK", "WCC......KKKKKK..........KK..CCK",
    "WCC....KKKKKK............KK..CCK", "WCC..KKKKKK..............KK..CCK",
    "WCCKKKKKK................KK..CCK", "WCCKKKK..................KK..CCK",
    "WCCKK....................KK..CCK", "WCCKKKKKKKKKKKKKKKKKKKKKKKKKKCCK",
    "WCC..........................CCK", "WCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK",
    "WCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCK", "WKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
};

// At 48 pixels: the menu picture's frame, sheet and formula, each letter in strokes two pixels
// wide.
constexpr const char* kIcon48[48] = {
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

struct DrawnIcon {
  int size;
  const char* const* rows;
};
constexpr DrawnIcon kDrawnIcons[] = {{16, kIcon16}, {24, kIcon24}, {32, kIcon32}, {48, kIcon48}};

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
    case 'B':
      return static_cast<std::uint8_t>(Colour::Blue);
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
  shared::SettingsStore settings(files);
  app::RunProgram(s, session, settings);  // ends when the menu waits for its first key
  const screen::FrameView frame = s.View();

  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::cerr << "incline-lab-icon: bad size " << argv[i] << "\n";
      return 2;
    }
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(size) * size);
    const DrawnIcon* drawn = nullptr;
    for (const DrawnIcon& icon : kDrawnIcons) {
      if (icon.size == size) drawn = &icon;
    }
    for (int y = 0; y < size && drawn; ++y) {
      for (int x = 0; x < size; ++x) {
        indices[static_cast<std::size_t>(y) * size + x] = SmallIconColour(drawn->rows[y][x]);
      }
    }
    for (int y = 0; y < size && !drawn; ++y) {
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
