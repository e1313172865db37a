// The program start, the shared frames and glyph, and the main menu through key scripts.
#include <gtest/gtest.h>

#include "shared/routines.h"
#include "tests/harness.h"

using testing_support::Canvas;
using testing_support::ProgramRun;
using testing_support::Snapshot;

namespace {

// Item frames of the menu: top edge y of item i.
constexpr int kItemY[5] = {0, 71, 129, 185, 241};

// The sunken frame's top edge is dark, the raised one's white.
bool Sunken(const Snapshot& s, int item) {
  return s.Pixel(300, kItemY[item]) == 8;
}

// Gives 0 when no item is sunken, the item's number when exactly one is, and -1 for two or more.
// -1 counts as true, so a third sunken item keeps it at -1. The loop starts at 1 because entry 0
// of kItemY only fills the place that lets items be indexed by number.
int SunkenItem(const Snapshot& s) {
  int found = 0;
  for (int i = 1; i <= 4; ++i)
    if (Sunken(s, i)) found = found ? -1 : i;
  return found;
}

}  // namespace

TEST(Frames, RaisedFrameEdgesAndCorners) {
  Canvas cv;
  auto& s = *cv.s;
  shared::RaisedFrame(s, 205, 20, 218, 24);
  // The scan goes at least four pixels past the box on each side, so a line drawn too long is
  // caught as well as a stray pixel inside.
  for (int y = 15; y < 52; ++y)
    for (int x = 200; x < 428; ++x) {
      const int p = s.View().PixelAt(x, y);
      // True for the whole column or row, also beyond the frame: (204, 16) is on a line but
      // outside the box. Hence the separate inBox test.
      const bool onLines =
          x == 204 || x == 205 || x == 422 || x == 423 || y == 20 || y == 21 || y == 45 || y == 46;
      const bool inBox = x >= 204 && x <= 423 && y >= 20 && y <= 46;
      if (!inBox || !onLines) {
        EXPECT_EQ(p, 0) << x << "," << y;
        continue;
      }
      if (x == 423 && y == 46) {
        EXPECT_EQ(p, 8);
      }
    }
  // Top and right edges are white (15), left and bottom ones dark (8). These samples also fix
  // which edge wins where two meet: the bottom at (422, 45), the top at (205, 20), the left at
  // (204, 20).
  EXPECT_EQ(s.View().PixelAt(422, 45), 8);
  EXPECT_EQ(s.View().PixelAt(205, 20), 15);
  EXPECT_EQ(s.View().PixelAt(204, 20), 8);
  EXPECT_EQ(s.View().PixelAt(300, 20), 15);
  EXPECT_EQ(s.View().PixelAt(300, 21), 15);
  EXPECT_EQ(s.View().PixelAt(423, 30), 15);
  EXPECT_EQ(s.View().PixelAt(422, 30), 15);
  EXPECT_EQ(s.View().PixelAt(204, 30), 8);
  EXPECT_EQ(s.View().PixelAt(205, 30), 8);
  EXPECT_EQ(s.View().PixelAt(300, 45), 8);
  EXPECT_EQ(s.View().PixelAt(300, 46), 8);
}

TEST(Frames, SunkenThenRaisedEqualsRaisedAndPanelExtents) {
  Canvas a, b;
  // Raising a frame over a sunken one must repaint every pixel of it, or traces of the sunken
  // state would remain.
  shared::SunkenFrame(*a.s, 122, 71, 464, 35);
  shared::RaisedFrame(*a.s, 122, 71, 464, 35);
  shared::RaisedFrame(*b.s, 122, 71, 464, 35);
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x)
      ASSERT_EQ(a.s->View().PixelAt(x, y), b.s->View().PixelAt(x, y));

  Canvas p;
  shared::PanelFrame(*p.s, 20, 20, 600, 21);
  EXPECT_EQ(p.s->View().PixelAt(19, 20), 8);
  EXPECT_EQ(p.s->View().PixelAt(620, 329), 8);
  EXPECT_EQ(p.s->View().PixelAt(620, 330), 0);
  EXPECT_EQ(p.s->View().PixelAt(18, 100), 0);
  Canvas q;
  // The last argument counts steps of 14 pixels: 1 puts the bottom edge at y 49, and 21 puts it at
  // 49 + 20 * 14 = 329.
  shared::PanelFrame(*q.s, 200, 20, 240, 1);
  EXPECT_EQ(q.s->View().PixelAt(440, 49), 8);
  EXPECT_EQ(q.s->View().PixelAt(440, 50), 0);
}

TEST(AccelerationGlyph, StartStemAndTail) {
  Canvas cv;
  auto& s = *cv.s;
  s.SetForeground(screen::Ink::Attribute(8));
  shared::AccelerationGlyph(s, 65, 205, 3, 3);
  // The stem stands at x + 4 and runs from y - 3 to y + 5.
  for (int y = 202; y <= 210; ++y) EXPECT_EQ(s.View().PixelAt(69, y), 8) << y;
  EXPECT_EQ(s.View().PixelAt(71, 210), 8);  // the tail ends at (x + 6, y + 5)
  EXPECT_EQ(testing_support::LastPoint(s), std::make_pair(71, 210));
  EXPECT_EQ(s.View().PixelAt(61, 205), 8);  // the bowl's left side
  // A gap in the outline would let the fill leak out and colour the two outside points checked
  // below.
  s.FloodFill(screen::At(64, 205), screen::Ink::Attribute(7),
              screen::Ink::Attribute(8));  // the bowl is closed
  EXPECT_EQ(s.View().PixelAt(64, 205), 7);
  EXPECT_EQ(s.View().PixelAt(0, 0), 0);
  EXPECT_EQ(s.View().PixelAt(75, 205), 0);
}

TEST(WaitAnyKey, ConsumesAFunctionKeyWhole) {
  Canvas cv;
  // A function key is a zero character plus a scan code. Both must go in one wait, so that the
  // next poll finds the '5'.
  cv.Key({0, screen::scan::kF10});
  cv.Key({'5', 0});
  shared::WaitAnyKey(*cv.s);
  EXPECT_EQ(cv.s->PollKey(), screen::Key::Char('5'));
}

TEST(ProgramStart, ColoursSoftKeysAndTheMenuTexts) {
  ProgramRun run;
  run.Run("snap menu\n");
  const Snapshot& m = run.Snap("menu");
  EXPECT_TRUE(run.outcome.endOfScript);
  EXPECT_EQ(m.background, 7);
  // The expected texts mix Latin letters with Cyrillic ones of the same look, so retyping them in
  // one alphabet breaks the comparison.
  EXPECT_EQ(m.Text(3, 37, 5), "MEHЮ.");
  EXPECT_EQ(m.Cell(3, 37), 'M');  // Latin M, E and H, Cyrillic Ю
  EXPECT_EQ(m.Cell(3, 39), 'H');
  EXPECT_EQ(m.Row(23), "      ↓↑-Движeниe пo мeню, Enter-Bxoд в пyнкт мeню, Escape-Bыxoд из мeню");
  EXPECT_EQ(m.Text(7, 17, 56), "Koe-кaкaя пoлeзнaя и бecпoлeзнaя инфopмaция o пpoгpaммe.");
  EXPECT_EQ(m.Text(11, 17, 56), "Опиcaниe лaбopaтoрной paбoты,дeмoнcтpaция ee фpaгмeнтoв.");
  EXPECT_EQ(m.Text(15, 17, 56), "3aнeceниe дaнныx, вычиcлeняя пoгpeшнocтeй,вывoд oтвeтoв.");
  EXPECT_EQ(m.Text(19, 17, 56), "Окoнчaниe paбoты c пpoгpaммoй и выxoд из нee в GW-BASIC.");
  EXPECT_EQ(SunkenItem(m), 1);
  // The frames: title, status, main frame, picture frames and boxes.
  EXPECT_EQ(m.Pixel(300, 20), 15);
  EXPECT_EQ(m.Pixel(300, 330), 8);
  EXPECT_EQ(m.Pixel(19, 100), 8);
  EXPECT_EQ(m.Pixel(615, 100), 15);
  EXPECT_EQ(m.Pixel(52, 65), 8);    // box of item 1
  EXPECT_EQ(m.Pixel(111, 281), 8);  // box of item 4
  EXPECT_EQ(m.Pixel(47, 60), 15);   // picture frame of item 1
}

TEST(MainMenu, HighlightMovesAndWraps) {
  struct Case {
    const char* keys;
    int item;
  } cases[] = {{"", 1},
               {"Down\n", 2},
               {"Down\nDown\nDown\n", 4},
               {"Up\n", 4},
               {"Down\nDown\nDown\nDown\n", 1},
               {"Up\nUp\n", 3},
               {"Down\nUp\n", 1}};
  // Each case starts a fresh run at item 1, so four Downs go 2, 3, 4 and back to 1. The drawn
  // highlight and the session's menuItem must agree.
  for (const Case& c : cases) {
    ProgramRun run;
    run.Run(std::string(c.keys) + "snap s\n");
    EXPECT_EQ(SunkenItem(run.Snap("s")), c.item) << c.keys;
    EXPECT_EQ(run.session->menuItem, c.item) << c.keys;
  }
}

TEST(MainMenu, OtherKeysChangeNothingAndMakeNoSound) {
  ProgramRun run;
  // The first Down leaves item 1, where a Home that jumped to the first item would go unnoticed.
  run.Run(
      "Down\nsnap before\nEsc\nF1\nF10\nF3\ntype 7a.Я\nSpace\nBackspace\nHome\nEnd\nPgUp\nPgDn\n"
      "Left\nRight\nIns\nDel\nCtrl+End\nidle 60000\nsnap after\n");
  const Snapshot& a = run.Snap("before");
  const Snapshot& b = run.Snap("after");
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_EQ(run.Tones(), 0);
  EXPECT_EQ(SunkenItem(b), 2);
}

TEST(MainMenu, LastItemEndsTheProgramAtOnce) {
  ProgramRun run;
  // Up wraps from item 1 to item 4. The Down after Enter is left unread, so endOfScript stays
  // false and shows that the program ended by itself, not for want of keys.
  run.Run("Up\nEnter\nDown\n");
  EXPECT_FALSE(run.outcome.endOfScript);
  EXPECT_EQ(run.outcome.status, 0);
}
