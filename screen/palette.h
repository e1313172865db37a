// The standard 16-colour PC palette, as red, green, blue.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr std::array<Rgb, 16> kPalette = {{{0, 0, 0},
                                           {0, 0, 170},
                                           {0, 170, 0},
                                           {0, 170, 170},
                                           {170, 0, 0},
                                           {170, 0, 170},
                                           {170, 85, 0},
                                           {170, 170, 170},
                                           {85, 85, 85},
                                           {85, 85, 255},
                                           {85, 255, 85},
                                           {85, 255, 255},
                                           {255, 85, 85},
                                           {255, 85, 255},
                                           {255, 255, 85},
                                           {255, 255, 255}}};

// The display colour of an attribute: attribute 0 shows the background colour.
constexpr Rgb DisplayColour(int attribute, int background) {
  return kPalette[attribute == 0 ? background & 15 : attribute & 15];
}

}  // namespace screen
