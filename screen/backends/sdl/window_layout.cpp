#include "screen/backends/sdl/window_layout.h"

#include <algorithm>

namespace screen {

Size DefaultWindowSize(Size usable) {
  const int k = std::min(usable.w / 640, usable.h / 480);
  if (k >= 2) return {640 * k, 480 * k};
  int h = std::min(usable.h, usable.w * 3 / 4);
  h -= h % 3;  // so that the width is a whole 4/3 of it
  if (h < 480) return {640, 480};
  return {h / 3 * 4, h};
}

Area PictureArea(Size out) {
  Area a;
  a.h = std::min(out.h, out.w * 3 / 4);
  a.w = a.h * 4 / 3;
  a.x = (out.w - a.w) / 2;
  a.y = (out.h - a.h) / 2;
  return a;
}

Area WholeMultipleArea(Size out) {
  const int k = std::min(out.w / 640, out.h / 480);
  if (k < 1) return PictureArea(out);
  return Area{(out.w - 640 * k) / 2, (out.h - 480 * k) / 2, 640 * k, 480 * k};
}

bool PictureAt(Size out, Size source, double x, double y, int& px, int& py) {
  return PictureAt(PictureArea(out), source, x, y, px, py);
}

bool PictureAt(Area a, Size source, double x, double y, int& px, int& py) {
  if (!(x >= a.x && y >= a.y && x < a.x + a.w && y < a.y + a.h)) return false;
  // The window pixel holding the point shows the source pixel under that pixel's centre.
  const long long i = static_cast<long long>(x) - a.x, j = static_cast<long long>(y) - a.y;
  px = static_cast<int>((2 * i + 1) * source.w / (2LL * a.w));
  py = static_cast<int>((2 * j + 1) * source.h / (2LL * a.h));
  return true;
}

}  // namespace screen
