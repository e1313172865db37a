// The description viewer: status lines, frames, the two text pages and the page keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/cp866.h"
#include "tests/harness.h"

using testing_support::ProgramRun;
using testing_support::Snapshot;

namespace {

// Down and Enter choose the menu's second item.
const std::string kEnter = "Down\nEnter\n";
// Pause iterations expected from one run of the animation. PageKeys multiplies it by the number of
// runs, so a change in the animation's length has to be matched here.
constexpr long kAnimationIterations = 18188;

// One expected string: row and column are 1-based text cells, colour is the value its glyph pixels
// must have, and text is UTF-8.
struct PlacedText {
  int row;
  int column;
  int colour;
  const char* text;
};

// The strings mix Latin letters with Cyrillic ones of the same shape, so copy them rather than
// retype them: an all-Cyrillic spelling is a different string and would not match. Entry 0 is the
// title, and ShownPage relies on entry 1 being the first line of the body.
const PlacedText kPage1[] = {
    {6, 27, 8, " Лaбopaтopнaя paбoтa."},
    {8, 6, 15, "Цeль лaбopaтopнoй paбoты : "},
    {8, 33, 8, "oпpeдeлeниe ycкopeния тeлa пpи paвнoycкopeн-"},
    {9, 5, 8, "нoм движeнии тeлa пo нaклoннoй плocкocти."},
    {11, 6, 15, "Пpибopы и мaтepиaлы : "},
    {11, 28, 8, "мeтaлличecкий шapик, жeлoб, линeйкa yчeничecкaя "},
    {12, 5, 8, "или измepитeльнaя, элeктpoнный ceкyндoмep, cвeтoвыe дaтчики и штaтивы c"},
    {13, 5, 8, "лaпкaми (для дaтчикoв и жeлoбa)."},
    {15, 6, 15, "Пopядoк выпoлнeния paбoты :"},
    {15, 33, 8, " 1) Укpeпить жeлoб c пoмoщью штaтивa в нaк-"},
    {16, 5, 8, "лoннoм пoлoжeнии пoд нeбoльшим yглoм к гopизoнтy.3aкpeпить cвeтoвыe дaт-"},
    {17, 5, 8, "чики в лaпкax мaлeнькиx штaтивoв. 2) Pacпoлoжить нa пapтe бoльшoй и мa-"},
    {18, 5, 8, "лeнькиe штaтивы тaк, чтoбы cвeтoвыe дaтчики pacпoлaгaлиcь пpaвильнo, a"},
    {19, 5, 8, "тaкжe oтpeгyлиpyйтe выcoтy, нa кoтopoй зaкpeплeны дaтчики, нижний дaтчик"},
    {20, 5, 8, "ycтaнoвитe тaк, чтoбы cкaтывaющийcя шapик нe мoг paзбить дaтчик.3) 3aпy-"},
};

// ShownPage recognises page 2 by entry 0, so the row 8 line has to stay first.
const PlacedText kPage2[] = {
    {8, 5, 8, "cтитe шapик пo жeлoбy, для бoлшeй тoчнocти, шapик cлeдyeт зaпycкaть нa"},
    {9, 5, 8, "мaлeнькoм paccтoянии oт пepвoгo дaтчикa.4) Hecкoлькo paз пpoдeлaитe oп-"},
    {10, 5, 8, "ыты измeняя yгoл нaклoнa жeлoбa, измepяя paccтoяния мeждy дaтчикaми и"},
    {11, 5, 8, "cнимaя пoкaзaния c элeктpoннoгo ceкyндoмepa. 5) Bcю пoлyчeннyю инфopм-"},
    {12, 5, 8, "aцию зaнecитe в тaблицы (тpeтий пyнкт мeню), пocлe чeгo мaшинa вывeдeт"},
    {13, 5, 8, "вce peзyльтaты c yчeтoм пoгpeшнocтeй."},
    {15, 5, 8, "Для пepexoдa к гpaфичecкoй чacти нaжмитe 'Page Down'."},
};

// CP866 uses one byte per character while UTF-8 uses two for a Cyrillic letter, so the converted
// size is the number of screen columns.
int Length(const char* utf8) {
  return static_cast<int>(screen::ToCp866(utf8).size());
}

// 1 or 2 when that page's first line is on screen, 3 when the picture is, 0 otherwise.
int ShownPage(const Snapshot& snap) {
  // The title can't identify a page because it stays on screen on all three, so the row 8 text is
  // compared instead.
  if (snap.Text(8, 6, Length(kPage1[1].text)) == kPage1[1].text) return 1;
  if (snap.Text(8, 5, Length(kPage2[0].text)) == kPage2[0].text) return 2;
  // Needs both the caption and a pixel of colour 11, so text without the drawing doesn't count as
  // page 3.
  if (snap.Text(8, 10, 12) == "Taк кaк тeлo" && snap.Pixel(28, 100) == 11) return 3;
  return 0;
}

bool InsidePageArea(int x, int y) {
  // Bounds are inclusive. Title row 6 covers y 70 to 83 and so lies outside, while text rows 8 to
  // 20 cover y 98 to 279 and lie inside.
  return x >= 20 && x <= 610 && y >= 85 && y <= 280;
}

// The colour of a text's glyph pixels, or -1 if they are not all one colour.
int GlyphColour(const Snapshot& snap, int row, int column, int length) {
  // Stays 0 if no glyph pixel is found, so blank cells match neither expected colour, 8 or 15.
  int colour = 0;
  // Cells are 8 by 14 pixels and 1-based: row 8, column 6, length 27 scans y 98 to 111 and x 40 to
  // 255.
  for (int y = 14 * (row - 1); y < 14 * row; ++y) {
    for (int x = 8 * (column - 1); x < 8 * (column - 1 + length); ++x) {
      const int p = snap.Pixel(x, y);
      if (p == 0) continue;
      if (colour != 0 && p != colour) return -1;
      colour = p;
    }
  }
  return colour;
}

}  // namespace

TEST(DescriptionViewer, EntryDrawsStatusLinesFramesTitleAndPageOne) {
  ProgramRun run;
  run.Run(kEnter + "snap p1\n");
  const Snapshot& p = run.Snap("p1");
  EXPECT_EQ(p.Row(3),
            "    F1-Пoмoщь. Esc-Bыxoд из дaннoгo peжимa. Page Up,Page Down-Пepeлиcтывaниe.");
  EXPECT_EQ(p.Row(23),
            "    F10-Meню. Home-Пepexoд к нaчaлy oпиcaния. End-Пepexoд к кoнцy oпиcaняия.");
  // Raised frames: white top and right edges, dark left and bottom edges.
  for (int top : {15, 295, 63}) {
    // Gives bottoms 55, 335 and 287 for tops 15, 295 and 63; the side edges are then sampled
    // halfway down.
    const int bottom = top + (top == 63 ? 222 : 38) + 2;
    EXPECT_EQ(p.Pixel(300, top), 15) << top;
    EXPECT_EQ(p.Pixel(624, (top + bottom) / 2), 15) << top;
    EXPECT_EQ(p.Pixel(13, (top + bottom) / 2), 8) << top;
    EXPECT_EQ(p.Pixel(300, bottom), 8) << top;
  }
  for (const PlacedText& t : kPage1) {
    const int length = Length(t.text);
    EXPECT_EQ(p.Text(t.row, t.column, length), t.text) << t.row << "," << t.column;
    EXPECT_EQ(GlyphColour(p, t.row, t.column, length), t.colour) << t.row << "," << t.column;
  }
  EXPECT_EQ(p.background, 7);
  // Read from the live display after the run, not from the snapshot.
  EXPECT_EQ(run.display->Foreground(), 8);
}

TEST(DescriptionViewer, PageTwoTextsInDarkGrey) {
  ProgramRun run;
  // Reaches page 2 both forwards from page 1 and backwards from page 3, since the second route
  // must also erase the picture.
  run.Run(kEnter + "PgDn\nsnap p2\nEnd\nPgUp\nsnap again\n");
  for (const char* name : {"p2", "again"}) {
    const Snapshot& p = run.Snap(name);
    for (const PlacedText& t : kPage2) {
      const int length = Length(t.text);
      EXPECT_EQ(p.Text(t.row, t.column, length), t.text) << name << " row " << t.row;
      EXPECT_EQ(GlyphColour(p, t.row, t.column, length), 8) << name << " row " << t.row;
    }
    // Page 1's texts are gone, the title stays.
    EXPECT_EQ(p.Row(16), "") << name;
    EXPECT_EQ(p.Text(6, 27, 21), " Лaбopaтopнaя paбoтa.") << name;
  }
}

TEST(DescriptionViewer, PageKeys) {
  // Keys are played after entering the viewer, then the page shown and the total number of
  // animation runs are checked. Each non-empty key string must end in a newline because the snap
  // command is appended directly to it.
  struct Case {
    const char* keys;
    int page;
    long animations;
  } cases[] = {
      {"", 1, 0},
      {"PgDn\n", 2, 0},
      {"PgDn\nPgDn\n", 3, 1},
      {"PgDn\nPgDn\nPgDn\n", 3, 1},  // no restart on the last page
      {"PgUp\n", 1, 0},
      {"End\n", 3, 1},
      {"End\nEnd\n", 3, 2},  // End on page 3 runs the animation again
      {"End\nPgUp\n", 2, 1},
      {"End\nPgUp\nPgUp\n", 1, 1},  // typed during the animation, acted on afterwards in order
      {"End\nPgUp\nPgUp\nPgUp\n", 1, 1},
      {"End\nHome\n", 1, 1},
      {"PgDn\nHome\n", 1, 0},
      {"PgDn\nEnd\n", 3, 1},
      {"PgDn\nPgUp\n", 1, 0},
      {"PgDn\nPgDn\nPgUp\nPgDn\n", 3, 2},
      {"F1\nUp\nDown\nLeft\nRight\nEnter\nSpace\nBackspace\nIns\nDel\nF2\nCtrl+End\ntype qЯ1\n", 1,
       0},
      {"End\nF1\nEnter\nSpace\nDown\n", 3, 1},
      {"PgDn\nF1\ntype x\n", 2, 0},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Run(kEnter + c.keys + "snap end\n");
    EXPECT_EQ(ShownPage(run.Snap("end")), c.page) << c.keys;
    // The exact total catches both a missing and an extra run: two animations must give 36376
    // iterations, and none must give 0.
    EXPECT_EQ(run.backend->PausedIterations(), c.animations * kAnimationIterations) << c.keys;
    // The run must stop because the script ran out, which shows that no key in the case ended the
    // program.
    EXPECT_TRUE(run.outcome.endOfScript) << c.keys;
  }
}

TEST(DescriptionViewer, KeysThatChangeNothingLeaveTheScreenUntouched) {
  struct Case {
    const char* before;
    const char* key;
  } cases[] = {
      {"", "PgUp\n"},      {"", "F1\n"},      {"", "Enter\n"},       {"PgDn\n", "Space\n"},
      {"End\n", "PgDn\n"}, {"End\n", "F1\n"}, {"End\n", "type a\n"}, {"PgDn\n", "Left\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Run(kEnter + c.before + "snap before\n" + c.key + "snap after\n");
    // Pixels and character cells are compared separately, so a change in either one alone fails
    // the test.
    EXPECT_EQ(run.Snap("before").pixels, run.Snap("after").pixels) << c.before << c.key;
    EXPECT_EQ(run.Snap("before").cells, run.Snap("after").cells) << c.before << c.key;
  }
}

TEST(DescriptionViewer, EscAndF10ClearAndReturnToTheMenuFromEveryPage) {
  for (const char* leave : {"Esc\n", "F10\n"}) {
    for (const char* page : {"", "PgDn\n", "End\n"}) {
      ProgramRun run;
      run.Run(kEnter + page + leave + "snap menu\n");
      const Snapshot& m = run.Snap("menu");
      EXPECT_EQ(m.Text(3, 37, 5), "MEHЮ.") << leave << page;
      // Cleared first: nothing of the viewer is left.
      EXPECT_EQ(m.Row(6), "") << leave << page;
      // Row 8 holds text on all three pages, so an empty row here covers whichever page was left.
      EXPECT_EQ(m.Row(8), "") << leave << page;
      EXPECT_NE(m.Pixel(28, 100), 11) << leave << page;
      // The menu item index is zero-based: 1 is the second item, the one kEnter chose.
      EXPECT_EQ(run.session->menuItem, 1) << leave << page;
    }
  }
}

TEST(DescriptionViewer, EnteringAgainStartsOnPageOne) {
  ProgramRun run;
  // Leaves from page 3, so a page number kept between visits would show up as something other than
  // page 1.
  run.Run(kEnter + "End\nEsc\n" + kEnter + "snap again\n");
  EXPECT_EQ(ShownPage(run.Snap("again")), 1);
}

TEST(DescriptionViewer, PageThreeDrawsOnlyInsideThePageArea) {
  ProgramRun run;
  run.Run(kEnter + "snap p1\nPgDn\nsnap p2\nPgDn\nsnap p3\n");
  const Snapshot& p1 = run.Snap("p1");
  for (const char* name : {"p2", "p3"}) {
    const Snapshot& p = run.Snap(name);
    int outside = 0;
    for (int y = 0; y < screen::kHeight; ++y) {
      for (int x = 0; x < screen::kWidth; ++x) {
        // Page 1 is the reference: outside the page area, pages 2 and 3 must match it pixel for
        // pixel, frames and status lines included.
        if (!InsidePageArea(x, y) && p.Pixel(x, y) != p1.Pixel(x, y)) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << name;
    EXPECT_EQ(p.Text(6, 27, 21), " Лaбopaтopнaя paбoтa.") << name;
  }
  // Drawing the picture must leave the foreground colour at 8, the value it has after page 1.
  EXPECT_EQ(run.display->Foreground(), 8);
}
