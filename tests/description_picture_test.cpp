// The apparatus picture: the stated pixels of every part, the random wires, and that no fill
// leaves its region whatever the wires did.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "description/apparatus_picture.h"
#include "screen/cp866.h"
#include "screen/screen.h"
#include "tests/harness.h"

using description::ApparatusPicture;
using description::DrawStand;
using description::DrawWire;
using description::WireBand;
using description::WireForm;
using screen::At;
using screen::By;
using screen::Ink;
using testing_support::Canvas;
using testing_support::ProgramRun;

namespace {

struct Pixel {
  int x;
  int y;
};

// Seeds the generator before drawing, because the wires take their random numbers from it: the
// same seed gives the same wires again. The caller owns the canvas, and each call starts from a
// fresh one, so no earlier drawing can show through.
std::unique_ptr<Canvas> Picture(float seed) {
  auto cv = std::make_unique<Canvas>();
  cv->s->Random().Seed(seed);
  ApparatusPicture(*cv->s);
  return cv;
}

// Many seeds, spread like the clock readings the program seeds with.
std::vector<float> Seeds(int n) {
  // The list for a smaller n is the beginning of the list for a larger one, so the first ten seeds
  // of a run over 150 are exactly those of Seeds(10). The 150th is 149 * 431.37 + 0.25, about
  // 64274.4.
  std::vector<float> seeds;
  for (int i = 0; i < n; ++i) seeds.push_back(static_cast<float>(i) * 431.37f + 0.25f);
  return seeds;
}

// The pixels of one chute-long stroke drawn alone.
std::unique_ptr<Canvas> ChuteStroke(float x, float y) {
  // The default position repeats the slope of the chute's long edges, (-506, 99), on an empty
  // canvas. Callers pass the start of the edge they need: (569, 145.5) for the main line,
  // (558.7778, 143.5) for the upper rim.
  auto cv = std::make_unique<Canvas>();
  cv->s->DrawLine(At(x, y), By(-506, 99), Ink::Attribute(8));
  return cv;
}

// Topmost and bottommost pixel of a lone stroke in column x (-1 if none).
std::pair<int, int> ColumnSpan(const screen::Screen& s, int x) {
  // The span runs from the first to the last pixel of colour 8, so a gap between two strokes in
  // one column would count as part of it. Pass only canvases whose strokes do not share a column.
  int top = -1, bottom = -1;
  for (int y = 0; y < screen::kHeight; ++y) {
    if (s.View().PixelAt(x, y) != 8) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  return {top, bottom};
}

// The six sensor wires as the picture states them, in the order they are drawn: where each
// starts, how many strokes it has and which way they go, the band its unrounded running sum
// keeps to, and the spread of its candidate steps 2 - spread * r.
enum class Along { Down, Left, Right };
struct StatedWire {
  const char* what;
  Pixel start;
  int strokes;
  Along along;
  float low, high;
  bool closed;
  float spread;
  Pixel end;  // where the strokes end along the wire's direction (the other coordinate varies)
};
const StatedWire kStatedWires[] = {
    {"from the lower sensor", {190, 195}, 20, Along::Down, -2, 2, false, 4, {-1, 215}},
    {"below the chute to the table", {190, 227}, 13, Along::Down, -2, 2, false, 4, {-1, 240}},
    {"from the upper sensor", {440, 147}, 19, Along::Down, -2, 2, false, 4, {-1, 166}},
    {"below the chute to the table", {437, 179}, 61, Along::Down, -2, 2, false, 4, {-1, 240}},
    {"leftwards to the stopwatch", {434, 249}, 10, Along::Left, -2, 1, false, 4, {424, -1}},
    {"rightwards to the stopwatch", {218, 241}, 149, Along::Right, -1, 0, true, 3, {367, -1}},
};

// The pen's positions along one wire, worked out here from the rule: a candidate s = 2 - spread
// * r is drawn again until the unrounded sum stays in the band, and each stroke moves the pen by
// one pixel along and s rounded (halves to even) across.
std::vector<Pixel> Walk(const StatedWire& w, screen::RandomSource& random) {
  std::vector<Pixel> pen{w.start};
  float sum = 0;
  for (int i = 0; i < w.strokes; ++i) {
    float step = 0;
    auto inside = [&](float t) {
      return w.closed ? (w.low <= t && t <= w.high) : (w.low < t && t < w.high);
    };
    do {
      step = 2 - w.spread * random.Next();
    } while (!inside(sum + step));
    sum += step;
    const int across = static_cast<int>(std::nearbyint(step));
    Pixel p = pen.back();
    switch (w.along) {
      case Along::Down:
        p = {p.x + across, p.y + 1};
        break;
      case Along::Left:
        p = {p.x - 1, p.y + across};
        break;
      case Along::Right:
        p = {p.x + 1, p.y + across};
        break;
    }
    pen.push_back(p);
  }
  return pen;
}

// All six wires for a seed, from one generator in the order of drawing.
std::vector<std::vector<Pixel>> StatedWalks(float seed, screen::RandomSource* after = nullptr) {
  screen::RandomSource random;
  random.Seed(seed);
  std::vector<std::vector<Pixel>> walks;
  for (const StatedWire& w : kStatedWires) walks.push_back(Walk(w, random));
  if (after) *after = random;
  return walks;
}

// The wires of a seed drawn as plain segments between their pen positions.
void DrawWalks(screen::Screen& s, const std::vector<std::vector<Pixel>>& walks) {
  for (const auto& pen : walks) {
    s.PlotPoint(At(static_cast<float>(pen[0].x), static_cast<float>(pen[0].y)), Ink::Attribute(8));
    for (std::size_t i = 1; i < pen.size(); ++i) {
      s.DrawLine(At(static_cast<float>(pen[i - 1].x), static_cast<float>(pen[i - 1].y)),
                 At(static_cast<float>(pen[i].x), static_cast<float>(pen[i].y)), Ink::Attribute(8));
    }
  }
}

// Within `margin` pixels of a pen position of one of the walks.
bool NearAWalk(const std::vector<std::vector<Pixel>>& walks, int x, int y, int margin) {
  for (const auto& pen : walks) {
    for (const Pixel& p : pen) {
      if (std::abs(p.x - x) <= margin && std::abs(p.y - y) <= margin) return true;
    }
  }
  return false;
}

// Inside the notebook's outline (242, 252), (306, 246), (330, 270), (266, 276), at least
// 1.5 pixels from every edge.
bool InsideNotebook(int x, int y) {
  // The corners go clockwise as seen on the screen, where y grows downwards, which makes the cross
  // product positive on the inner side of every edge. Listed the other way round, no point would
  // count as inside.
  constexpr Pixel kCorners[] = {{242, 252}, {306, 246}, {330, 270}, {266, 276}};
  for (int i = 0; i < 4; ++i) {
    const Pixel a = kCorners[i], b = kCorners[(i + 1) % 4];
    // The cross product is the distance from the edge times the edge's length, hence the
    // comparison with 1.5 lengths. For the middle point (286, 261) and the first edge it is 64 * 9
    // + 6 * 44 = 840; divided by the length of 64.3 that is about 13 pixels.
    const double cross = double(b.x - a.x) * (y - a.y) - double(b.y - a.y) * (x - a.x);
    if (cross < 1.5 * std::hypot(b.x - a.x, b.y - a.y)) return false;
  }
  return true;
}

// Checks with EXPECT, so one wrong pixel does not stop the rest of the list, and each failure
// names the part and the point. Colour 8 is also the colour of the wires, so a wire crossing an
// outline does not upset the check.
void ExpectOutline(const screen::Screen& s, const std::vector<Pixel>& pixels, const char* what) {
  for (const Pixel& p : pixels)
    EXPECT_EQ(s.View().PixelAt(p.x, p.y), 8) << what << " " << p.x << "," << p.y;
}

// Vertices of the outlines, as the rounded strokes reach them.
const std::vector<Pixel> kChute = {
    {569, 146}, {63, 245}, {559, 144}, {53, 243}, {546, 159}, {483, 171}, {476, 172}, {234, 219},
    {226, 220}, {58, 253}, {53, 243},  {62, 245}, {564, 156}, {554, 158}, {558, 144}, {560, 147}};
const std::vector<Pixel> kStopwatch = {
    {392, 254}, {432, 254}, {417, 244}, {377, 244}, {392, 262}, {432, 262}, {368, 246}, {368, 232},
    {374, 236}, {414, 236}, {408, 232}, {410, 250}, {420, 250}, {398, 250}, {410, 252}, {404, 252}};
const std::vector<Pixel> kNotebook = {{242, 252}, {306, 246}, {330, 270}, {266, 276}, {274, 249},
                                      {286, 261}, {298, 273}, {250, 254}, {274, 252}, {254, 258},
                                      {258, 262}, {262, 266}, {286, 264}, {280, 252}, {284, 256},
                                      {288, 260}, {312, 258}};
const std::vector<Pixel> kPencil = {{337, 270}, {337, 268}, {335, 266}, {333, 266}, {333, 268},
                                    {335, 270}, {357, 255}, {361, 249}, {363, 247}, {353, 252},
                                    {333, 267}, {355, 252}, {357, 254}, {357, 256}};
const std::vector<Pixel> kTableEdges = {{27, 252},  {100, 214}, {196, 214},
                                        {610, 252}, {535, 214}, {522, 214}};
const std::vector<Pixel> kDimensionLine = {
    {471, 148}, {477, 160}, {221, 196}, {227, 208}, {475, 154}, {226, 202}, {335, 178},
    {336, 180}, {346, 178}, {343, 172}, {333, 174}, {331, 170}, {341, 168}, {342, 170}};
const std::vector<Pixel> kSheet = {{62, 95},  {44, 107},  {38, 101},
                                   {182, 95}, {182, 206}, {38, 206}};
// a, the equals sign, the fraction bar, 2, S, t and the exponent 2.
const std::vector<Pixel> kFormula = {
    {101, 178}, {98, 175},  {96, 175},  {93, 178},  {93, 181},  {96, 184},  {98, 184},  {101, 181},
    {101, 183}, {102, 184}, {103, 183}, {104, 178}, {107, 178}, {104, 181}, {107, 181}, {110, 180},
    {132, 180}, {118, 178}, {110, 178}, {110, 177}, {118, 174}, {118, 171}, {115, 169}, {113, 169},
    {110, 171}, {110, 173}, {121, 174}, {121, 176}, {124, 178}, {127, 178}, {130, 176}, {127, 174},
    {124, 174}, {121, 172}, {124, 170}, {127, 170}, {130, 172}, {115, 182}, {115, 184}, {113, 184},
    {119, 184}, {115, 187}, {117, 189}, {118, 189}, {120, 187}, {128, 188}, {122, 188}, {128, 186},
    {128, 184}, {126, 183}, {124, 183}, {122, 184}, {122, 185}};
// Pairs each list with the label that its failures print. The lists are held by pointer, so they
// must outlive this table, which they do as constants of the same namespace.
const std::pair<const char*, const std::vector<Pixel>*> kOutlines[] = {
    {"chute", &kChute},   {"stopwatch", &kStopwatch},    {"notebook", &kNotebook},
    {"pencil", &kPencil}, {"table edges", &kTableEdges}, {"dimension line", &kDimensionLine},
    {"sheet", &kSheet},   {"formula", &kFormula}};

}  // namespace

// Draws each of the three stands alone, so that its pixels can be checked without the chute, the
// fills and the wires. The first six numbers of a case are the arguments of DrawStand, the rest
// are the pixel positions expected from them; the rod comes out 4 * w wide, 16 for w = 4 and 12
// for w = 3.
TEST(DrawStand, RodsPlatesAndJawsWhereStated) {
  struct Case {
    float x, y, w, h, lowerRod, upperRod;
    int rodLeft, rodRight, rodTop, rodBottom, plateBack;
  } cases[] = {
      {550, 152, 4, 3, 20, 5, 506, 522, 104, 239, 233},
      {480, 166, 3, 2, 30, 5, 447, 459, 134, 244, 240},
      {230, 214, 3, 2, 6, 29, 197, 209, 134, 244, 240},
  };
  for (const Case& c : cases) {
    Canvas cv;
    auto& s = *cv.s;
    DrawStand(s, c.x, c.y, c.w, c.h, c.lowerRod, c.upperRod);
    // The left side is one unbroken line and is checked row by row. The right side is interrupted
    // by the arm, so only its two ends and the gap are checked.
    for (int y = c.rodTop; y <= c.rodBottom; ++y) {
      EXPECT_EQ(s.View().PixelAt(c.rodLeft, y), 8) << c.x << " left side y " << y;
    }
    EXPECT_EQ(s.View().PixelAt(c.rodRight, c.rodTop), 8) << c.x;
    EXPECT_EQ(s.View().PixelAt(c.rodRight, c.rodBottom), 8) << c.x;
    // Between the two right-hand pieces the arm meets the rod.
    const int gapTop = static_cast<int>(c.y - 4 * c.h) - 1;
    // For the first stand the row is 152 - 4 * 3 - 1 = 139, for the second 166 - 4 * 2 - 1 = 157.
    EXPECT_EQ(s.View().PixelAt(c.rodRight, gapTop), 0) << c.x;
    // The rod's inside is empty; the plate's back edge stops on both sides of it.
    for (int x = c.rodLeft + 1; x < c.rodRight; ++x) {
      EXPECT_EQ(s.View().PixelAt(x, (c.rodTop + c.rodBottom) / 2), 0) << c.x << " inside x " << x;
      EXPECT_EQ(s.View().PixelAt(x, c.plateBack), 0) << c.x << " plate x " << x;
    }
    // The rod's top is a whole ellipse, its foot only the lower half (vertical radius 0.6 w).
    const int centre = (c.rodLeft + c.rodRight) / 2;
    // The vertical radius is 2.4 for w = 4 and 1.8 for w = 3; both round to 2, so one offset of 2
    // rows serves all three stands.
    EXPECT_EQ(s.View().PixelAt(centre, c.rodTop - 2), 8) << c.x;
    EXPECT_EQ(s.View().PixelAt(centre, c.rodTop + 2), 8) << c.x;
    EXPECT_EQ(s.View().PixelAt(centre, c.rodBottom + 2), 8) << c.x;
    EXPECT_EQ(s.View().PixelAt(centre, c.rodBottom - 2), 0) << c.x;
    const int w = static_cast<int>(c.w);
    // The plate's back edge reaches 7 * w to the left of the rod but only 2 * w to the right. For
    // the first stand that means x 478 to 506 and 522 to 530.
    for (int x = c.rodLeft - 7 * w; x <= c.rodLeft; ++x) {
      EXPECT_EQ(s.View().PixelAt(x, c.plateBack), 8) << c.x << " plate x " << x;
    }
    for (int x = c.rodRight; x <= c.rodRight + 2 * w; ++x) {
      EXPECT_EQ(s.View().PixelAt(x, c.plateBack), 8) << c.x << " plate x " << x;
    }
  }

  // The upper sensor's rear jaw x 465..471, y 156..166; the lower sensor's front jaw
  // x 230..233, y 214..224.
  Canvas upper;
  DrawStand(*upper.s, 480, 166, 3, 2, 30, 5);
  for (int y = 156; y <= 166; ++y) EXPECT_EQ(upper.s->View().PixelAt(465, y), 8) << y;
  // The right side of this jaw starts two rows lower than the left one, at 158 instead of 156, so
  // the two sides need separate loops.
  for (int y = 158; y <= 166; ++y) EXPECT_EQ(upper.s->View().PixelAt(471, y), 8) << y;
  for (int x = 465; x <= 471; ++x) EXPECT_EQ(upper.s->View().PixelAt(x, 166), 8) << x;
  // One empty pixel inside the left side and one just beyond the right side show that the jaw is
  // an outline and ends at x 471.
  EXPECT_EQ(upper.s->View().PixelAt(466, 162), 0);
  EXPECT_EQ(upper.s->View().PixelAt(472, 162), 0);
  Canvas lower;
  DrawStand(*lower.s, 230, 214, 3, 2, 6, 29);
  for (int y = 214; y <= 224; ++y) {
    EXPECT_EQ(lower.s->View().PixelAt(230, y), 8) << y;
    EXPECT_EQ(lower.s->View().PixelAt(233, y), 8) << y;
    EXPECT_EQ(lower.s->View().PixelAt(234, y), 0) << y;
  }
  for (int x = 230; x <= 233; ++x) {
    EXPECT_EQ(lower.s->View().PixelAt(x, 214), 8) << x;
    EXPECT_EQ(lower.s->View().PixelAt(x, 224), 8) << x;
  }
  // The rows 214 and 224 are left out because the jaw's own top and bottom strokes cross this
  // column there.
  for (int y = 215; y <= 223; ++y) EXPECT_EQ(lower.s->View().PixelAt(231, y), 0) << y;
}

TEST(ApparatusPicture, StatedOutlinePixels) {
  auto cv = Picture(1234.5f);
  const auto& s = *cv->s;
  for (const auto& [what, pixels] : kOutlines) ExpectOutline(s, *pixels, what);
  for (int x = 264; x <= 447; ++x) EXPECT_EQ(s.View().PixelAt(x, 214), 8) << "back edge " << x;
  for (int x = 459; x <= 506; ++x) EXPECT_EQ(s.View().PixelAt(x, 214), 8) << "back edge " << x;
  for (int x = 27; x <= 610; ++x) {
    EXPECT_EQ(s.View().PixelAt(x, 87), 8) << x;
    EXPECT_EQ(s.View().PixelAt(x, 278), 8) << x;
  }
  for (int y = 87; y <= 278; ++y) {
    EXPECT_EQ(s.View().PixelAt(27, y), 8) << y;
    EXPECT_EQ(s.View().PixelAt(610, y), 8) << y;
  }
}

TEST(ApparatusPicture, ChuteBandsAreClearedOfTheStandsBehindIt) {
  const float seed = 99.75f;
  auto picture = Picture(seed);
  // The clearing strokes, and every outline drawn after them over the chute.
  Canvas cleared, later;
  auto& c = *cleared.s;
  for (int k = 1; k <= 3; ++k)
    c.DrawLine(At(569, 145.5f - float(k)), By(-506, 99), Ink::Attribute(8));
  for (int k = 1; k <= 8; ++k)
    c.DrawLine(At(545, 160 - float(k)), By(-59.8f, 11.7f), Ink::Attribute(8));
  for (int k = 1; k <= 7; ++k)
    c.DrawLine(At(476, 173 - float(k)), By(-241.96f, 47.34f), Ink::Attribute(8));
  for (int k = 1; k <= 6; ++k)
    c.DrawLine(At(226, 221 - float(k)), By(-149.96f, 29.34f), Ink::Attribute(8));
  auto& l = *later.s;
  l.DrawLine(At(569 - 10.2222f, 143.5f), By(-506, 99), Ink::Attribute(8));
  l.DrawLine(At(546, 159), By(-63.48f, 12.42f), Ink::Attribute(8));
  l.DrawLine(At(476, 172), By(-241.96f, 47.34f), Ink::Attribute(8));
  l.DrawLine(At(226, 220), By(-168.36f, 32.94f), Ink::Attribute(8));
  DrawWalks(l, StatedWalks(seed));
  // Inside the chute: below the upper rim and above the lower edge, column by column.
  auto rim = ChuteStroke(569 - 10.2222f, 143.5f);
  Canvas edge;
  edge.s->DrawLine(At(546, 159), By(-63.48f, 12.42f), Ink::Attribute(8));
  edge.s->DrawLine(At(476, 172), By(-241.96f, 47.34f), Ink::Attribute(8));
  edge.s->DrawLine(At(226, 220), By(-168.36f, 32.94f), Ink::Attribute(8));
  int pixels = 0;
  for (int x = 65; x <= 545; ++x) {
    const int top = ColumnSpan(*rim->s, x).second, bottom = ColumnSpan(*edge.s, x).first;
    if (bottom < 0) continue;  // where a sensor's jaws hold the chute
    for (int y = top + 1; y < bottom; ++y) {
      if (c.View().PixelAt(x, y) != 8) continue;
      ++pixels;
      const int p = picture->s->View().PixelAt(x, y);
      EXPECT_TRUE(p == 0 || (p == 8 && l.View().PixelAt(x, y) == 8)) << x << "," << y << ": " << p;
    }
  }
  EXPECT_GT(pixels, 3000);
}

// Checks one point in each filled area, then the text on the sheet. The seed is fixed because a
// wire that happened to cross one of the points would turn it to 8.
TEST(ApparatusPicture, FillsAndSheetText) {
  auto cv = Picture(1234.5f);
  const auto& s = *cv->s;
  struct Fill {
    int x, y, colour;
  } fills[] = {
      {300, 270, 15}, {290, 270, 15}, {347, 260, 3},  {335, 269, 3},  {357, 252, 3},
      {28, 100, 11},  {380, 200, 11}, {210, 210, 11}, {195, 210, 11}, {500, 210, 11},
      {445, 210, 11}, {525, 145, 11}, {463, 162, 11}, {446, 162, 11}, {446, 157, 11},
      {285, 220, 7},  {63, 96, 7},    {56, 98, 7},
  };
  for (const Fill& f : fills) EXPECT_EQ(s.View().PixelAt(f.x, f.y), f.colour) << f.x << "," << f.y;
  // The rod insides and the display panel keep the background.
  EXPECT_EQ(s.View().PixelAt(453, 120 + 80), 0);
  EXPECT_EQ(s.View().PixelAt(395, 240), 0);

  // The texts mix Latin letters with Cyrillic ones of the same shape, and the comparison is exact.
  // Retyping a line in one alphabet would look the same here and still fail.
  struct Line {
    int row, column;
    const char* text;
  } lines[] = {{8, 10, "Taк кaк тeлo"},     {9, 7, "двигaeтcя paвнo-"},  {10, 7, "ycкopeннo и бeз"},
               {11, 7, "нaчaльнoй cкopo-"}, {12, 7, "cти тo ycкopeниe"}, {13, 7, "paвнo      ."}};
  const testing_support::Snapshot snap = testing_support::Capture(s.View());
  for (const Line& l : lines) {
    // The length is needed in screen cells, not in bytes of the source text. CP866 has one byte
    // for each character, so the converted size is the cell count: 12 for the first line, although
    // its UTF-8 form is longer.
    const int length = static_cast<int>(screen::ToCp866(l.text).size());
    EXPECT_EQ(snap.Text(l.row, l.column, length), l.text) << l.row;
  }
  EXPECT_EQ(s.Foreground(), 8);
}

// DrawWire by itself, on walks of each direction and each kind of band, narrow ones among them
// so that many candidates are drawn again.
const StatedWire kWalkCases[] = {
    {"down, open band", {100, 60}, 40, Along::Down, -2, 2, false, 4, {}},
    {"down, narrow band", {300, 60}, 30, Along::Down, -0.25f, 0.25f, false, 4, {}},
    {"left, lopsided band", {600, 200}, 25, Along::Left, -2, 1, false, 4, {}},
    {"right, closed band", {20, 300}, 150, Along::Right, -1, 0, true, 3, {}},
    {"right, closed band above zero", {200, 150}, 60, Along::Right, 0, 1.5f, true, 3, {}},
};

WireForm FormOf(Along along) {
  return along == Along::Down   ? WireForm::Down
         : along == Along::Left ? WireForm::Left
                                : WireForm::Right;
}

void DrawStated(screen::Screen& s, const StatedWire& w) {
  DrawWire(s, At(static_cast<float>(w.start.x), static_cast<float>(w.start.y)), w.strokes,
           FormOf(w.along), WireBand{w.low, w.high, w.closed}, w.spread);
}

TEST(DrawWire, FollowsTheBandRuleWithExactlyItsStrokes) {
  // The same rule worked out aside from a second generator with the same seed: every pen
  // position is on the wire, the last one is where the wire ends, and the two generators have
  // drawn the same number of candidates.
  for (const StatedWire& w : kWalkCases) {
    for (float seed : Seeds(25)) {
      Canvas cv;
      cv.s->Random().Seed(seed);
      DrawStated(*cv.s, w);
      screen::RandomSource oracle;
      oracle.Seed(seed);
      const std::vector<Pixel> pen = Walk(w, oracle);
      for (const Pixel& p : pen) {
        EXPECT_EQ(cv.s->View().PixelAt(p.x, p.y), 8) << w.what << " seed " << seed;
      }
      EXPECT_EQ(testing_support::LastPoint(*cv.s), std::make_pair(pen.back().x, pen.back().y))
          << w.what << " seed " << seed;
      EXPECT_EQ(cv.s->Random().Next(), oracle.Next()) << w.what << " seed " << seed;
    }
  }
}

TEST(ApparatusPicture, DrawsTheSixStatedWiresInTheirOrder) {
  for (float seed : Seeds(10)) {
    auto picture = Picture(seed);
    screen::RandomSource after;
    const auto walks = StatedWalks(seed, &after);
    for (std::size_t i = 0; i < walks.size(); ++i) {
      const StatedWire& w = kStatedWires[i];
      const std::vector<Pixel>& pen = walks[i];
      // Where the strokes end along the wire, and how far its sum may stray across it.
      EXPECT_EQ(w.along == Along::Down ? pen.back().y : pen.back().x,
                w.along == Along::Down ? w.end.y : w.end.x)
          << w.what;
      for (const Pixel& p : pen) {
        EXPECT_EQ(picture->s->View().PixelAt(p.x, p.y), 8)
            << "wire " << i + 1 << " (" << w.what << ") at " << p.x << "," << p.y << " seed "
            << seed;
      }
    }
    // Nothing else in the picture draws random numbers, and each wire takes exactly its strokes.
    EXPECT_EQ(picture->s->Random().Next(), after.Next()) << seed;
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(DrawWire, EveryStrokeMovesOnePixelAlongAndIsConnected) {
  for (const StatedWire& w : kWalkCases) {
    Canvas cv;
    cv.s->Random().Seed(77.5f);
    DrawStated(*cv.s, w);
    // One or more pixels in every row (or column) the wire passes, none beyond its end.
    for (int i = 0; i <= w.strokes + 1; ++i) {
      int count = 0;
      for (int j = -30; j <= 30; ++j) {
        const int x = w.start.x, y = w.start.y;
        switch (w.along) {
          case Along::Down:
            count += cv.s->View().PixelAt(x + j, y + i) == 8;
            break;
          case Along::Left:
            count += cv.s->View().PixelAt(x - i, y + j) == 8;
            break;
          case Along::Right:
            count += cv.s->View().PixelAt(x + i, y + j) == 8;
            break;
        }
      }
      if (i <= w.strokes) {
        EXPECT_GE(count, 1) << w.what << " at " << i;
      } else {
        EXPECT_EQ(count, 0) << w.what;
      }
    }
  }
}

// Repeats the picture for 150 seeds and counts fill colours where they do not belong. A wire that
// closes off or opens an area could send a fill elsewhere, so the regions are checked for each
// seed and not just for one.
TEST(ApparatusPicture, NoFillLeavesItsRegionWhateverTheWires) {
  // Columns of the chute's groove (between the upper rim and the main line) and of its side face
  // (between the main line and the pieces of the lower edge).
  auto main = ChuteStroke(569, 145.5f);
  auto rim = ChuteStroke(569 - 10.2222f, 143.5f);
  struct Piece {
    float x, y, dx, dy;
    int from, to;
  } lowerEdge[] = {{546, 159, -63.48f, 12.42f, 488, 540},
                   {476, 172, -241.96f, 47.34f, 240, 470},
                   {226, 220, -168.36f, 32.94f, 80, 220}};
  // All three pieces can share a canvas because their columns do not overlap, so ColumnSpan still
  // finds a single stroke in each column.
  Canvas edges;
  for (const Piece& p : lowerEdge)
    edges.s->DrawLine(At(p.x, p.y), By(p.dx, p.dy), Ink::Attribute(8));

  Canvas cv;
  // One screen serves all the seeds, so every picture is drawn over the one before it, and a
  // leftover fill colour would be counted as a leak.
  auto& s = *cv.s;
  for (float seed : Seeds(150)) {
    s.Random().Seed(seed);
    ApparatusPicture(s);
    int leaks = 0;
    // The table top: below its back edge, between its side edges.
    for (int y = 216; y <= 277; ++y) {
      // Follows the side edge from (27, 252) to (100, 214), 73 pixels in 38 rows; the right one
      // covers 75. At y 233 they lie at 63.5 and 572.5, and the loop runs from 65 to 570. Below
      // row 252 the formulas pass the frame, so the loop is clamped to 28 and 609.
      const float left = 27 + (252 - static_cast<float>(y)) * 73 / 38;
      const float right = 610 - (252 - static_cast<float>(y)) * 75 / 38;
      for (int x = std::max(28, static_cast<int>(left) + 2);
           x <= std::min(609, static_cast<int>(right) - 2); ++x) {
        leaks += s.View().PixelAt(x, y) == 11;
      }
    }
    EXPECT_EQ(leaks, 0) << "table, seed " << seed;
    leaks = 0;
    int groove = 0, sideFace = 0;
    // Inside the chute, background and line colour are both allowed, since outlines and wires run
    // there; any other colour must have come from a fill.
    auto filled = [&](int x, int y) {
      return s.View().PixelAt(x, y) != 0 && s.View().PixelAt(x, y) != 8;
    };
    // The range stays inside both long strokes, which reach from 569 to 63 and from 558.8 to 52.8.
    // Outside them ColumnSpan would return -1 and the loops below would start at the wrong row.
    for (int x = 70; x <= 548; ++x) {
      const auto [mainTop, mainBottom] = ColumnSpan(*main->s, x);
      const int rimBottom = ColumnSpan(*rim->s, x).second;
      for (int y = rimBottom + 1; y < mainTop; ++y, ++groove) leaks += filled(x, y);
      for (const Piece& p : lowerEdge) {
        if (x < p.from || x > p.to) continue;
        const int edgeTop = ColumnSpan(*edges.s, x).first;
        for (int y = mainBottom + 1; y < edgeTop; ++y, ++sideFace) leaks += filled(x, y);
      }
    }
    // Guards against empty loops. The groove is measured over 479 columns and the side face over
    // 425, so the limits ask for roughly two and five rows in each.
    EXPECT_GT(groove, 2 * 470);
    EXPECT_GT(sideFace, 5 * 400);
    EXPECT_EQ(leaks, 0) << "chute, seed " << seed;
    // The sheet (below its folded corner) and the notebook's pages.
    leaks = 0;
    int checked = 0;
    for (int y = 96; y <= 205; ++y) {
      // The folded corner cuts off the sheet's upper left, down to row 107 and across to x 62.
      // Rows above 108 therefore start at 63, and the rows below start right after the left edge
      // at 38.
      for (int x = y < 108 ? 63 : 39; x <= 181; ++x) leaks += s.View().PixelAt(x, y) == 11;
    }
    EXPECT_EQ(leaks, 0) << "sheet, seed " << seed;
    leaks = 0;
    for (int y = 250; y <= 273; ++y) {
      for (int x = 246; x <= 326; ++x) {
        if (!InsideNotebook(x, y)) continue;
        ++checked;
        // Both neighbouring fills count as leaks here: 11 from around the table and 7 from the
        // table top.
        leaks += s.View().PixelAt(x, y) == 11 || s.View().PixelAt(x, y) == 7;
      }
    }
    EXPECT_EQ(leaks, 0) << "notebook, seed " << seed;
    EXPECT_GT(checked, 1000);
    // The fills' points carry their colour, unless a wire runs across the point itself.
    for (Pixel p : {Pixel{28, 100}, Pixel{380, 200}, Pixel{500, 210}, Pixel{525, 145}}) {
      EXPECT_EQ(s.View().PixelAt(p.x, p.y), 11) << p.x << "," << p.y << " seed " << seed;
    }
    for (Pixel p : {Pixel{210, 210}, Pixel{195, 210}, Pixel{445, 210}, Pixel{463, 162},
                    Pixel{446, 162}, Pixel{446, 157}}) {
      // These points are near enough to wires or jaws for a line to cross them, so 8 is accepted
      // besides 11. The point (195, 210), for instance, is 5 pixels from the column where the
      // first wire starts.
      const int c = s.View().PixelAt(p.x, p.y);
      EXPECT_TRUE(c == 11 || c == 8) << p.x << "," << p.y << " seed " << seed << ": " << c;
    }
    // Stops at the first seed that fails; the remaining ones would mostly repeat the same
    // messages.
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(ApparatusPicture, TwoDrawingsDifferOnlyInTheWires) {
  constexpr int kPocket = 6;
  // Compared as shown: attribute 0 shows the light grey of attribute 7.
  auto shown = [](const screen::Screen& s, int x, int y) {
    const int p = s.View().PixelAt(x, y);
    return p == 0 ? 7 : p;
  };
  auto first = Picture(100.25f);
  const auto firstWalks = StatedWalks(100.25f);
  int wireDifferences = 0;
  for (float seed : Seeds(12)) {
    auto other = Picture(seed);
    const auto otherWalks = StatedWalks(seed);
    for (int y = 0; y < screen::kHeight; ++y) {
      for (int x = 0; x < screen::kWidth; ++x) {
        if (shown(*first->s, x, y) == shown(*other->s, x, y)) continue;
        // A wire's own pixels, and the small pockets between it and the outlines it crosses.
        if (NearAWalk(firstWalks, x, y, kPocket) || NearAWalk(otherWalks, x, y, kPocket)) {
          ++wireDifferences;
        } else {
          ADD_FAILURE() << "seed " << seed << " differs at " << x << "," << y;
          return;
        }
      }
    }
  }
  EXPECT_GT(wireDifferences, 0);
}

TEST(ApparatusPicture, TheClockSeedsTheWiresOfEachRun) {
  ProgramRun a, b;
  // The clock has to be changed before Run, which is when the program reads it. The two runs get
  // the same keys and differ in this value alone.
  b.clock.second = 8;
  a.Run("Down\nEnter\nEnd\nsnap p3\n");
  b.Run("Down\nEnter\nEnd\nsnap p3\n");
  EXPECT_NE(a.Snap("p3").pixels, b.Snap("p3").pixels);
  // And each drawing of page 3 goes on with the sequence: new wires every time.
  ProgramRun c;
  c.Run("Down\nEnter\nEnd\nsnap first\nEnd\nsnap second\n");
  EXPECT_NE(c.Snap("first").pixels, c.Snap("second").pixels);
  // The text cells are equal although the pixels differ, so drawing the page again changes the
  // picture and leaves its text as it was.
  EXPECT_EQ(c.Snap("first").cells, c.Snap("second").cells);
}
