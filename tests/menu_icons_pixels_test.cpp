// The menu's four pictures as the program draws them on a fresh menu: the stated pixels, the
// extents of the hand-drawn letters and digits, and that every fill stays in its region.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "tests/harness.h"

using testing_support::ProgramRun;
using testing_support::Snapshot;

namespace {

// Runs the program once, on the first call, and every test here reads that one snapshot. The
// lambda returns by value, so the snapshot is copied out before `run` is destroyed, and the
// reference handed out stays valid because `snap` is static.
const Snapshot& FreshMenu() {
  static const Snapshot snap = [] {
    ProgramRun run;
    run.Run("snap menu\n");
    return run.Snap("menu");
  }();
  return snap;
}

// Both corners belong to the rectangle. A stroke one pixel high therefore has y0 == y1, as in {72,
// 205, 75, 205}, which covers four pixels.
struct Rect {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The inside of picture box i (1-4): the box outline runs from (52, 58 i + 7) to (111, 58 i + 49).
Rect BoxInside(int i) {
  // One pixel in from the outline on each side. Box 1 has its outline on rows 65 and 107, so its
  // inside is rows 66 to 106 and columns 53 to 110.
  return {53, 58 * i + 8, 110, 58 * i + 48};
}

using Pixel = std::pair<int, int>;

// The pixels reachable from (x, y) through horizontal and vertical steps over pixels that are
// not dark grey, without leaving `area`.
std::set<Pixel> Region(const Snapshot& snap, Rect area, int x, int y) {
  std::set<Pixel> seen;
  // A start on an outline gives an empty set, which the caller can tell from a real region, since
  // that has at least the start in it.
  if (snap.Pixel(x, y) == 8) return seen;
  std::vector<Pixel> todo{{x, y}};
  seen.insert({x, y});
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    // Diagonal steps are left out on purpose: a slanted outline whose pixels touch only at their
    // corners still closes a region. With eight directions the search would slip through it.
    for (auto [dx, dy] : std::array<Pixel, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
      const int nx = px + dx, ny = py + dy;
      // The area test comes first, so no pixel outside `area` is ever read here.
      if (!area.Contains(nx, ny) || snap.Pixel(nx, ny) == 8) continue;
      // insert() reports true only for a new pixel, so each is queued once and the search ends.
      if (seen.insert({nx, ny}).second) todo.push_back({nx, ny});
    }
  }
  return seen;
}

struct StatedPixel {
  int x, y, colour;
  const char* what;
};

}  // namespace

TEST(MenuIcons, StatedPixels) {
  // The groups run from the lowest box to the highest: signpost in box 4, formula in box 3, book
  // in box 2, computer in box 1. The coordinates are those of the whole screen, not offsets into a
  // box.
  const StatedPixel cases[] = {
      // Signpost.
      {62, 255, 8, "first point of the G"},
      {54, 245, 3, "background left of the upper post"},
      {54, 248, 3, "background fill point"},
      {80, 250, 11, "inside the sign"},
      {60, 250, 11, "inside the sign, left"},
      {76, 270, 7, "lower post"},
      {76, 279, 7, "lower post fill point"},
      {77, 245, 7, "upper post"},
      {55, 248, 8, "sign corner"},
      {104, 248, 8, "sign top right"},
      {109, 256, 8, "tip of the arrow"},
      {104, 264, 8, "sign bottom right"},
      {55, 264, 8, "sign bottom left"},
      {75, 242, 8, "upper post top left"},
      {79, 242, 8, "upper post top right"},
      {79, 248, 8, "upper post foot"},
      {74, 281, 8, "lower post bottom left"},
      {78, 281, 8, "lower post bottom right"},
      {78, 264, 8, "lower post top right"},
      {65, 259, 8, "first point of the W"},
      {72, 257, 8, "first point of the hyphen"},
      {78, 255, 8, "first point of the B"},
      {83, 259, 8, "first point of the A"},
      {90, 257, 8, "first point of the S"},
      {97, 253, 8, "first point of the I"},
      {104, 255, 8, "first point of the C"},
      // Formula.
      {80, 200, 7, "on the sheet"},
      {70, 188, 7, "sheet fill point"},
      {65, 206, 7, "inside the bowl of the a"},
      {64, 205, 7, "bowl fill point"},
      {58, 186, 3, "background outside the cut-off corner"},
      {65, 184, 3, "background above the sheet"},
      {60, 190, 11, "inside the folded triangle"},
      {73, 185, 8, "sheet: start of the fold"},
      {61, 193, 8, "sheet: tip of the fold"},
      {57, 189, 8, "sheet: left end of the fold"},
      {105, 185, 8, "sheet top right"},
      {105, 219, 8, "sheet bottom right"},
      {57, 219, 8, "sheet bottom left"},
      {69, 205, 8, "first point of the a"},
      {69, 202, 8, "top of the stem of the a"},
      {69, 210, 8, "foot of the stem of the a"},
      {71, 210, 8, "end of the tail of the a"},
      {72, 205, 8, "equals sign, upper"},
      {75, 205, 8, "equals sign, upper"},
      {72, 208, 8, "equals sign, lower"},
      {75, 208, 8, "equals sign, lower"},
      {78, 206, 8, "fraction bar"},
      {100, 206, 8, "fraction bar"},
      {73, 206, 7, "between the strokes of the equals sign"},
      // Book.
      {75, 150, 11, "cover"},
      {95, 154, 3, "background right of the book"},
      {54, 153, 3, "background fill point"},
      {63, 156, 7, "page edges"},
      {100, 142, 7, "page edges along the side"},
      {70, 158, 11, "underside"},
      {56, 153, 8, "cover front corner"},
      {76, 133, 8, "cover back corner"},
      {108, 133, 8, "cover right back corner"},
      {88, 153, 8, "cover right front corner"},
      {55, 155, 8, "spine"},
      {55, 157, 8, "spine"},
      {56, 159, 8, "spine"},
      {88, 159, 8, "underside"},
      {108, 139, 8, "underside back"},
      {105, 135, 8, "inner edge of the pages"},
      {87, 157, 8, "inner edge of the pages"},
      {58, 157, 8, "inner edge of the pages"},
      {58, 153, 8, "inner edge of the pages"},
      {76, 138, 8, "first text line"},
      {96, 138, 8, "first text line"},
      {73, 141, 8, "second text line"},
      {93, 141, 8, "second text line"},
      {70, 144, 8, "third text line"},
      {90, 144, 8, "third text line"},
      {97, 138, 11, "right of the first text line"},
      // Computer.
      {70, 83, 11, "screen"},
      {67, 78, 11, "screen fill point"},
      {60, 78, 3, "background fill point"},
      {58, 95, 0, "front of the system unit"},
      {63, 80, 0, "monitor case"},
      {93, 80, 0, "side of the monitor"},
      {70, 90, 0, "top of the system unit"},
      {100, 93, 0, "side of the system unit"},
      {55, 91, 8, "system unit"},
      {91, 91, 8, "system unit"},
      {91, 100, 8, "system unit"},
      {55, 100, 8, "system unit"},
      {108, 87, 8, "system unit"},
      {108, 96, 8, "system unit"},
      {99, 87, 8, "system unit back edge"},
      {62, 89, 8, "left back edge meets the monitor"},
      {62, 75, 8, "monitor front"},
      {89, 89, 8, "monitor front"},
      {100, 80, 8, "bulge of the monitor's back"},
      {98, 73, 8, "monitor top back"},
      {65, 77, 8, "screen outline"},
      {86, 87, 8, "screen outline"},
      {76, 85, 8, "dot of the question mark"},
      {76, 83, 8, "question mark"},
      {76, 82, 8, "question mark"},
      {79, 80, 8, "question mark"},
      {78, 79, 8, "question mark"},
      {74, 79, 8, "question mark"},
      {73, 80, 8, "question mark"},
      {76, 84, 11, "between the question mark and its dot"},
  };
  const Snapshot& m = FreshMenu();
  // EXPECT rather than ASSERT, so one run lists all the wrong pixels; the text in `what` tells
  // which part of a picture moved.
  for (const auto& c : cases) {
    EXPECT_EQ(m.Pixel(c.x, c.y), c.colour) << "(" << c.x << ", " << c.y << ") " << c.what;
  }
}

TEST(MenuIcons, FillsStayInTheirRegions) {
  struct Seed {
    int x, y, colour;
  };
  // `item` is the box number given to BoxInside. The order of `regions` matters only for the first
  // entry, which is searched again below as the background.
  struct Picture {
    int item;
    std::vector<Seed> regions;  // background first
  };
  // Each area closed off by dark lines needs a seed of its own. The bowl of the a, for example, is
  // cut off from the sheet, so without {64, 205, 7} its pixels would be reported as stray grey.
  const Picture pictures[] = {
      {1,
       {{60, 78, 3},
        {67, 78, 11},
        {63, 80, 0},
        {93, 80, 0},
        {80, 74, 0},
        {58, 95, 0},
        {70, 90, 0},
        {100, 93, 0}}},
      {2, {{54, 153, 3}, {75, 150, 11}, {63, 156, 7}, {70, 158, 11}}},
      {3, {{65, 184, 3}, {70, 188, 7}, {60, 190, 11}, {64, 205, 7}}},
      {4, {{54, 248, 3}, {80, 250, 11}, {76, 279, 7}, {77, 245, 7}}},
  };
  const Snapshot& m = FreshMenu();
  for (const Picture& p : pictures) {
    SCOPED_TRACE(testing::Message() << "picture " << p.item);
    const Rect inside = BoxInside(p.item);
    // Collects the pixels of all seeds of one picture and starts empty for the next, so an overlap
    // is looked for only within a picture.
    std::set<Pixel> listed;
    std::set<Pixel> grey;
    for (const Seed& seed : p.regions) {
      const std::set<Pixel> region = Region(m, inside, seed.x, seed.y);
      // An empty region would pass the loop below without checking anything, so a seed that has
      // come to lie on a line must stop the test here.
      ASSERT_FALSE(region.empty()) << "seed (" << seed.x << ", " << seed.y << ") is an outline";
      for (const Pixel& px : region) {
        // Fatal, because a fill of the wrong colour would otherwise report every pixel of its
        // region.
        ASSERT_EQ(m.Pixel(px.first, px.second), seed.colour)
            << "region of (" << seed.x << ", " << seed.y << ") at (" << px.first << ", "
            << px.second << ")";
        // Two seeds in one region would mean an outline with a gap.
        ASSERT_TRUE(listed.insert(px).second)
            << "(" << seed.x << ", " << seed.y << ") shares its region with another seed";
        if (seed.colour == 7) grey.insert(px);
      }
    }
    const std::set<Pixel> background = Region(m, inside, p.regions[0].x, p.regions[0].y);
    // The loop above sees only what the seeds reach. This pass looks at every pixel inside the
    // box, so it also finds cyan or grey that has landed in a pocket without a seed. Colours 0 and
    // 11 are held only to the list of allowed colours.
    for (int y = inside.y0; y <= inside.y1; ++y) {
      for (int x = inside.x0; x <= inside.x1; ++x) {
        const int c = m.Pixel(x, y);
        if (c == 3) {
          EXPECT_TRUE(background.count({x, y})) << "stray cyan at " << x << ", " << y;
        }
        // Grey may come from several seeds, as the sheet and the bowl of the a do, so it is
        // compared with their union, whereas cyan must lie in the single background region.
        if (c == 7) {
          EXPECT_TRUE(grey.count({x, y})) << "stray grey at " << x << ", " << y;
        }
        EXPECT_TRUE(c == 0 || c == 3 || c == 7 || c == 8 || c == 11) << x << ", " << y;
      }
    }
  }
}

TEST(MenuIcons, BoxOutlinesIntactAndNothingOutsideTheBoxes) {
  const Snapshot& m = FreshMenu();
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(testing::Message() << "box " << i);
    // Box 1 gives rows 65 and 107, box 4 rows 239 and 281.
    const int top = 58 * i + 7, bottom = 58 * i + 49;
    for (int x = 52; x <= 111; ++x) {
      EXPECT_EQ(m.Pixel(x, top), 8);
      EXPECT_EQ(m.Pixel(x, bottom), 8);
      // The pixels directly outside the outline must still be black. A line or fill that ran over
      // the edge of the box would colour this ring or break the outline itself.
      EXPECT_EQ(m.Pixel(x, top - 1), 0);
      EXPECT_EQ(m.Pixel(x, bottom + 1), 0);
    }
    for (int y = top; y <= bottom; ++y) {
      EXPECT_EQ(m.Pixel(52, y), 8);
      EXPECT_EQ(m.Pixel(111, y), 8);
      EXPECT_EQ(m.Pixel(51, y), 0);
      EXPECT_EQ(m.Pixel(112, y), 0);
    }
  }
}

// The dark pixels of a drawn figure inside `area`.
std::vector<Pixel> DarkPixels(const Snapshot& m, Rect area) {
  // Pixels come out row by row, both edges of `area` included; the result is empty if nothing in
  // it has colour 8.
  std::vector<Pixel> out;
  for (int y = area.y0; y <= area.y1; ++y) {
    for (int x = area.x0; x <= area.x1; ++x) {
      if (m.Pixel(x, y) == 8) out.push_back({x, y});
    }
  }
  return out;
}

// Counts the groups of dark pixels that touch each other, diagonals included.
int Groups(const std::vector<Pixel>& pixels) {
  // The pixels not yet given to a group. Each outer round takes at least one out, so the loop
  // ends, and an empty input gives 0.
  std::set<Pixel> left(pixels.begin(), pixels.end());
  int groups = 0;
  while (!left.empty()) {
    ++groups;
    std::vector<Pixel> todo{*left.begin()};
    left.erase(left.begin());
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      // The step (0, 0) needs no exception, since the pixel itself has already left the set.
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          auto it = left.find({x + dx, y + dy});
          if (it != left.end()) {
            // The pixel must be copied before the erase, which makes `it` invalid. Erasing it at
            // once keeps a second neighbour from queuing it again.
            todo.push_back(*it);
            left.erase(it);
          }
        }
      }
    }
  }
  return groups;
}

TEST(MenuIcons, LetteringOfTheSignpost) {
  const Snapshot& m = FreshMenu();
  // Everything dark inside the sign, clear of its outline and its slanted edges, is lettering.
  const Rect sign{56, 250, 104, 262};
  const std::vector<Pixel> letters = DarkPixels(m, sign);
  // Without any pixel the extremes below would keep their starting values, 999 and 0, and the
  // failures would say nothing useful.
  ASSERT_FALSE(letters.empty());
  int minX = 999, maxX = 0, minY = 999, maxY = 0;
  for (auto [x, y] : letters) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // The lettering spans 48 columns, 57 to 104, and 7 rows, 253 to 259.
  EXPECT_EQ(minX, 57);
  EXPECT_EQ(maxX, 104);
  EXPECT_EQ(minY, 253);
  EXPECT_EQ(maxY, 259);
  // G, W, hyphen, B, A, S, I, C: eight separate marks, none running into the next.
  EXPECT_EQ(Groups(letters), 8);
}

TEST(MenuIcons, FormulaGlyphsWithinTheirStatedExtents) {
  const Snapshot& m = FreshMenu();
  struct Glyph {
    Rect extent;
    const char* what;
  };
  // Extents are tight and inclusive. Neighbours may lie on adjoining rows: the digit 2 ends on row
  // 205 and the fraction bar is row 206. A glyph that is moved needs its rectangle changed here.
  const Glyph glyphs[] = {
      {{61, 202, 71, 211}, "a"},
      {{72, 205, 75, 205}, "upper stroke of ="},
      {{72, 208, 75, 208}, "lower stroke of ="},
      {{78, 206, 100, 206}, "fraction bar"},
      {{78, 196, 86, 205}, "digit 2"},
      {{89, 193, 98, 205}, "S"},
      {{81, 209, 88, 216}, "t"},
      {{90, 210, 96, 215}, "small 2"},
  };
  // Every dark pixel inside the sheet's outline, apart from the fold, belongs to one glyph.
  const Rect fold{57, 185, 73, 193};
  // The sheet's outline runs from (57, 185) to (105, 219); the area is that shrunk by one pixel on
  // each side, so the outline does not count as a stroke.
  for (auto [x, y] : DarkPixels(m, {58, 186, 104, 218})) {
    bool inside = fold.Contains(x, y);
    for (const Glyph& g : glyphs) inside = inside || g.extent.Contains(x, y);
    EXPECT_TRUE(inside) << "stray stroke at " << x << ", " << y;
  }
  // Each glyph reaches all four sides of its extent.
  for (const Glyph& g : glyphs) {
    // The loop above shows that nothing lies outside the extents; this one shows that no extent is
    // larger than its glyph. For a stroke one pixel high the same pixel sets both `top` and
    // `bottom`.
    bool left = false, right = false, top = false, bottom = false;
    for (auto [x, y] : DarkPixels(m, g.extent)) {
      left = left || x == g.extent.x0;
      right = right || x == g.extent.x1;
      top = top || y == g.extent.y0;
      bottom = bottom || y == g.extent.y1;
    }
    EXPECT_TRUE(left && right && top && bottom) << g.what;
  }
}
