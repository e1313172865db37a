#include "screen/changed_areas.h"

#include <cstring>

namespace screen {

int NextDifference(const std::uint8_t* a, const std::uint8_t* b, int c, int width) {
  while (c + 8 <= width) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + c, 8);
    std::memcpy(&y, b + c, 8);
    if (x != y) break;
    c += 8;
  }
  while (c < width && a[c] == b[c]) ++c;
  return c;
}

void ChangedAreas(const std::uint8_t* before, const std::uint8_t* after, int width, int height,
                  std::vector<PixelRect>& out) {
  out.clear();
  // The rectangles that reach the row above (indices into out, left to right) may grow by a
  // row whose span they match; those that reach this row are kept for the next.
  std::vector<std::size_t> above, here;
  for (int r = 0; r < height; ++r) {
    const std::uint8_t* a = before + static_cast<std::size_t>(r) * width;
    const std::uint8_t* b = after + static_cast<std::size_t>(r) * width;
    here.clear();
    std::size_t k = 0;  // the first rectangle of the row above not left of this span
    int c = NextDifference(a, b, 0, width);
    while (c < width) {
      // A span: from c to its last difference before an unchanged run of kJoinGap or more.
      int last = c;
      int next = c + 1;
      for (;;) {
        next = NextDifference(a, b, next, width);
        if (next >= width || next - last > kJoinGap) break;
        last = next++;
      }
      const int w = last - c + 1;
      while (k < above.size() && out[above[k]].x < c) ++k;
      if (k < above.size() && out[above[k]].x == c && out[above[k]].w == w) {
        ++out[above[k]].h;
        here.push_back(above[k++]);
      } else {
        here.push_back(out.size());
        out.push_back(PixelRect{c, r, w, 1});
      }
      c = next;
    }
    above.swap(here);
  }
}

}  // namespace screen
