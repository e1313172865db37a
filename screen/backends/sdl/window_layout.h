// Where the 640 x 350 picture goes in the window, and which source pixel each window pixel
// shows. Pure functions, so that property tests can try every size.
#pragma once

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
// window pixel (x, y) shows, the one under that pixel's centre; false on the black bars and
// outside it.
bool PictureAt(Area area, Size source, double x, double y, int& px, int& py);
bool PictureAt(Size out, Size source, double x, double y, int& px, int& py);

}  // namespace screen
