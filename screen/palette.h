// The standard 16-colour PC palette, as red, green, blue.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

// The 16 colours by name; a pixel's attribute is its colour's number.
enum class Colour : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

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
