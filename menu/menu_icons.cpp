#include "menu/menu_icons.h"

#include <initializer_list>

#include "shared/routines.h"

namespace menu {

using screen::Colour;

using screen::At;
using screen::By;
using screen::LineShape;
using screen::PointSpec;
using screen::Screen;

namespace {

constexpr screen::Colour kOutline = screen::Colour::DarkGrey;
constexpr screen::Colour kBackground = screen::Colour::Cyan;
constexpr screen::Colour kObject = screen::Colour::LightCyan;
constexpr screen::Colour kGrey = screen::Colour::LightGrey;

using shared::Polyline;

void Fill(Screen& s, float x, float y, screen::Ink colour) {
  s.FloodFill(At(x, y), colour, kOutline);
}

// The digit 2 from the end of its hook at (x, y): 78-86 by 196-205 at k = 3 from (78, 198),
// 90-96 by 210-215 at k = 2 from (90, 212).
void DigitTwo(Screen& s, float x, float y, float k) {
  Polyline(s, At(x, y),
           {{0.75f * k, -0.75f * k},
            {1.25f * k, 0},
            {0.75f * k, 0.5f * k},
            {0, 0.5f * k},
            {-2.75f * k, 2 * k - 1},
            {2.75f * k, 0}});
}

}  // namespace

void SignpostIcon(Screen& s) {
  const float ox = 62, oy = 255, k = 2;
  // The whole box light cyan first: (62, 255) is the first point of the G.
  Fill(s, ox, oy, kObject);

  // GW-BASIC, seven pixels high (y 253-259), x 57-104. Where a stroke comes back along an
  // earlier one it is horizontal or vertical, so it covers exactly the same pixels.
  // G: the bar, then round from the lower right to the top.
  Polyline(s, At(62, 255),
           {{-k, 0},
            {k, 0},
            {0, 1.5f * k},
            {-0.5f * k, 0.5f * k},
            {-1.5f * k, 0},
            {-0.5f * k, -0.5f * k},
            {0, -2 * k},
            {0.5f * k, -0.5f * k},
            {1.5f * k, 0}});
  // W: up the left stroke and back down, over the middle peak, up the right stroke.
  Polyline(s, At(65, 259),
           {{-0.5f * k, -0.5f * k},
            {0, -2.5f * k},
            {0, 2.5f * k},
            {0.5f * k, 0.5f * k},
            {k, -2 * k},
            {k, 2 * k},
            {0.5f * k, -0.5f * k},
            {0, -2.5f * k}});
  // Hyphen.
  Polyline(s, At(72, 257), {{1.5f * k, 0}});
  // B: the stem, the lower bow, the upper bow.
  Polyline(s, At(78, 255),
           {{0, 2 * k},
            {k, 0},
            {0.5f * k, -0.5f * k},
            {0, -0.5f * k},
            {-0.5f * k, -0.5f * k},
            {-k, 0},
            {0, -1.5f * k},
            {k, 0},
            {0.5f * k, 0.5f * k},
            {0, 0.5f * k},
            {-0.5f * k, 0.5f * k}});
  // A: up the left, over the top, down the right, back up to the bar.
  Polyline(s, At(83, 259),
           {{0, -2.5f * k},
            {0.5f * k, -0.5f * k},
            {1.5f * k, 0},
            {0.5f * k, 0.5f * k},
            {0, 2.5f * k},
            {0, -1.5f * k},
            {-2.5f * k, 0}});
  // S: from the lower left terminal round the bottom, across the middle, round the top.
  Polyline(s, At(90, 257),
           {{0, 0.5f * k},
            {0.5f * k, 0.5f * k},
            {k, 0},
            {0.5f * k, -0.5f * k},
            {0, -0.5f * k},
            {-0.5f * k, -0.5f * k},
            {-k, 0},
            {-0.5f * k, -0.5f * k},
            {0, -0.5f * k},
            {0.5f * k, -0.5f * k},
            {k, 0},
            {0.5f * k, 0.5f * k}});
  // I with serifs.
  Polyline(
      s, At(97, 253),
      {{0, 3 * k}, {-0.5f * k, 0}, {k, 0}, {-0.5f * k, 0}, {0, -3 * k}, {-0.5f * k, 0}, {k, 0}});
  // C: from the upper right terminal round to the lower one.
  Polyline(s, At(104, 255),
           {{0, -0.5f * k},
            {-0.5f * k, -0.5f * k},
            {-k, 0},
            {-0.5f * k, 0.5f * k},
            {0, 2 * k},
            {0.5f * k, 0.5f * k},
            {k, 0},
            {0.5f * k, -0.5f * k}});

  // The sign, the upper post and the lower post, all from (55, 248).
  const PointSpec corner = At(ox - 4 * k + 1, oy - 3.5f * k);
  Polyline(
      s, corner,
      {{25 * k - 1, 0}, {2 * k + 1, 4 * k}, {-2 * k - 1, 4 * k}, {1 - 25 * k, 0}, {0, -8 * k}});
  Polyline(s, corner, {{10 * k, 0}, {0, -3 * k}, {2 * k, 0}, {0, 3 * k}});
  Polyline(s, corner, {{0, 8 * k}, {10 * k - 1, 0}, {0, 8 * k + 1}, {2 * k, 0}, {0, -8 * k - 1}});

  Fill(s, 54, 248, kBackground);
  Fill(s, 76, 279, kGrey);  // the lower post
  Fill(s, 77, 245, kGrey);  // the upper post
}

void FormulaIcon(Screen& s) {
  const float ox = 65, oy = 205;
  Fill(s, 61, 205, kObject);

  // a = 2S / t^2 at scale 3.
  float k = 3;
  shared::AccelerationGlyph(s, ox, oy, k, k);
  s.DrawLine(At(72, 205), At(75, 205));
  s.DrawLine(At(72, 208), At(75, 208));
  s.DrawLine(At(78, 206), At(100, 206));
  DigitTwo(s, 78, 198, k);
  // S, 89-98 by 193-205: from the upper right terminal round the top, across, round the bottom.
  Polyline(s, At(98, 195),
           {{-0.75f * k, -0.75f * k},
            {-1.75f * k, 0},
            {-0.75f * k, 0.75f * k},
            {0, 0.75f * k},
            {0.75f * k, 0.75f * k},
            {1.75f * k, 0},
            {0.75f * k, 0.75f * k},
            {0, 0.75f * k},
            {-0.75f * k, 0.75f * k},
            {-1.75f * k, 0},
            {-0.75f * k, -0.75f * k}});
  // t, 81-88 by 209-216: the cross stroke, the stem and the foot turning up.
  Polyline(s, At(86, 211),
           {{-1.75f * k, 0},
            {0.75f * k, 0},
            {0, -0.75f * k},
            {0, 2 * k},
            {0.25f * k, 0.25f * k},
            {k, 0},
            {0.25f * k, -0.25f * k}});
  DigitTwo(s, 90, 212, 2);

  // The sheet, its top-left corner folded over.
  k = 4;
  Polyline(s, At(ox + 2 * k, oy - 5 * k),
           {{-3 * k, 2 * k},
            {-k, -k},
            {4 * k, -k},
            {8 * k, 0},
            {0, 8.5f * k},
            {-12 * k, 0},
            {0, -7.5f * k}});

  Fill(s, ox, oy - 5 * k - 1, kBackground);
  Fill(s, ox + 2 * k - 3, oy - 5 * k + 3, kGrey);  // the sheet; the fold stays light cyan
  Fill(s, ox - 0.75f, oy, kGrey);                  // inside the bowl of the a
}

void BookIcon(Screen& s) {
  const float ox = 56, oy = 153, k = 4;
  Fill(s, ox, oy, kObject);
  // The cover, the rounded spine and the underside, the inner edge of the pages.
  Polyline(s, At(ox, oy),
           {{5 * k, -5 * k},
            {8 * k, 0},
            {-5 * k, 5 * k},
            {-8 * k, 0},
            {-k / 4, k / 2},
            {0, k / 2},
            {k / 4, k / 2},
            {8 * k, 0},
            {5 * k, -5 * k},
            {-0.75f * k, 0},
            {0, -k},
            {0, k},
            {2 - 5 * k, 5 * k - 2},
            {-1 - 7 * k, 0},
            {0, -1.1f * k}});
  Fill(s, ox - 2, oy, kBackground);
  Fill(s, ox + 7, oy + 3, kGrey);  // the page edges
  // Three lines of title on the cover.
  for (int line = 0; line < 3; ++line) {
    const auto l = static_cast<float>(line);
    Polyline(s, At(20 - 3 * l + ox, oy - 15 + 3 * l), {{20, 0}});
  }
}

void ComputerIcon(Screen& s) {
  const float k = 9;
  // The system unit: front face, then its top and side edges back to (108, 87) and (99, 87).
  Polyline(s, At(55, 96 - 5),
           {{4 * k, 0},
            {0, k},
            {-4 * k, 0},
            {0, -k},
            {4 * k, 0},
            {1.9f * k, -0.475f * k},
            {0, k},
            {-1.9f * k, 0.475f * k},
            {0, -k},
            {1.9f * k, -0.475f * k},
            {-k, 0}});
  // The monitor: its front, its bottom edge back to the right side, the bulge of the tube's
  // back, its top, then the front's top and right edges and the side's straight edge.
  Polyline(s, At(62, 80 - 5),
           {{0, 14},
            {27, 0},
            {9, -2},
            {0, -2},
            {2, -2},
            {0, -7},
            {-2, -2},
            {0, -1},
            {-27, 0},
            {-9, 2},
            {27, 0},
            {0, 14},
            {0, -14},
            {9, -2},
            {0, 14}});
  s.DrawLine(At(55, 91), By(0.825f * k, -0.20625f * k));
  s.DrawLine(At(65, 77), At(86, 87), screen::Ink::Current(), LineShape::Box);  // the screen
  Fill(s, 67, 78, kObject);
  Fill(s, 60, 78, kBackground);
  // The question mark: its dot, then its hook.
  s.PlotPoint(At(76, 85));
  Polyline(s, At(76, 83), {{0, -1}, {3, -2}, {-1, -1}, {-4, 0}, {-1, 1}});
}

void DrawMenuIcons(Screen& s) {
  ComputerIcon(s);
  BookIcon(s);
  FormulaIcon(s);
  SignpostIcon(s);
}

}  // namespace menu
