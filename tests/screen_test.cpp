// The facade's stated behaviour: rounding, lines, fills, ellipses, paste, text cells, keys,
// clock texts, number texts and the data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "screen/backends/files/memory_file_system.h"
#include "screen/cp866.h"
#include "screen/data_file.h"
#include "screen/screen.h"
#include "tests/harness.h"

using screen::At;
using screen::By;
using screen::FileMode;
using screen::Ink;
using screen::LineEnd;
using screen::LineShape;
using screen::PasteMode;
using testing_support::Canvas;

namespace {

// The comparison yields 0 or 1, so the sum is the number of matching pixels. It runs over the
// whole screen, which lets a test that looks at a small window also notice pixels lit outside it.
int CountColour(const screen::Screen& s, int colour) {
  int n = 0;
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x) n += s.View().PixelAt(x, y) == colour;
  return n;
}

}  // namespace

// Halves go to the even pixel: from x = 100 a step of 2.5 lands on 102 and not 103, 3.5 lands on
// 104, and -13.5 gives 86.5 and so 86. LastPoint shows where the next relative step will start.
TEST(PointRounding, RelativeStepsRoundHalvesToEvenEachByItself) {
  struct Case {
    float dx;
    int x;
  } cases[] = {{2.5f, 102}, {3.5f, 104}, {-13.5f, 86}, {0.5f, 100}, {1.5f, 102}};
  for (const Case& c : cases) {
    Canvas cv;
    cv.s->PlotPoint(At(100, 100), Ink::Attribute(8));
    cv.s->DrawLineTo(By(c.dx, 0), Ink::Attribute(8));
    EXPECT_EQ(testing_support::LastPoint(*cv.s).first, c.x) << c.dx;
  }
  // The last point is kept as a whole pixel between steps. Two steps of 1.5 go 100 to 102 to 104;
  // carrying the fraction along would give 100 + 3 = 103.
  Canvas cv;
  cv.s->PlotPoint(At(100, 100), Ink::Attribute(8));
  cv.s->DrawLineTo(By(1.5f, 0), Ink::Attribute(8));
  cv.s->DrawLineTo(By(1.5f, 0), Ink::Attribute(8));
  EXPECT_EQ(testing_support::LastPoint(*cv.s).first, 104);
}

TEST(DrawLine, AbsoluteThenContinuingStrokes) {
  Canvas cv;
  auto& s = *cv.s;
  // By as the second end counts from the first one, so this line ends at (10 + 5, 10) = (15, 10).
  // That end becomes the last point, from which the next stroke goes down to (15, 13).
  s.DrawLine(At(10, 10), By(5, 0), Ink::Attribute(8));
  s.DrawLineTo(By(0, 3), Ink::Attribute(8));
  EXPECT_EQ(testing_support::LastPoint(s), std::make_pair(15, 13));
  for (int x = 10; x <= 15; ++x) EXPECT_EQ(s.View().PixelAt(x, 10), 8);
  for (int y = 10; y <= 13; ++y) EXPECT_EQ(s.View().PixelAt(15, y), 8);
  // The neighbours just past the ends stay dark, so a line that runs one pixel too long is caught.
  EXPECT_EQ(s.View().PixelAt(9, 10), 0);
  EXPECT_EQ(s.View().PixelAt(16, 10), 0);
  EXPECT_EQ(s.View().PixelAt(15, 14), 0);
  // The strokes have 6 and 4 pixels and share the corner (15, 10): 6 + 4 - 1 = 9.
  EXPECT_EQ(CountColour(s, 8), 9);
}

// Short segments whose pixels no rounding can leave in doubt (points, horizontal, vertical and
// 45-degree lines of up to four pixels), drawn both ways: every pixel of a 16 x 16 window is
// checked, inside and outside the line.
TEST(DrawLine, ShortSegmentsLightExactlyTheirPixels) {
  struct Case {
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> lit;
  } cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {5, 5, 6, 5, {{5, 5}, {6, 5}}},
      {5, 5, 5, 6, {{5, 5}, {5, 6}}},
      {4, 9, 7, 9, {{4, 9}, {5, 9}, {6, 9}, {7, 9}}},
      {9, 2, 9, 5, {{9, 2}, {9, 3}, {9, 4}, {9, 5}}},
      {2, 2, 4, 4, {{2, 2}, {3, 3}, {4, 4}}},
      {2, 8, 4, 6, {{2, 8}, {3, 7}, {4, 6}}},
      {0, 0, 1, 1, {{0, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1
                                      << (reversed ? " reversed" : ""));
      Canvas cv;
      if (reversed) {
        cv.s->DrawLine(At(c.x1, c.y1), At(c.x0, c.y0), Ink::Attribute(8));
      } else {
        cv.s->DrawLine(At(c.x0, c.y0), At(c.x1, c.y1), Ink::Attribute(8));
      }
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          const bool inside =
              std::find(c.lit.begin(), c.lit.end(), std::make_pair(x, y)) != c.lit.end();
          EXPECT_EQ(cv.s->View().PixelAt(x, y), inside ? 8 : 0) << x << "," << y;
        }
      }
      // The window stops at column and row 15. The count over the whole screen catches a stray
      // pixel beyond it.
      EXPECT_EQ(CountColour(*cv.s, 8), static_cast<int>(c.lit.size()));
    }
  }
}

TEST(DrawLine, DiagonalIncludesBothEndsAndIsConnected) {
  Canvas cv;
  cv.s->DrawLine(At(3, 7), At(20, 12), Ink::Attribute(8));
  EXPECT_EQ(cv.s->View().PixelAt(3, 7), 8);
  EXPECT_EQ(cv.s->View().PixelAt(20, 12), 8);
  // Here x moves by 17 and y by 5, so x is the major axis, and columns 3 to 20 with both ends
  // included make 20 - 3 + 1 = 18 pixels.
  EXPECT_EQ(CountColour(*cv.s, 8), 18);  // one pixel per column of the major axis
}

// The two points are opposite corners, and both belong to the box. The filled box gets them in
// reverse, bottom right first, so the result must not depend on the order of the corners.
TEST(DrawLine, BoxIsOutlineAndFilledBoxIsSolid) {
  Canvas a, b;
  a.s->DrawLine(At(52, 65), At(111, 107), Ink::Attribute(8), LineShape::Box);
  b.s->DrawLine(At(111, 107), At(52, 65), Ink::Attribute(8), LineShape::FilledBox);
  // The window reaches at least four pixels past the box on each side, so an edge drawn too far
  // out shows up as well as a missing one.
  for (int y = 60; y < 112; ++y)
    for (int x = 48; x < 116; ++x) {
      const bool inside = x >= 52 && x <= 111 && y >= 65 && y <= 107;
      const bool edge = inside && (x == 52 || x == 111 || y == 65 || y == 107);
      EXPECT_EQ(a.s->View().PixelAt(x, y), edge ? 8 : 0) << x << "," << y;
      EXPECT_EQ(b.s->View().PixelAt(x, y), inside ? 8 : 0) << x << "," << y;
    }
}

TEST(FloodFill, FillsExactlyTheClosedRegion) {
  Canvas cv;
  auto& s = *cv.s;
  s.DrawLine(At(10, 10), At(30, 20), Ink::Attribute(8), LineShape::Box);
  // The arguments are the start, the fill attribute and the border attribute. The fill stops at
  // pixels of attribute 8 and leaves them as they are, so 11 appears in columns 11 to 29 and rows
  // 11 to 19.
  s.FloodFill(At(15, 15), Ink::Attribute(11), Ink::Attribute(8));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) {
      const bool inner = x > 10 && x < 30 && y > 10 && y < 20;
      const bool edge = !inner && x >= 10 && x <= 30 && y >= 10 && y <= 20;
      EXPECT_EQ(s.View().PixelAt(x, y), inner ? 11 : edge ? 8 : 0) << x << "," << y;
    }
  // After a fill the last point is in the column where the fill started, whatever the box before
  // it left behind.
  EXPECT_EQ(testing_support::LastPoint(s).first, 15);
}

TEST(FloodFill, OnBorderChangesNothingAndDiagonalGapsHold) {
  Canvas cv;
  auto& s = *cv.s;
  s.DrawLine(At(10, 10), At(20, 20),
             Ink::Attribute(8));  // a diagonal: 4-connected fill cannot cross it
  // The start pixel itself holds the border attribute 8, so there is nothing to fill.
  s.FloodFill(At(10, 10), Ink::Attribute(3), Ink::Attribute(8));
  EXPECT_EQ(CountColour(s, 3), 0);
  s.FloodFill(At(15, 5), Ink::Attribute(3), Ink::Attribute(8));  // above the diagonal
  EXPECT_EQ(s.View().PixelAt(19, 10), 3);
  EXPECT_EQ(s.View().PixelAt(11, 19), 3);  // around the line's ends the plane is one region
  // The fill just done has also reached (0, 0), which now holds 3. Naming 3 as the border makes
  // that start a border pixel, so the next fill must leave both counts as they are.
  const int filled = CountColour(s, 3);
  s.FloodFill(At(0, 0), Ink::Attribute(7), Ink::Attribute(3));  // started on the border attribute
  EXPECT_EQ(CountColour(s, 3), filled);
  EXPECT_EQ(CountColour(s, 7), 0);
}

// With no pixel of attribute 8 on the screen nothing stops the fill, and it has to visit all 640 x
// 350 = 224000 pixels. A fill that called itself once per pixel could nest that deep, which is
// what this start in the middle would bring out.
TEST(FloodFill, WholeScreenDoesNotOverflow) {
  Canvas cv;
  cv.s->FloodFill(At(320, 175), Ink::Attribute(11), Ink::Attribute(8));
  EXPECT_EQ(CountColour(*cv.s, 11), screen::kWidth * screen::kHeight);
}

TEST(FloodFill, NeverLeaksOutOfClosedOutlines) {
  // Random closed polygons of boxes and segments: the outside stays untouched.
  for (int seed = 1; seed <= 40; ++seed) {
    // Each seed gets a fresh canvas, and the size and place of the box come from that canvas's own
    // generator, so the seed in a failure message is enough to get the same box again.
    Canvas cv;
    auto& s = *cv.s;
    s.Random().Seed(static_cast<float>(seed));
    // Next is below 1, so x0 is at most 199 and w at most 229, y0 at most 139 and h at most 129.
    // The box therefore ends by column 428 and row 268, well inside the screen, with room around
    // it for a leak to show.
    const int x0 = 100 + static_cast<int>(s.Random().Next() * 100);
    const int y0 = 80 + static_cast<int>(s.Random().Next() * 60);
    const int w = 30 + static_cast<int>(s.Random().Next() * 200);
    const int h = 30 + static_cast<int>(s.Random().Next() * 100);
    s.DrawLine(At(static_cast<float>(x0), static_cast<float>(y0)),
               At(static_cast<float>(x0 + w), static_cast<float>(y0 + h)), Ink::Attribute(8),
               LineShape::Box);
    for (int k = 0; k < 8; ++k) {  // random inner strokes
      // The strokes stay between the edges: the offset from x0 is at least 1 and less than w - 1,
      // and likewise for y. A stroke outside the box would itself break the check that the outside
      // is still 0.
      auto rx = [&] { return static_cast<float>(x0 + 1 + s.Random().Next() * (w - 2)); };
      auto ry = [&] { return static_cast<float>(y0 + 1 + s.Random().Next() * (h - 2)); };
      s.DrawLine(At(rx(), ry()), At(rx(), ry()), Ink::Attribute(8));
    }
    // The strokes may cut the box into pockets, so fills start from a grid of points. Even the
    // smallest box, 30 by 30, gets starts in columns 1, 12 and 23 and in five rows. A start that
    // falls on a stroke changes nothing.
    for (int y = y0 + 1; y < y0 + h; y += 7)
      for (int x = x0 + 1; x < x0 + w; x += 11)
        s.FloodFill(At(x, y), Ink::Attribute(3), Ink::Attribute(8));
    for (int y = 0; y < screen::kHeight; ++y)
      for (int x = 0; x < screen::kWidth; ++x) {
        if (x >= x0 && x <= x0 + w && y >= y0 && y <= y0 + h) continue;
        // ASSERT ends the test at the first wrong pixel; a leak could otherwise report most of the
        // screen one pixel at a time.
        ASSERT_EQ(s.View().PixelAt(x, y), 0) << "seed " << seed << " at " << x << "," << y;
      }
  }
}

TEST(DrawEllipse, LowerHalfFromStartAngleAndClosedFull) {
  // The radius 20 holds along x and the ratio .3 scales it along y, so the ellipse reaches 20
  // columns and 20 * .3 = 6 rows from the centre. Angles grow with y pointing up: pi/2 is row 94,
  // above the centre. Starting at 3.14 and going on to the full turn therefore draws the lower
  // half.
  Canvas half, full;
  half.s->DrawEllipse(At(100, 100), 20, Ink::Attribute(8), 3.14f, 0.3f);
  full.s->DrawEllipse(At(100, 100), 20, Ink::Attribute(8), 0, 0.3f);
  // The points at angles 0, pi/2 and 3 pi/2: (120, 100), (100, 94), (100, 106).
  EXPECT_EQ(full.s->View().PixelAt(120, 100), 8);
  EXPECT_EQ(full.s->View().PixelAt(80, 100), 8);
  EXPECT_EQ(full.s->View().PixelAt(100, 94), 8);
  EXPECT_EQ(full.s->View().PixelAt(100, 106), 8);
  EXPECT_EQ(half.s->View().PixelAt(100, 106), 8);
  EXPECT_EQ(half.s->View().PixelAt(100, 94), 0);
  // No pixel may be lit above the centre row. The columns of the arc's two ends, 80 and 120, are
  // left out of this check.
  for (int x = 81; x < 120; ++x)
    for (int y = 92; y < 100; ++y) EXPECT_EQ(half.s->View().PixelAt(x, y), 0) << x << "," << y;
  // The last point goes to the column of the centre, not to column 120, where the arc ends.
  EXPECT_EQ(testing_support::LastPoint(*half.s).first, 100);
  full.s->FloodFill(At(100, 100), Ink::Attribute(3),
                    Ink::Attribute(8));  // closed: the fill stays inside
  EXPECT_EQ(full.s->View().PixelAt(0, 0), 0);
  EXPECT_EQ(full.s->View().PixelAt(100, 100), 3);
}

TEST(PasteRect, XorTwiceRestoresAndOverIdenticalGivesZero) {
  Canvas cv;
  auto& s = *cv.s;
  s.DrawLine(At(10, 10), At(14, 14), Ink::Attribute(11), LineShape::FilledBox);
  // One pixel of another attribute in the middle makes a picture pasted at the wrong place or with
  // the wrong contents tell itself apart from a plain square.
  s.PlotPoint(At(12, 12), Ink::Attribute(8));
  // Both corners belong to the captured rectangle: 14 - 10 + 1 = 5 pixels each way.
  const screen::Image img = s.CaptureRect(At(10, 10), At(14, 14));
  ASSERT_EQ(img.width, 5);
  ASSERT_EQ(img.height, 5);
  // The ground is 0 here, and 0 xor v is v, so the first paste shows the picture itself. The
  // second gives v xor v = 0, which puts the ground back.
  s.PasteRect(At(100, 100), img, PasteMode::Xor);
  EXPECT_EQ(s.View().PixelAt(102, 102), 8);
  EXPECT_EQ(s.View().PixelAt(100, 100), 11);
  s.PasteRect(At(100, 100), img, PasteMode::Xor);
  EXPECT_EQ(s.View().PixelAt(102, 102), 0);
  s.PasteRect(At(10, 10), img, PasteMode::Xor);  // over the identical picture
  for (int y = 10; y <= 14; ++y)
    for (int x = 10; x <= 14; ++x) EXPECT_EQ(s.View().PixelAt(x, y), 0);
  // The ground of 3 tells the modes apart. Copy gives 8 in the middle and 11 at the corner; Xor
  // would give the reverse, since 8 xor 3 = 11 and 11 xor 3 = 8.
  s.DrawLine(At(200, 200), At(204, 204), Ink::Attribute(3), LineShape::FilledBox);
  s.PasteRect(At(200, 200), img, PasteMode::Copy);
  EXPECT_EQ(s.View().PixelAt(202, 202), 8);
  EXPECT_EQ(s.View().PixelAt(200, 200), 11);
}

TEST(Text, PaintsWholeCellsAndCharacterAtReportsTheCode) {
  Canvas cv;
  auto& s = *cv.s;
  s.DrawLine(At(0, 20), At(100, 20), Ink::Attribute(3));  // crosses row 2
  // A cell is 8 pixels wide and 14 high and rows and columns count from 1, so row 2 covers y 14 to
  // 27 and column 3 covers x 16 to 23. The blank goes there, the 7 into x 24 to 31, and x = 40
  // already belongs to column 6.
  s.MoveTextCursor(2, 3);
  s.PrintText(" 7", LineEnd::No);
  for (int x = 16; x < 24; ++x) EXPECT_EQ(s.View().PixelAt(x, 20), 0);  // the blank erased the line
  EXPECT_NE(s.View().PixelAt(26, 20), 3);                               // the 7's cell repainted
  EXPECT_EQ(s.View().PixelAt(40, 20), 3);                               // beyond: untouched
  EXPECT_EQ(s.CharacterAt(2, 4), 55);
  EXPECT_EQ(s.CharacterAt(2, 3), 32);
  EXPECT_EQ(s.CharacterAt(2, 6), 32);  // covered only by a drawing
  s.PrintText("#", LineEnd::No);       // the next text goes on after the last
  EXPECT_EQ(s.CharacterAt(2, 5), '#');
  // Latin and Cyrillic letters of one shape stay distinct.
  s.MoveTextCursor(5, 1);
  s.PrintText(screen::ToCp866("aа"), LineEnd::Yes);
  EXPECT_EQ(s.CharacterAt(5, 1), 'a');
  EXPECT_EQ(s.CharacterAt(5, 2), 0xA0);
  s.PrintText("#", LineEnd::No);  // the line's end took the cursor to the next row's start
  EXPECT_EQ(s.CharacterAt(6, 1), '#');
  EXPECT_EQ(screen::ToCp866("±²↑↓→←Δ"), "\xF1\xFD\x18\x19\x1A\x1B\x7F");
  // Row 5 covers y 56 to 69 and column 1 covers x 0 to 7, so the point (3, 58) lies in the cell of
  // the Latin a.
  s.PlotPoint(At(3, 4 * 14 + 2), Ink::Attribute(8));  // a pixel change forgets the code
  EXPECT_EQ(s.CharacterAt(5, 1), 32);
  s.ClearScreen();
  EXPECT_EQ(s.CharacterAt(2, 4), 32);
  s.PrintText("#", LineEnd::No);  // and the cursor home
  EXPECT_EQ(s.CharacterAt(1, 1), '#');
}

TEST(Text, GlyphInForegroundRestInAttributeZeroAndCutAtColumn80) {
  Canvas cv;
  auto& s = *cv.s;
  // Row 1 is first filled with attribute 3, so any part of a cell that the text fails to repaint
  // shows up as a 3 among the 15s and 0s.
  s.DrawLine(At(0, 0), At(639, 13), Ink::Attribute(3), LineShape::FilledBox);
  s.SetForeground(Ink::Attribute(15));
  // Three characters from column 79 would need columns 79 to 81. The first two fit, the third is
  // dropped, and column 1 of row 2 stays empty.
  s.MoveTextCursor(1, 79);
  s.PrintText("###", LineEnd::No);
  int lit = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 624; x < 632; ++x) {
      const int p = s.View().PixelAt(x, y);
      EXPECT_TRUE(p == 15 || p == 0);
      lit += p == 15;
    }
  // Without a least number of lit pixels, a cell painted wholly in attribute 0 would pass the loop
  // above.
  EXPECT_GT(lit, 10);
  EXPECT_EQ(s.CharacterAt(1, 80), '#');
  EXPECT_EQ(s.CharacterAt(2, 1), 32);  // nothing wrapped
}

// A key is its kind and its code together: Up (scan code 72) is not the letter H (code 72),
// the character with code 0 is not the empty poll, and an extended key keeps its scan code.
TEST(Keys, KindAndCodeTogetherTellKeysApart) {
  using screen::Key;
  EXPECT_NE(screen::keys::kUp, Key::Char('H'));
  EXPECT_NE(Key::Char('\0'), Key());
  EXPECT_NE(Key::Extended(0), Key());
  EXPECT_TRUE(Key().IsNone());
  EXPECT_EQ(screen::keys::kUp, Key::Extended(screen::scan::kUp));
  EXPECT_EQ(screen::keys::kUp.Code(), 72);
  EXPECT_TRUE(screen::keys::kUp.IsExtended());
  // The code 0x86 does not fit a signed char as a positive value, so this checks that a character
  // from the upper half comes back unchanged through Code's wider range.
  EXPECT_EQ(Key::Char('\x86').Character(), '\x86');
}

TEST(Keys, SoftKeyTextOneCharacterPerPollAndExtendedPairs) {
  Canvas cv;
  auto& s = *cv.s;
  s.SetSoftKeyText(3, "list ");
  // A pair with a zero first is an extended key given by its scan code; a nonzero first is a
  // character. The soft key's five characters must all come out, one per poll, before the keys
  // queued behind it.
  cv.Key({0, 61});  // F3
  cv.Key({0, screen::scan::kF10});
  cv.Key({'7', 0});
  for (char expected : {'l', 'i', 's', 't', ' '})
    EXPECT_EQ(s.PollKey(), screen::Key::Char(expected));
  EXPECT_EQ(s.PollKey(), screen::Key::Extended(0x44));
  EXPECT_EQ(s.PollKey(), screen::Key::Char('7'));
  EXPECT_THROW(s.PollKey(), screen::ProgramEnd);  // the script ran out
  // The text has 18 characters, and the fifteen polls below read its first fifteen, 0 to e. The
  // canvas still takes new keys after the script has run out once.
  s.SetSoftKeyText(4, "0123456789abcdefgh");
  cv.Key({0, 62});
  std::string got;
  for (int i = 0; i < 15; ++i) {
    const screen::Key k = s.PollKey();
    ASSERT_TRUE(k.IsCharacter());
    got += k.Character();
  }
  EXPECT_EQ(got, "0123456789abcde");
}

TEST(Clock, DateAndTimeTexts) {
  Canvas cv;
  EXPECT_EQ(cv.s->DateText(), "03-05-1999");
  EXPECT_EQ(cv.s->TimeText(), "09:05:07");
  cv.backend->SetClock({2026, 12, 22, 23, 59, 59.4});
  EXPECT_EQ(cv.s->TimeText(), "23:59:59");
  // Seconds round to the nearest whole, with halves going up: 59.4 shows as 59, while 6.5 shows as
  // 07, where rounding to even would give 06.
  cv.backend->SetClock({2026, 12, 22, 9, 5, 6.5});
  EXPECT_EQ(cv.s->TimeText(), "09:05:07");
  // ClockSeconds keeps the fraction that the text rounds away: 32400 + 300 + 6.5 = 32706.5 seconds
  // since midnight.
  EXPECT_FLOAT_EQ(cv.s->ClockSeconds(), 9 * 3600 + 5 * 60 + 6.5f);
}

TEST(Random, UniformInUnitIntervalAndRepeatable) {
  Canvas a, b;
  a.s->Random().Seed(32707.f);
  b.s->Random().Seed(32707.f);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = a.s->Random().Next();
    ASSERT_GE(v, 0.f);
    ASSERT_LT(v, 1.f);
    // Both generators are drawn from once per pass, which keeps them in step; an extra draw on one
    // side would make the rest of the sequence differ.
    ASSERT_EQ(v, b.s->Random().Next());
    sum += v;
  }
  // The mean of 10000 uniform draws has a standard deviation of about .0029, so the tolerance of
  // .02 leaves a wide margin and still notices a lopsided generator.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  b.s->Random().Seed(32708.f);
  EXPECT_NE(a.s->Random().Next(), b.s->Random().Next());
}

TEST(NumberText, FormatExamples) {
  // The first place is a blank or a minus sign, a zero before the point is dropped, and at most
  // seven significant digits are kept. 1234567 still fits, while 12345678 needs an exponent.
  // Infinity becomes the largest finite value and NaN becomes 0, so neither word reaches the
  // screen or the file.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{1, " 1"},
               {0, " 0"},
               {-0.0f, " 0"},
               {0.05f, " .05"},
               {9.81f, " 9.81"},
               {-1.5f, "-1.5"},
               {1.0f / 3, " .3333333"},
               {2.0f / 3, " .6666667"},
               {1234567, " 1234567"},
               {12345678, " 1.234568E+07"},
               {0.0000001f, " .0000001"},
               {0.00000001f, " 1E-08"},
               {12, " 12"},
               {10000000, " 1E+07"},
               {0.001f, " .001"},
               // Ties in the eighth digit round up: the float nearest 1.2345675 is
               // 1.234567523..., and 1048576.5 is exactly half way.
               {1.2345675f, " 1.234568"},
               {1048576.5f, " 1048577"},
               {-1048576.5f, "-1048577"},
               {-0.25f, "-.25"},
               {std::numeric_limits<float>::max(), " 3.402823E+38"},
               {std::numeric_limits<float>::infinity(), " 3.402823E+38"},
               {std::numeric_limits<float>::quiet_NaN(), " 0"}};
  for (const Case& c : cases) EXPECT_EQ(screen::NumberText(c.value), c.text) << c.value;
  Canvas cv;
  // The text of .05 takes columns 1 to 4, the sign's blank included. PrintNumber adds one blank of
  // its own in column 5, so the next text starts in column 6.
  cv.s->MoveTextCursor(4, 1);
  cv.s->PrintNumber(0.05f, LineEnd::No);
  EXPECT_EQ(cv.s->CharacterAt(4, 1), ' ');
  EXPECT_EQ(cv.s->CharacterAt(4, 2), '.');
  EXPECT_EQ(cv.s->CharacterAt(4, 4), '5');
  cv.s->PrintText("#", LineEnd::No);
  EXPECT_EQ(cv.s->CharacterAt(4, 6), '#');  // after the trailing blank
}

TEST(ParseNumber, LongestNumericPrefix) {
  // Leading blanks and tabs are skipped, and reading stops at the first character that cannot
  // continue the number: 1.2.3 gives 1.2 and 12abc gives 12. With no digits the value is 0, and a
  // number too large for a float becomes the largest finite one.
  struct Case {
    const char* text;
    float value;
  } cases[] = {{"", 0},          {".", 0},
               {".001", 0.001f}, {"  \t2.5", 2.5f},
               {"1.2.3", 1.2f},  {"12abc", 12},
               {"abc", 0},       {"-3", -3},
               {"1E3", 1000},    {"1e400", std::numeric_limits<float>::max()}};
  for (const Case& c : cases) EXPECT_EQ(screen::ParseNumber(c.text), c.value) << c.text;
}

TEST(NumberText, ReadsBackWithinSevenDigits) {
  for (float v : {0.1f, 3.14159265f, 123.456f, 1e-20f, 7.654321e22f, 0.00123f, 999999.9f}) {
    const std::string t = screen::NumberText(v);
    EXPECT_LE(t.size(), 14u);
    const float back = screen::ParseNumber(t);
    // Rounding to seven digits changes a value by at most half a unit of the seventh digit, a
    // relative error of at most 5e-7, so 1e-6 leaves room for the reading back.
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f) << t;
  }
}

// The data file over a store in memory.
struct DataFileRig {
  // The store has to stand before the data file: members are initialised in the order they are
  // declared, and the initialiser of the second uses the first.
  screen::MemoryFileSystem files;
  screen::DataFile file{files};
};

TEST(DataFile, WriteNumberLineReadItemAndStatusCodes) {
  DataFileRig rig;
  // A missing file gives 53. A name with a directory in it or an empty name gives 64, for reading
  // and writing alike, and none of these leaves a file open.
  EXPECT_EQ(rig.file.OpenFile("ZAVELIN.DAT", FileMode::Read), 53);
  EXPECT_EQ(rig.file.OpenFile("dir/ZAVELIN.DAT", FileMode::Read), 64);
  EXPECT_EQ(rig.file.OpenFile("", FileMode::Write), 64);
  ASSERT_EQ(rig.file.OpenFile("ZAVELIN.DAT", FileMode::Write), 0);
  EXPECT_EQ(rig.file.WriteTextLine(" Header, text "), 0);
  EXPECT_EQ(rig.file.WriteNumberLine(0.5f), 0);
  EXPECT_EQ(rig.file.WriteNumberLine(0.001f), 0);
  EXPECT_EQ(rig.files.files.count("ZAVELIN.DAT"), 0u);  // not in place before the close
  EXPECT_EQ(rig.file.CloseFile(), 0);
  // The text line is stored as given, blanks included. A number line has the number's text, one
  // blank after it and the line end.
  EXPECT_EQ(rig.files.files.at("ZAVELIN.DAT"), " Header, text \r\n .5 \r\n .001 \r\n");
  EXPECT_EQ(rig.files.files.size(), 1u);  // no temporary left
  ASSERT_EQ(rig.file.OpenFile("ZAVELIN.DAT", FileMode::Read), 0);
  // A comma ends an item just as a line end does, and the blanks around an item are dropped, so
  // the three lines give four items. The read after the last one returns 62.
  std::string item;
  for (const char* expected : {"Header", "text", ".5", ".001"}) {
    EXPECT_EQ(rig.file.ReadItem(item), 0);
    EXPECT_EQ(item, expected);
  }
  EXPECT_EQ(rig.file.ReadItem(item), 62);
  rig.file.CloseFile();
}

TEST(DataFile, QuotedItemsTabsAndLongItems) {
  DataFileRig rig;
  // Inside quotes the comma belongs to the item. The blank and the comma after the closing quote
  // are used up with it, so the next read starts at x and does not return an empty item.
  rig.files.files["F"] = "\t\"a, b\" ,x\n  y  \r\n" + std::string(1000, 'z') + "\r\n";
  ASSERT_EQ(rig.file.OpenFile("F", FileMode::Read), 0);
  std::string item;
  EXPECT_EQ(rig.file.ReadItem(item), 0);
  EXPECT_EQ(item, "a, b");
  EXPECT_EQ(rig.file.ReadItem(item), 0);
  EXPECT_EQ(item, "x");  // a line feed alone ends an item too
  EXPECT_EQ(rig.file.ReadItem(item), 0);
  EXPECT_EQ(item, "y");
  EXPECT_EQ(rig.file.ReadItem(item), 0);
  // An item is cut to 255 characters and the other 745 are skipped, not handed out as further
  // items: the next read is already past the end.
  EXPECT_EQ(item, std::string(255, 'z'));
  EXPECT_EQ(rig.file.ReadItem(item), 62);
}

TEST(DataFile, FailedSaveLeavesTheOldFileAndNoTemporary) {
  using screen::FileStep;
  for (FileStep step :
       {FileStep::OpenWrite, FileStep::Write, FileStep::Flush, FileStep::Close, FileStep::Rename}) {
    DataFileRig rig;
    rig.files.files["ZAVELIN.DAT"] = "old\r\n";
    rig.files.FailAt(step, 1, 61);
    screen::FileStatus status = rig.file.OpenFile("ZAVELIN.DAT", FileMode::Write);
    // Only a failing OpenWrite shows at the open. For the other steps the results of the two
    // writes are dropped here, so a failed write has to be remembered and returned by CloseFile,
    // which tells the caller whether the save took place.
    if (status == 0) {
      rig.file.WriteTextLine("new");
      rig.file.WriteNumberLine(1);
      status = rig.file.CloseFile();
    }
    EXPECT_EQ(status, 61) << static_cast<int>(step);
    EXPECT_EQ(rig.files.files.at("ZAVELIN.DAT"), "old\r\n");
    // One file means that the unfinished copy was removed too, not just that the old file
    // survived.
    EXPECT_EQ(rig.files.files.size(), 1u) << static_cast<int>(step);
  }
}

TEST(DataFile, EachSaveWritesANewCopyThatOnlyTheCommitPutsInPlace) {
  DataFileRig rig;
  std::string previous;
  for (const char* text : {"first", "second"}) {
    ASSERT_EQ(rig.file.OpenFile("ZAVELIN.DAT", FileMode::Write), 0);
    const std::string copy = rig.files.PendingName();
    // In the first pass previous is empty, so this checks that there is a pending name at all; in
    // the second it checks that the name is not used again.
    EXPECT_NE(copy, previous);
    EXPECT_NE(copy, "ZAVELIN.DAT");
    previous = copy;
    EXPECT_EQ(rig.file.WriteTextLine(text), 0);
    // The written line is already in the store before the close, but under the copy's name.
    // CloseFile then moves it to the real name, and no pending name remains.
    EXPECT_EQ(rig.files.files.at(copy), std::string(text) + "\r\n");
    EXPECT_EQ(rig.file.CloseFile(), 0);
    EXPECT_EQ(rig.files.files.at("ZAVELIN.DAT"), std::string(text) + "\r\n");
    EXPECT_EQ(rig.files.files.size(), 1u);
    EXPECT_EQ(rig.files.PendingName(), "");
  }
}

TEST(DataFile, LineEndsCrLfLfAndCrAloneEndItems) {
  struct Case {
    const char* bytes;
    // CR LF counts as one line end, while two line ends in a row enclose an empty item. Text
    // between a closing quote and the line end is skipped. A comma right before a line end leaves
    // an empty item, and the last item needs no line end.
    std::vector<std::string> items;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\nb\r\rc\r\n\r\nd", {"a", "", "b", "", "c", "", "d"}},
      {"\"q\" tail\nnext", {"q", "next"}},
      {"\"two\nlines\"\r\nx", {"two\nlines", "x"}},  // a quoted item runs to its quote
      {"a,\nb", {"a", "", "b"}},
      {"  \t\n", {""}},
  };
  for (const Case& c : cases) {
    DataFileRig rig;
    rig.files.files["F"] = c.bytes;
    ASSERT_EQ(rig.file.OpenFile("F", FileMode::Read), 0);
    std::vector<std::string> items;
    std::string item;
    while (rig.file.ReadItem(item) == 0) items.push_back(item);
    EXPECT_EQ(items, c.items) << c.bytes;
    rig.file.CloseFile();
  }
}

TEST(DataFile, ReadingStopsPastTheLargestDataFile) {
  DataFileRig rig;
  // The line end counts towards the size, so this file is two bytes over the limit, and the first
  // read fails without delivering an item. The second file below is exactly at the limit and is
  // still read.
  rig.files.files["F"] = std::string(screen::kMaxDataFileBytes, 'x') + "\r\n";
  ASSERT_EQ(rig.file.OpenFile("F", FileMode::Read), 0);
  std::string item;
  EXPECT_EQ(rig.file.ReadItem(item), screen::file_status::kTooLarge);
  rig.file.CloseFile();
  rig.files.files["F"] = std::string(screen::kMaxDataFileBytes - 2, 'x') + "\r\n";
  ASSERT_EQ(rig.file.OpenFile("F", FileMode::Read), 0);
  EXPECT_EQ(rig.file.ReadItem(item), 0);
  EXPECT_EQ(rig.file.ReadItem(item), screen::file_status::kPastEnd);
}

TEST(DataFile, BackupCopiesTheFileOrLeavesTheCopyAsItWas) {
  namespace st = screen::file_status;
  using screen::FileStep;
  struct Case {
    // A missing source counts as success with nothing copied. In the rows that inject no failure
    // the failing step is a filler that is never used.
    const char* what;
    std::string from;  // empty: no such file
    FileStep failing;
    screen::FileStatus status;
    bool copied;
    screen::BackupStep step;  // the step reported as failed
  } cases[] = {
      {"a file", "old\r\n", FileStep::OpenRead, 0, true, screen::BackupStep::None},
      {"no file", "", FileStep::OpenRead, 0, false, screen::BackupStep::None},
      {"a file too large", std::string(screen::kMaxDataFileBytes + 1, 'x'), FileStep::OpenRead,
       st::kTooLarge, false, screen::BackupStep::Reading},
      {"a failed read", "old\r\n", FileStep::Read, st::kDeviceIo, false,
       screen::BackupStep::Reading},
      {"a failed write", "old\r\n", FileStep::Write, st::kDiskFull, false,
       screen::BackupStep::Writing},
      {"a failed rename", "old\r\n", FileStep::Rename, st::kPathAccess, false,
       screen::BackupStep::Writing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFileRig rig;
    if (!c.from.empty()) rig.files.files["ZAVELIN.DAT"] = c.from;
    // An older backup is there from the start, so a failed or skipped copy can be seen to leave it
    // alone.
    rig.files.files["ZAVELIN.DAT.bak"] = "older\r\n";
    // The failure is injected only for the device errors. The file that is too large fails by its
    // real size, and the rows with status 0 run undisturbed.
    if (c.status != 0 && c.status != st::kTooLarge) rig.files.FailAt(c.failing, 1, c.status);
    screen::BackupStep failed = screen::BackupStep::None;
    EXPECT_EQ(rig.file.BackupFile("ZAVELIN.DAT", "ZAVELIN.DAT.bak", failed), c.status);
    EXPECT_EQ(failed, c.step);
    EXPECT_EQ(rig.files.files.at("ZAVELIN.DAT.bak"), c.copied ? c.from : "older\r\n");
    // The backup alone makes one file, and the source makes it two; a temporary copy left behind
    // would raise either count.
    EXPECT_EQ(rig.files.files.size(), c.from.empty() ? 1u : 2u);  // no copy left
    if (!c.from.empty()) {
      EXPECT_EQ(rig.files.files.at("ZAVELIN.DAT"), c.from);
    }
  }
}
