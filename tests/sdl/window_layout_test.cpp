// Window size and the nearest-neighbour mapping from window pixels to picture pixels.
#include <gtest/gtest.h>

#include "screen/backends/sdl/window_layout.h"
#include "window_pixels.h"

using screen::Area;
using screen::Size;
using window_test::PixelMap;

TEST(WindowLayout, DefaultSizeIsTheLargestWholeMultipleThatFits) {
  struct Case {
    Size usable, expected;
  } cases[] = {
      {{1920, 1080}, {1280, 960}},  // a 1080-line desktop, with or without panels
      {{1920, 1040}, {1280, 960}},
      {{1280, 1024}, {1280, 960}},
      {{2560, 1440}, {1920, 1440}},
      {{3840, 2160}, {2560, 1920}},
      {{3840, 2100}, {2560, 1920}},
      {{1366, 768}, {1024, 768}},  // no whole multiple: the largest 4:3 that fits
      {{1366, 740}, {984, 738}},
      {{1024, 600}, {800, 600}},
      {{800, 600}, {800, 600}},
      {{640, 480}, {640, 480}},
      {{600, 400}, {640, 480}},  // never below 640 x 480
      {{0, 0}, {640, 480}},
  };
  for (const Case& c : cases) {
    const Size got = screen::DefaultWindowSize(c.usable);
    EXPECT_EQ(got.w, c.expected.w) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(got.h, c.expected.h) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(got.w * 3, got.h * 4) << "4:3 at " << c.usable.w << "x" << c.usable.h;
  }
}

TEST(WindowLayout, PictureAreaKeepsFourToThreeWithBars) {
  struct Case {
    Size out;
    Area expected;
  } cases[] = {
      {{1280, 960}, {0, 0, 1280, 960}},
      {{1920, 1080}, {240, 0, 1440, 1080}},  // full screen: bars left and right
      {{1280, 1024}, {0, 32, 1280, 960}},    // bars above and below
      {{641, 480}, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    const Area a = screen::PictureArea(c.out);
    EXPECT_EQ(a.x, c.expected.x) << c.out.w << "x" << c.out.h;
    EXPECT_EQ(a.y, c.expected.y) << c.out.w << "x" << c.out.h;
    EXPECT_EQ(a.w, c.expected.w) << c.out.w << "x" << c.out.h;
    EXPECT_EQ(a.h, c.expected.h) << c.out.w << "x" << c.out.h;
  }
}

// For every output length from 640 to 3000 (widths) and 350 to 2300 (heights): each source
// pixel's centre falls in a window pixel that shows that source pixel, every window pixel shows
// a source pixel no further than the neighbour, and the runs are in order without gaps.
TEST(WindowLayout, EverySourcePixelKeepsItsOwnWindowPixelAtEverySize) {
  struct Axis {
    int source, from, to;
  } axes[] = {{640, 640, 3000}, {350, 350, 2300}};
  for (const Axis& axis : axes) {
    for (int dest = axis.from; dest <= axis.to; ++dest) {
      const PixelMap map(axis.source, dest);
      ASSERT_EQ(map.Dest(), dest);
      for (int s = 0; s < axis.source; ++s) {
        const int nearest = window_test::NearestDest(axis.source, dest, s);
        ASSERT_EQ(map.SourceOf(nearest), s)
            << "source " << s << " of " << axis.source << " into " << dest;
        // The runs: FirstDest(s) .. FirstDest(s + 1) - 1 all show s, and none is empty.
        ASSERT_LT(map.FirstDest(s), map.FirstDest(s + 1)) << s << " into " << dest;
        ASSERT_EQ(map.SourceOf(map.FirstDest(s)), s);
        ASSERT_EQ(map.SourceOf(map.FirstDest(s + 1) - 1), s);
      }
      ASSERT_EQ(map.FirstDest(0), 0);
      ASSERT_EQ(map.FirstDest(axis.source), dest);
    }
  }
}

TEST(WindowLayout, WholeMultiplesRepeatEachPixelEqually) {
  const PixelMap twice(640, 1280);
  for (int x = 0; x < 1280; ++x) ASSERT_EQ(twice.SourceOf(x), x / 2);
  // 350 rows into 960: each source row two or three window rows, row y showing y*350/960.
  const PixelMap rows(350, 960);
  for (int y = 0; y < 960; ++y) {
    ASSERT_EQ(rows.SourceOf(y), (2 * y + 1) * 350 / 1920) << y;
    const int run = rows.FirstDest(rows.SourceOf(y) + 1) - rows.FirstDest(rows.SourceOf(y));
    ASSERT_TRUE(run == 2 || run == 3) << y;
  }
}

// A click lands on the picture pixel that the window pixel under it shows, at every size and in
// full screen with bars; on the bars and outside it lands nowhere.
TEST(WindowLayout, AClickLandsOnThePixelTheWindowShowsThere) {
  for (const Size out :
       {Size{640, 480}, Size{1280, 960}, Size{1920, 1080}, Size{1000, 1200}, Size{977, 733}}) {
    const Area a = PictureArea(Size{out.w, out.h});
    const PixelMap cols(640, a.w), rows(350, a.h);
    for (int y = 0; y < out.h; y += 7) {
      for (int x = 0; x < out.w; x += 3) {
        int px = -1, py = -1;
        const bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
        ASSERT_EQ(PictureAt(out, Size{640, 350}, x + 0.5, y + 0.25, px, py), inside)
            << x << ", " << y << " in " << out.w << "x" << out.h;
        if (!inside) continue;
        ASSERT_EQ(px, cols.SourceOf(x - a.x));
        ASSERT_EQ(py, rows.SourceOf(y - a.y));
      }
    }
    int px = 0, py = 0;
    EXPECT_FALSE(PictureAt(out, Size{640, 350}, -0.5, a.y, px, py));
    EXPECT_FALSE(PictureAt(out, Size{640, 350}, a.x + a.w, a.y + a.h, px, py));
  }
}

TEST(WindowLayout, PixelPerfectAreaIsTheLargestWholeMultipleCentred) {
  struct Case {
    Size out;
    Area expected;
  } cases[] = {
      {{1366, 768}, {363, 144, 640, 480}},     // the school laptop in full screen: wide bars
      {{1920, 1080}, {320, 60, 1280, 960}},    // full screen on a 1080-line desktop
      {{1280, 960}, {0, 0, 1280, 960}},        // the default window: no bars at all
      {{1600, 900}, {480, 210, 640, 480}},     // not yet twice 640 x 480 high
      {{2880, 2160}, {160, 120, 2560, 1920}},  // four and a half each way: four
      {{639, 480}, {0, 0, 638, 479}},          // below 640 x 480: the 4:3 area
  };
  for (const Case& c : cases) {
    const Area a = screen::WholeMultipleArea(c.out);
    EXPECT_EQ(a.x, c.expected.x) << c.out.w << "x" << c.out.h;
    EXPECT_EQ(a.y, c.expected.y) << c.out.w << "x" << c.out.h;
    EXPECT_EQ(a.w, c.expected.w) << c.out.w << "x" << c.out.h;
    EXPECT_EQ(a.h, c.expected.h) << c.out.w << "x" << c.out.h;
  }
}
