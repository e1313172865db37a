// What the window must show for a frame: the picture in its 4:3 area by nearest neighbour,
// black around it. Shared by the window tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/backends/sdl/window_layout.h"
#include "screen/palette.h"

namespace window_test {

inline std::uint32_t Rgb(int attribute, int background) {
  const screen::Rgb c = screen::DisplayColour(attribute, background);
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// A picture whose every pixel differs from its four neighbours, with all 16 attributes.
inline std::vector<std::uint8_t> Checkered() {
  std::vector<std::uint8_t> p(screen::kWidth * screen::kHeight);
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x) p[y * screen::kWidth + x] = (x + 3 * y) % 16;
  return p;
}

// Counts the source pixels whose colour is missing at the window pixel nearest their centre,
// and the window pixels outside the picture area that are not black; describes the first few.
inline int CountWrongPixels(const std::vector<std::uint32_t>& window, int w, int h,
                            const std::uint8_t* pixels, int background, std::string& first) {
  const screen::Area a = screen::PictureArea(screen::Size{w, h});
  const screen::PixelMap cols(screen::kWidth, a.w), rows(screen::kHeight, a.h);
  int wrong = 0;
  auto note = [&](const std::string& what) {
    if (++wrong <= 5) first += what + "\n";
  };
  for (int sy = 0; sy < screen::kHeight; ++sy) {
    for (int sx = 0; sx < screen::kWidth; ++sx) {
      const int x = a.x + cols.NearestDest(sx), y = a.y + rows.NearestDest(sy);
      const std::uint32_t want = Rgb(pixels[sy * screen::kWidth + sx], background);
      if (window[static_cast<std::size_t>(y) * w + x] != want) {
        note("source (" + std::to_string(sx) + "," + std::to_string(sy) + ") at (" +
             std::to_string(x) + "," + std::to_string(y) + ")");
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
      if (!inside && window[static_cast<std::size_t>(y) * w + x] != 0) {
        note("bar pixel (" + std::to_string(x) + "," + std::to_string(y) + ") not black");
      }
    }
  }
  return wrong;
}

// Every window pixel as the nearest-neighbour rule gives it (no blending anywhere).
inline int CountDifferencesFromFullScaling(const std::vector<std::uint32_t>& window, int w, int h,
                                           const std::uint8_t* pixels, int background,
                                           std::string& first) {
  const screen::Area a = screen::PictureArea(screen::Size{w, h});
  const screen::PixelMap cols(screen::kWidth, a.w), rows(screen::kHeight, a.h);
  int wrong = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t want = 0;
      if (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h) {
        const int sx = cols.SourceOf(x - a.x), sy = rows.SourceOf(y - a.y);
        want = Rgb(pixels[sy * screen::kWidth + sx], background);
      }
      if (window[static_cast<std::size_t>(y) * w + x] != want && ++wrong <= 5) {
        first += "(" + std::to_string(x) + "," + std::to_string(y) + ")\n";
      }
    }
  }
  return wrong;
}

}  // namespace window_test
