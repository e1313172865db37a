// The help pages: every line of the catalogue at its row from column 6, the untouched border of
// the screen, and the screen each page leads back to with the key that ended it consumed.
#include <map>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen/cp866.h"
#include "shared/screen_id.h"
#include "tests/editor_rig.h"
#include "texts/catalogue.h"

using shared::ScreenId;
using testing_support::Rig;
using testing_support::Snapshot;

namespace {

struct Page {
  const char* name;
  ScreenId entry;
  ScreenId target;
  texts::Lines<texts::TextId::HelpPage> texts::Catalogue::Help::*lines;  // the page's own lines
};

const Page kPages[] = {
    {"measurement table", ScreenId::HelpMeasurement, ScreenId::ShowMeasurementTable,
     &texts::Catalogue::Help::measurement},
    {"error table", ScreenId::HelpErrors, ScreenId::ResumeErrorTable,
     &texts::Catalogue::Help::errors},
    {"results", ScreenId::HelpResults, ScreenId::ShowResults, &texts::Catalogue::Help::results},
};

// Fills every cell with X, so that what a page leaves alone can be seen.
void FillWithX(Rig& rig) {
  for (int row = 1; row <= 25; ++row) {
    rig.s.MoveTextCursor(row, 1);
    rig.s.PrintText(std::string(80, 'X'), screen::LineEnd::No);
  }
}

// Runs the page from a screen full of X, ended by `key`; stops at the page's target.
struct ShownPage {
  ShownPage(const Page& page, const std::string& key) {
    // The file has values in it so that a page which wrongly loaded the settings would show up in
    // session.errorText.
    rig.files.files["ZAVELIN.DAT"] =
        testing_support::SettingsFileBytes(" 1 \r\n 2 \r\n 3 \r\n 4 \r\n");
    // The fill has to come before Road, because the page paints over it and the X left standing
    // marks what it did not touch.
    FillWithX(rig);
    // The snapshot is asked for before the ending key, while the page is still up. The Esc behind
    // it is a marker: it must still be unread when the page has gone.
    rig.Keys("snap page\n" + key + "\nEsc\n");
    road = rig.Road(page.entry, {page.target});
  }
  Rig rig;
  // The screens passed through in order, with the entry first and the target last.
  std::vector<ScreenId> road;
};

}  // namespace

// In every language: the title, the common lines, the page's own and the prompt, each at its
// row and column (the lines from column 6), and blanks in the rest of columns 3 to 78.
TEST(HelpPages, EveryLineAtItsRowAndColumnAndNothingElse) {
  for (const texts::Catalogue* c : texts::All()) {
    texts::Use(*c);
    for (const Page& page : kPages) {
      SCOPED_TRACE(std::string(c->code) + " " + page.name);
      ShownPage shown(page, "Space");
      const Snapshot& s = shown.rig.Snap("page");
      std::map<int, texts::Text> expected;
      expected[3] = texts::At(*c, c->help.title);
      expected[23] = texts::At(*c, c->help.prompt);
      for (const texts::Text& t : texts::At(*c, c->help.common)) expected[t.row] = t;
      for (const texts::Text& t : texts::At(*c, c->help.*page.lines)) expected[t.row] = t;
      for (int row = 2; row <= 23; ++row) {
        std::string text;
        int column = 6;
        if (expected.count(row)) {
          const texts::Text& t = expected.at(row);
          text = texts::LaidOut(t, t.text);
          column = t.column;
          if (row != 3) {
            EXPECT_EQ(column, 6) << "row " << row;
          }
        }
        EXPECT_EQ(s.Text(row, 3, column - 3), std::string(column - 3, ' ')) << "row " << row;
        const int length = static_cast<int>(screen::ToCp866(text).size());
        EXPECT_EQ(s.Text(row, column, length), text) << "row " << row;
        const int end = column + length;
        EXPECT_EQ(s.Text(row, end, 79 - end), std::string(79 - end, ' ')) << "row " << row;
        // Columns 1, 2, 79 and 80 are left as they were.
        EXPECT_EQ(s.Text(row, 1, 2), "XX") << "row " << row;
        EXPECT_EQ(s.Text(row, 79, 2), "XX") << "row " << row;
      }
      EXPECT_EQ(s.Row(1), std::string(80, 'X'));
      EXPECT_EQ(s.Row(25), std::string(80, 'X'));
      EXPECT_EQ(s.Text(24, 1, 2), "XX");
      EXPECT_EQ(s.Text(24, 79, 2), "XX");
      // The one panel PanelFrame(20, 20, 600, 21): light top and right, dark left and bottom.
      EXPECT_EQ(s.Pixel(300, 20), 15);
      EXPECT_EQ(s.Pixel(620, 200), 15);
      EXPECT_EQ(s.Pixel(19, 200), 8);
      EXPECT_EQ(s.Pixel(300, 329), 8);
    }
  }
  texts::Use(texts::Russian());
}

TEST(HelpPages, TheEndingKeyLeadsToItsScreenAndDoesNothingElse) {
  for (const Page& page : kPages) {
    for (const char* key : {"Space", "Down", "type 7", "End", "Esc", "F1"}) {
      SCOPED_TRACE(std::string(page.name) + ", " + key);
      ShownPage shown(page, key);
      EXPECT_EQ(shown.road, (std::vector<ScreenId>{page.entry, page.target}));
      EXPECT_EQ(shown.rig.s.PollKey(),
                screen::keys::kEsc);  // the key after the one that ended the page
      EXPECT_EQ(shown.rig.session.keys.lastKey, screen::keys::kNone);
      EXPECT_EQ(shown.rig.session.errorText[0][0], "");
    }
  }
}

// 60000 empty polls are more than the 50000 that start the saver in the table. A page that
// followed the idle rule would put IdleSaver on the road before its target and would not leave the
// count at 0.
TEST(HelpPages, ALongWaitDoesNotStartTheSaver) {
  for (const Page& page : kPages) {
    ShownPage shown(page, "idle 60000\nSpace");
    EXPECT_EQ(shown.road, (std::vector<ScreenId>{page.entry, page.target})) << page.name;
    EXPECT_EQ(shown.rig.session.keys.idleCount, 0) << page.name;
  }
}

// Back from the help or the saver the error table shows every text as the pupil left it, with
// the cursor on the first cell; the file is not read again, so on a first run the missing-file
// message does not come back.
TEST(HelpPages, TheErrorTableHelpAndTheSaverLeadBackToTheTextsAsLeft) {
  struct Case {
    const char* what;
    bool savedFile;
    const char* away;  // the keys that leave the table and come back
    // The screen that must appear on the road between leaving the table and ResumeErrorTable.
    ScreenId via;
  } cases[] = {
      {"help, saved file", true, "F1\nDown\n", ScreenId::HelpErrors},
      {"help, first run", false, "F1\nDown\n", ScreenId::HelpErrors},
      {"saver, saved file", true, "idle 50000\nSpace\n", ScreenId::IdleSaver},
      {"saver, first run", false, "idle 50000\nSpace\n", ScreenId::IdleSaver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    if (c.savedFile) {
      rig.files.files["ZAVELIN.DAT"] =
          testing_support::SettingsFileBytes(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n");
    }
    const std::string firstKey = c.savedFile ? "" : "Space\n";  // ends the missing-file message
    // Fills the four cells clockwise from the first: 9, 8, 7, then Space clears the last one
    // before 6 is typed. The cursor is then in the second row, so finding it on the first cell
    // afterwards shows that coming back resets it.
    rig.Keys(firstKey + "type 9\nRight\ntype 8\nDown\ntype 7\nLeft\nSpace\ntype 6\n" + c.away +
             "snap back\nEsc\n");
    const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable});
    std::vector<ScreenId> expected{ScreenId::ShowErrorTable};
    // On a first run the table is entered twice, since the key that ends the missing-file message
    // leads to RepaintErrorTable.
    if (!c.savedFile) expected.push_back(ScreenId::RepaintErrorTable);
    for (ScreenId id : {c.via, ScreenId::ResumeErrorTable, ScreenId::ShowMeasurementTable}) {
      expected.push_back(id);
    }
    EXPECT_EQ(road, expected);
    const auto& back = rig.Snap("back");
    // A typed digit replaces the first character of a loaded value and keeps the rest: 9 over .001
    // gives 9001, 8 over .0005 gives 80005, 7 over .2 gives 72. The cell cleared by Space holds 6
    // alone in both cases. Reading the file again would bring .001 back.
    const std::string ruler0 = c.savedFile ? "9001  " : "9     ";
    const std::string ruler1 = c.savedFile ? "80005 " : "8     ";
    EXPECT_EQ(back.Text(8, 50, 6), ruler0);
    EXPECT_EQ(back.Text(8, 60, 6), ruler1);
    EXPECT_EQ(back.Text(10, 50, 6), "6     ");
    EXPECT_EQ(back.Text(10, 60, 6), c.savedFile ? "72    " : "7     ");
    EXPECT_EQ(rig.session.errorText[1][0], "6");
    EXPECT_EQ(back.Text(22, 5, 14), "Пeрeмeщeниe - ");
    // Column 50 starts at x 49 * 8 = 392, and row 8 ends at y 111, so this is the 8-pixel cursor
    // line just below the first cell.
    for (int x = 392; x <= 399; ++x) EXPECT_EQ(back.Pixel(x, 112), 8) << x;  // first cell
  }
}
