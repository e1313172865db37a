// Page 3 of the description: the apparatus in a corner of a classroom, with random sensor wires.
#pragma once

#include "screen/screen.h"

namespace description {

// Draws the whole picture inside (20, 85)-(610, 280) from a cleared page area and leaves the
// foreground at 8. Only the six wires differ from one drawing to the next.
void ApparatusPicture(screen::Screen& s);

// One laboratory stand. (x, y) is the upper left corner of the front face of the front jaw;
// w, h are the units; lowerRod and upperRod lengthen the rod below and above the arm (in h).
void DrawStand(screen::Screen& s, float x, float y, float w, float h, float lowerRod,
               float upperRod);

// The direction of a wire's strokes: (s, 1) downwards, (-1, s) leftwards or (1, s) rightwards.
enum class WireForm { Down, Left, Right };

// The bounds of the running sum of a wire's cross steps, open or closed.
struct WireBand {
  float low = 0;
  float high = 0;
  bool closed = false;
  bool Contains(float sum) const {
    return closed ? (low <= sum && sum <= high) : (low < sum && sum < high);
  }
};

// A random walk: a point at `start`, then `strokes` strokes of one pixel along the main
// direction and a cross step 2 - spread * Random().Next(); a step that would take the running sum
// out of `band` is drawn again, so the wire always has exactly `strokes` strokes.
void DrawWire(screen::Screen& s, screen::PointSpec start, int strokes, WireForm form, WireBand band,
              float spread);

}  // namespace description
