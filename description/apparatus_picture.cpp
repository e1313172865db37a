#include "description/apparatus_picture.h"

#include "shared/routines.h"

namespace description {

using screen::Colour;

using screen::At;
using screen::By;
using screen::LineEnd;
using screen::LineShape;
using screen::PointSpec;
using screen::Screen;
using shared::Polyline;
using shared::Step;

namespace {

constexpr screen::Colour kOutline = screen::Colour::DarkGrey;
constexpr screen::Colour kCleared = screen::Colour::Black;
constexpr screen::Colour kWall = screen::Colour::LightCyan;
constexpr screen::Colour kPaper = screen::Colour::White;
constexpr screen::Colour kLead = screen::Colour::Cyan;
constexpr screen::Colour kGrey = screen::Colour::LightGrey;

// Every line along the chute has its slope: 99 down for 506 to the left.
void ChuteStroke(Screen& s, float x, float y, screen::Ink colour) {
  s.DrawLine(At(x, y), By(-506, 99), colour);
}

void DrawChute(Screen& s) {
  ChuteStroke(s, 569, 145.5f, kOutline);  // the line the ball rolls on
  // The groove between the main line and the upper rim, cleared of the rods behind it.
  for (int k = 1; k <= 3; ++k) ChuteStroke(s, 569, 145.5f - static_cast<float>(k), kCleared);
  ChuteStroke(s, 569 - 10.2222f, 145.5f - 4 + 2, kOutline);  // upper rim
  // The side face below the main line, cleared piece by piece; the lower edge is interrupted
  // where the jaws of the two small stands hold the chute.
  for (int k = 1; k <= 8; ++k) {
    s.DrawLine(At(545, 160 - static_cast<float>(k)), By(-59.8f, 11.7f), kCleared);
  }
  s.DrawLine(At(546, 159), By(-63.48f, 12.42f), kOutline);
  for (int k = 1; k <= 7; ++k) {
    s.DrawLine(At(476, 173 - static_cast<float>(k)), By(-241.96f, 47.34f), kCleared);
  }
  s.DrawLine(At(476, 172), By(-241.96f, 47.34f), kOutline);
  for (int k = 1; k <= 6; ++k) {
    s.DrawLine(At(226, 221 - static_cast<float>(k)), By(-149.96f, 29.34f), kCleared);
  }
  Polyline(s, At(226, 220), {{-168.36f, 32.94f}, {-5, -10}, {5, 10}, {4, -8}},
           kOutline);                                                   // and lower end
  Polyline(s, At(569, 145.5f), {{-5, 10}, {-9.66f, 1.89f}}, kOutline);  // upper end face
  s.DrawLine(At(558, 143.5f), By(2, 3), kOutline);                      // rim corner
}

// A button and the body of the stopwatch, in units (3, 2).
constexpr Step kButton[] = {{0, 1}, {-2, 0}, {-1, -1}, {0, -1}, {2, 0},
                            {1, 1}, {-2, 0}, {-1, -1}, {1, 1},  {0, 1}};
constexpr Step kStopwatchBody[] = {{13.5f, 0}, {-5, -5},    {-13.5f, 0}, {5, 5},      {0, 4},
                                   {13.5f, 0}, {0, -4},     {0, 4},      {-13.5f, 0}, {-8, -8},
                                   {0, -7},    {2, 2},      {1, 4},      {13.5f, 0},  {-1, -4},
                                   {-2, -2},   {-13.5f, 0}, {2, 2},      {13.5f, 0}};

void DrawStopwatch(Screen& s) {
  constexpr float w = 3, h = 2;
  for (float x : {410.0f, 410 + 3.5f * w, 410 - 4 * w})
    Polyline(s, At(x, 250), kButton, kOutline, w, h);
  // Its display panel is the quadrilateral (374, 236), (414, 236), (417, 244), (377, 244).
  Polyline(s, At(410 - 6.5f * w + 1, 250 + 1.5f * w), kStopwatchBody, kOutline, w, h);
}

struct Wire {
  float x, y;
  int strokes;
  WireForm form;
  WireBand band;
  float spread;
};

// From the small stands' blocks behind the chute, from below the chute down to the table, and
// along the table to the stopwatch.
constexpr Wire kWires[] = {
    {190, 195, 20, WireForm::Down, {-2, 2, false}, 4},
    {190, 227, 13, WireForm::Down, {-2, 2, false}, 4},
    {440, 147, 19, WireForm::Down, {-2, 2, false}, 4},
    {437, 179, 61, WireForm::Down, {-2, 2, false}, 4},
    {434, 249, 10, WireForm::Left, {-2, 1, false}, 4},
    {218, 241, 149, WireForm::Right, {-1, 0, true}, 3},
};

void DrawNotebook(Screen& s) {
  constexpr float w = 4, h = 3;
  Polyline(s, At(250 - 2 * w, 255 - h), {{16, -2}, {6, 8}, {-16, 2}, {-6, -8}, {8, -1}, {6, 8}},
           kOutline, w, h);
  const PointSpec line = By(8 * w * 0.75f, -h * 0.75f);
  for (float k : {1.0f, 5.0f, 9.0f, 13.0f}) s.DrawLine(At(250 - 1 + k, 255 - h / 2 + k), line);
  for (float k : {1.0f, 5.0f, 9.0f}) {
    s.DrawLine(At(250 + k + 7.5f * w - w / 2 + 1, 255 + k - h - h / 2), line);
  }
}

constexpr Step kPencil[] = {{0, -1},   {-1, -1}, {-1, 0}, {0, 1},  {1, 1},  {1, 0},
                            {10, -10}, {2, -4},  {1, -1}, {-1, 1}, {-4, 2}, {-10, 10},
                            {10, -10}, {1, 0},   {1, 1},  {0, 1}};

void DrawPencil(Screen& s) {
  Polyline(s, At(337, 270), kPencil, kOutline, 2, 1.5f);
}

// The digit 2 of the formula from (x, y), in units (w, h).
constexpr Step kTwo[] = {{-2.75f, 0}, {0, -0.25f}, {2.75f, -1}, {0, -1},
                         {-1, -0.5f}, {-0.75f, 0}, {-1, 0.5f},  {0, 0.5f}};

void FormulaTwo(Screen& s, float x, float y, float w, float h) {
  Polyline(s, At(x, y), kTwo, kOutline, w, h);
}

// a = 2S/t^2 at base point (97, 178).
void DrawFormula(Screen& s) {
  constexpr float x = 97, y = 178, w = 3, h = 3;
  shared::AccelerationGlyph(s, x, y, w, h);
  s.DrawLine(At(x + 2.25f * w, y), By(w, 0), kOutline);
  s.DrawLine(At(x + 2.25f * w, y + h), By(w, 0), kOutline);
  s.DrawLine(At(x + 4.25f * w, y + h / 2), By(7.5f * w, 0), kOutline);
  FormulaTwo(s, x + 7 * w, y, w, h);
  constexpr Step kS[] = {{0, h / 2},   {w, h / 2}, {w, 0},        {w, -h / 2},    {0, 1 - h / 2},
                         {-w, -h / 2}, {-w, 0},    {-w, -h / 2},  {0, 1 - h / 2}, {w, -h / 2},
                         {w, 0},       {w, h / 2}, {0, h / 2 - 1}};
  Polyline(s, At(x + 8 * w, y - h - 1), kS, kOutline);
  constexpr Step kT[] = {{0, h / 2}, {-w / 2, 0},    {2 * w, 0}, {1 - 1.5f * w, 0},
                         {0, h},     {w / 2, h / 2}, {w / 4, 0}, {w / 2, -h / 2}};
  Polyline(s, At(x + 6 * w, y + h + 1), kT, kOutline);
  // The exponent: its start point at full size, its strokes one unit smaller.
  FormulaTwo(s, x + 9.5f * w + 3, y + 2.25f * h + 3, w - 1, h - 1);
}

// The stand's clamp, in units (w, h) from (x - w, y - h).
constexpr Step kClamp[] = {{1, 0},   {1, 1},   {0, 5}, {-1, 0},  {0, -5}, {1, 0},  {-1, 0},
                           {-1, -1}, {0, 4},   {1, 2}, {-5, -5}, {0, -5}, {1, 0},  {1, 1},
                           {-1, 0},  {-1, -1}, {1, 1}, {0, 4},   {-1, 0}, {2, 0},  {0, -4},
                           {0, 4},   {2, 2},   {0, 1}, {-3, -3}, {-1, 0}, {0, -2}, {-3, -3},
                           {0, -1},  {1, 0},   {2, 2}, {0, 1},   {-3, -3}};

}  // namespace

void DrawStand(Screen& s, float x, float y, float w, float h, float lowerRod, float upperRod) {
  // Clamp: front jaw, the arm rising to the rod, rear jaw and the arm's end at the rod.
  Polyline(s, At(x - w, y - h), kClamp, kOutline, w, h);
  const float rodTop = y - 11 * h - upperRod * h;
  s.DrawEllipse(At(x - 9 * w, rodTop), 2 * w, kOutline, 0, 0.3f);
  s.DrawLine(At(x - 11 * w, rodTop), By(0, 20 * h + lowerRod * h + upperRod * h), kOutline);
  s.DrawLine(At(x - 7 * w, rodTop), By(0, 5 * h + upperRod * h), kOutline);
  // The gap between the two right-hand pieces is where the arm meets the rod.
  s.DrawLine(At(x - 7 * w, y - 4 * h), By(0, 13 * h + lowerRod * h), kOutline);
  s.DrawEllipse(At(x - 9 * w, y + 9 * h + lowerRod * h), 2 * w, kOutline, 3.14f, 0.3f);
  // The block the wires start from.
  Polyline(s, At(x - 11 * w, y - 8 * h), {{-2, -2}, {0, -1}, {2, 2}, {0, -1}, {-1, -1}, {-1, 0}},
           kOutline, w, h);
  // Base plate: top face (its back edge stops at both sides of the rod), then its thickness.
  const float plate = y + 7 * h + lowerRod * h;
  Polyline(s, At(x - 11 * w, plate), {{-7, 0}, {6, 6}, {14, 0}, {-7, -6}, {-2, 0}}, kOutline, w, h);
  Polyline(s, At(x - 18 * w, plate), {{0, 1}, {6, 6}, {0, -1}, {0, 1}, {14, 0}, {0, -1}}, kOutline,
           w, h);
}

void DrawWire(Screen& s, PointSpec start, int strokes, WireForm form, WireBand band, float spread) {
  s.PlotPoint(start, kOutline);
  float sum = 0;
  for (int i = 0; i < strokes; ++i) {
    float step = 0;
    do {
      step = 2 - spread * s.Random().Next();
    } while (!band.Contains(sum + step));
    sum += step;
    switch (form) {
      case WireForm::Down:
        s.DrawLineTo(By(step, 1), kOutline);
        break;
      case WireForm::Left:
        s.DrawLineTo(By(-1, step), kOutline);
        break;
      case WireForm::Right:
        s.DrawLineTo(By(1, step), kOutline);
        break;
    }
  }
}

void ApparatusPicture(Screen& s) {
  // The page area, and the frame that also bounds the wall and the table.
  s.DrawLine(At(20, 85), At(610, 280), kCleared, LineShape::FilledBox);
  s.DrawLine(At(27, 87), At(610, 278), kOutline, LineShape::Box);

  DrawStand(s, 550, 152, 4, 3, 20, 5);  // big stand, holding the chute
  DrawStand(s, 480, 166, 3, 2, 30, 5);  // upper light sensor
  DrawStand(s, 230, 214, 3, 2, 6, 29);  // lower light sensor
  DrawChute(s);
  DrawStopwatch(s);
  for (const Wire& wire : kWires) {
    DrawWire(s, At(wire.x, wire.y), wire.strokes, wire.form, wire.band, wire.spread);
  }
  DrawNotebook(s);
  DrawPencil(s);
  s.FloodFill(At(300, 270), kPaper, kOutline);
  s.FloodFill(At(290, 270), kPaper, kOutline);
  for (PointSpec p : {At(347, 260), At(335, 269), At(357, 252)}) {
    s.FloodFill(p, kLead, kOutline);
  }

  // Table edges; the back edge is left open where the rods and the chute stand before it.
  Polyline(s, At(27, 252), {{73, -37.5f}, {96, 0}}, kOutline);
  Polyline(s, At(610, 252), {{-75, -37.5f}, {-13, 0}}, kOutline);
  s.DrawLine(At(447, 213.5f), By(-183, 0), kOutline);
  s.DrawLine(At(506, 213.5f), By(-47, 0), kOutline);

  // The wall, in the pieces that the stands, the chute and the wires cut it into.
  for (PointSpec p : {At(28, 100), At(380, 200), At(210, 210), At(195, 210), At(500, 210),
                      At(445, 210), At(525, 145), At(463, 162), At(446, 162), At(446, 157)}) {
    s.FloodFill(p, kWall, kOutline);
  }

  // Dimension line of the distance S between the sensors, with its ticks and a slanted S.
  s.DrawLine(At(569 - 98, 145.5f + 2), By(5.625f, 11.5f), kOutline);
  s.DrawLine(At(569 - 348, 145.5f + 50), By(5.625f, 11.5f), kOutline);
  s.DrawLine(At(569 - 94, 145.5f + 9), By(-248.94f, 47.51f), kOutline);
  Polyline(s, At(335, 177.5f), {{1, 2}, {10, -2}, {-3, -6}, {-10, 2}, {-2, -4}, {10, -2}, {1, 2}},
           kOutline);

  // The table top between its back edge and the sixth wire.
  s.FloodFill(At(285, 220), kGrey, kOutline);

  // The sheet on the wall with its folded corner, turned back to light grey.
  Polyline(s, At(62, 95), {{-3, 2}, {-1, -1}, {4, -1}, {20, 0}, {0, 18.5f}, {-24, 0}, {0, -17.5f}},
           kOutline, 6, 6);
  s.FloodFill(At(63, 96), kGrey, kOutline);
  s.FloodFill(At(56, 98), kGrey, kOutline);
  s.SetForeground(kOutline);
  shared::Print(s, shared::Texts().description.sheet, LineEnd::Yes);
  // After the text, whose blanks share the formula's cells.
  DrawFormula(s);
}

}  // namespace description
