// The rectangles a presentation sends: what changed between two frames, row by row.
#include "screen/changed_areas.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "screen/backend.h"

namespace {

using screen::ChangedAreas;
using screen::kHeight;
using screen::kWidth;
using screen::PixelRect;

struct Frames {
  std::vector<std::uint8_t> before = std::vector<std::uint8_t>(kWidth * kHeight, 0);
  std::vector<std::uint8_t> after = std::vector<std::uint8_t>(kWidth * kHeight, 0);
  void Change(int x, int y) { after[y * kWidth + x] ^= 9; }
  void ChangeRun(int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) Change(x, y);
  }
  std::vector<PixelRect> Areas() const {
    std::vector<PixelRect> out{{1, 2, 3, 4}};  // replaced, not appended to
    ChangedAreas(before.data(), after.data(), kWidth, kHeight, out);
    return out;
  }
};

TEST(ChangedAreas, NothingChangedSendsNothing) {
  EXPECT_TRUE(Frames{}.Areas().empty());
}

TEST(ChangedAreas, TwoChangesFarApartInOneRowAreTwoRectangles) {
  Frames f;
  f.ChangeRun(10, 20, 100);
  f.ChangeRun(600, 601, 100);
  EXPECT_EQ(f.Areas(), (std::vector<PixelRect>{{10, 100, 11, 1}, {600, 100, 2, 1}}));
}

TEST(ChangedAreas, ChangesCloserThanEightColumnsAreJoined) {
  struct Case {
    int second;  // the column of the second change; the first is at column 10
    std::vector<PixelRect> areas;
  } cases[] = {
      {11, {{10, 0, 2, 1}}},
      {18, {{10, 0, 9, 1}}},                 // seven unchanged columns between: one span
      {19, {{10, 0, 1, 1}, {19, 0, 1, 1}}},  // eight: two
  };
  for (const Case& c : cases) {
    Frames f;
    f.Change(10, 0);
    f.Change(c.second, 0);
    EXPECT_EQ(f.Areas(), c.areas) << "second change at " << c.second;
  }
}

TEST(ChangedAreas, ChangesInAlternateRowsAreNotMergedAcrossUnchangedRows) {
  Frames f;
  for (int y = 40; y <= 48; y += 2) f.ChangeRun(100, 140, y);
  std::vector<PixelRect> expected;
  for (int y = 40; y <= 48; y += 2) expected.push_back({100, y, 41, 1});
  EXPECT_EQ(f.Areas(), expected);
}

TEST(ChangedAreas, RowsWithTheSameSpanAreOneRectangle) {
  // A menu item's highlight moving down: two bars of 14 rows, each over the same columns.
  Frames f;
  for (int y = 100; y < 114; ++y) f.ChangeRun(200, 440, y);
  for (int y = 128; y < 142; ++y) f.ChangeRun(200, 440, y);
  // Beside the first bar, a short mark in its last rows only: the bar's rectangle goes on.
  for (int y = 110; y < 114; ++y) f.ChangeRun(500, 503, y);
  EXPECT_EQ(f.Areas(),
            (std::vector<PixelRect>{{200, 100, 241, 14}, {500, 110, 4, 4}, {200, 128, 241, 14}}));
}

TEST(ChangedAreas, ARowWithAnotherSpanStartsAnotherRectangle) {
  Frames f;
  f.ChangeRun(10, 30, 5);
  f.ChangeRun(10, 30, 6);
  f.ChangeRun(10, 31, 7);
  f.ChangeRun(10, 30, 8);
  EXPECT_EQ(f.Areas(), (std::vector<PixelRect>{{10, 5, 21, 2}, {10, 7, 22, 1}, {10, 8, 21, 1}}));
}

TEST(ChangedAreas, AFullScreenChangeIsOneRectangle) {
  Frames f;
  for (auto& p : f.after) p = 7;
  EXPECT_EQ(f.Areas(), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
}

TEST(ChangedAreas, ChangesAtTheEdgesOfTheFrame) {
  Frames f;
  f.Change(0, 0);
  f.Change(kWidth - 1, 0);
  f.Change(kWidth - 1, kHeight - 1);
  EXPECT_EQ(f.Areas(), (std::vector<PixelRect>{
                           {0, 0, 1, 1}, {kWidth - 1, 0, 1, 1}, {kWidth - 1, kHeight - 1, 1, 1}}));
}

// Random changes of every density: the rectangles cover every changed pixel and nothing twice,
// each starts and ends on a change in its every row, and no two rows' rectangles that could be
// one are left apart.
TEST(ChangedAreas, RandomChangesAreCoveredExactly) {
  std::mt19937 random(24);
  for (int trial = 0; trial < 60; ++trial) {
    Frames f;
    const int changes = std::uniform_int_distribution<int>(1, 4000)(random);
    const int runs = trial % 3 == 0 ? 1 : 12;  // runs of changed rows, or scattered pixels
    for (int i = 0; i < changes; ++i) {
      const int x = std::uniform_int_distribution<int>(0, kWidth - 1)(random);
      const int y = std::uniform_int_distribution<int>(0, kHeight - 1)(random);
      for (int k = 0; k < runs && x + k < kWidth; ++k) f.Change(x + k, y);
    }
    const std::vector<PixelRect> areas = f.Areas();
    std::vector<int> covered(kWidth * kHeight, 0);
    for (const PixelRect& r : areas) {
      ASSERT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= kWidth &&
                  r.y + r.h <= kHeight);
      for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint8_t* a = f.before.data() + y * kWidth;
        const std::uint8_t* b = f.after.data() + y * kWidth;
        ASSERT_NE(a[r.x], b[r.x]) << "trial " << trial;
        ASSERT_NE(a[r.x + r.w - 1], b[r.x + r.w - 1]) << "trial " << trial;
        for (int x = r.x; x < r.x + r.w; ++x) ++covered[y * kWidth + x];
      }
    }
    for (int i = 0; i < kWidth * kHeight; ++i) {
      ASSERT_LE(covered[i], 1) << "trial " << trial << " pixel " << i;
      if (f.before[i] != f.after[i]) {
        ASSERT_EQ(covered[i], 1) << "trial " << trial;
      }
    }
    // Within a rectangle's rows no unchanged run of eight or more columns.
    for (const PixelRect& r : areas) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        int gap = 0;
        for (int x = r.x; x < r.x + r.w; ++x) {
          gap = f.before[y * kWidth + x] == f.after[y * kWidth + x] ? gap + 1 : 0;
          ASSERT_LT(gap, screen::kJoinGap) << "trial " << trial;
        }
      }
    }
    for (const PixelRect& r : areas) {
      for (const PixelRect& s : areas) {
        ASSERT_FALSE(s.x == r.x && s.w == r.w && s.y == r.y + r.h) << "trial " << trial;
      }
    }
  }
}

}  // namespace
