// Where the 640 x 350 picture goes in the window, and which source pixel each window pixel
// shows. Pure functions, so that property tests can try every size.
#pragma once

#include <vector>

namespace screen {

struct Size {
  int w = 0;
  int h = 0;
};

struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};

// The window's first size on a desktop whose usable area is `usable`: the largest whole
// multiple of 640 x 480 that fits when that is at least twice 640 x 480 (1280 x 960 on a
// 1080-line desktop), else the largest 4:3 size that fits, never below 640 x 480.
Size DefaultWindowSize(Size usable);

// The largest 4:3 area centred in an output of `out` pixels (black bars fill the rest).
Area PictureArea(Size out);

// The largest whole multiple of 640 x 480 centred in the output (wider bars, no scale that is
// not a whole number across); PictureArea(out) when not even 640 x 480 fits.
Area WholeMultipleArea(Size out);

// The picture pixel (of a `source` picture shown in `area`, by default PictureArea(out)) that
// window pixel (x, y) shows, as PixelMap maps it; false on the black bars and outside it.
bool PictureAt(Area area, Size source, double x, double y, int& px, int& py);
bool PictureAt(Size out, Size source, double x, double y, int& px, int& py);

// Nearest-neighbour mapping of `dest` window pixels onto `source` picture pixels along one
// axis: window pixel i shows source pixel SourceOf(i), the one under the window pixel's centre.
// When dest >= source every source pixel gets at least one window pixel, among them the one
// nearest its own centre; no colours are blended.
class PixelMap {
 public:
  PixelMap() = default;
  PixelMap(int source, int dest);
  int Source() const { return source_; }
  int Dest() const { return static_cast<int>(sourceOf_.size()); }
  int SourceOf(int destIndex) const { return sourceOf_[destIndex]; }
  // The window pixels that show source pixel s: [FirstDest(s), FirstDest(s + 1)).
  int FirstDest(int s) const { return firstDest_[s]; }

 private:
  int source_ = 0;
  std::vector<int> sourceOf_;
  std::vector<int> firstDest_;  // source_ + 1 entries
};

}  // namespace screen
