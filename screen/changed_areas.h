// What changed between two pictures, as the rectangles a backend scales and sends: per changed
// row its changed span, spans closer than kJoinGap columns joined (a short unchanged gap costs
// less to send than another rectangle), and consecutive rows with the same span merged into one
// rectangle.
#pragma once

#include <cstdint>
#include <vector>

namespace screen {

// Source pixels, columns x .. x + w - 1 and rows y .. y + h - 1.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Unchanged runs shorter than this many columns within a row's changes are sent with them.
constexpr int kJoinGap = 8;

// The first index from `c` on at which the bytes of `a` and `b` differ, or `width` where none
// does. Compares eight bytes at a time: most of two pictures' rows agree.
int NextDifference(const std::uint8_t* a, const std::uint8_t* b, int c, int width);

// The rectangles covering every pixel in which `before` and `after` (width * height attributes,
// row by row) differ, top to bottom and left to right; `out` is replaced.
void ChangedAreas(const std::uint8_t* before, const std::uint8_t* after, int width, int height,
                  std::vector<PixelRect>& out);

}  // namespace screen
