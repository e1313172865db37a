// The measurement table: its layout, frame and cursor, the editing of its cells and the
// adding and deleting of rows, key by key.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "measurements/measurement_keys.h"
#include "measurements/measurement_table.h"
#include "saver/idle_saver.h"
#include "screen/cp866.h"
#include "shared/lab_session.h"
#include "tests/editor_rig.h"
#include "tests/harness.h"
#include "texts/catalogue.h"

using screen::At;
using screen::Ink;
using shared::LabSession;
using shared::ScreenId;
using testing_support::Canvas;
using testing_support::ProgramRun;
using testing_support::Snapshot;

namespace {

// Two steps down reach the menu's third item, the table. The text ends in a newline, so further
// script lines can be joined straight onto it.
constexpr const char* kOpenTable = "Down\nDown\nEnter\n";

// The table's texts as the Russian catalogue has them.
const texts::Catalogue::Table& kTexts = texts::Russian().table;
// The lines start at text column 1 with 27 blanks, which puts the bars at columns 28, 38, 46 and
// 54 and the two cells at columns 39 to 45 and 47 to 53.
constexpr std::string_view kTopBorder = "                           ┌─────────┬───────┬───────┐";
constexpr std::string_view kHeading = "                           │ N oпытa │ t (c) │ L (м) │";
constexpr std::string_view kSeparator = "                           ├─────────┼───────┼───────┤";
constexpr std::string_view kBottomBorder = "                           └─────────┴───────┴───────┘";
// Bar and three blanks take columns 28 to 31. The row number goes between two more blanks, so its
// digit stands at column 33.
constexpr std::string_view kDataLineStart = "                           │   ";
constexpr std::string_view kNumberEnd = "   │";
constexpr std::string_view kBar = "│";

using PixelFn = std::function<int(int, int)>;
using CellFn = std::function<int(int, int)>;

// The function keeps a reference, so the screen must outlive it. It takes the view anew at each
// call and so reads the pixels as they are then.
PixelFn PixelsOf(const screen::Screen& s) {
  return [&s](int x, int y) { return s.View().PixelAt(x, y); };
}
PixelFn PixelsOf(const Snapshot& snap) {
  return [&snap](int x, int y) { return snap.Pixel(x, y); };
}

// Attribute 0 shows the background, light grey, like attribute 7.
int Shown(int attribute) {
  return attribute == 0 ? 7 : attribute;
}

std::string Padded(std::string text) {
  // Brings a text to exactly the cell's seven positions: "1.5" gains four blanks, so the bar after
  // it lands in its own column. A longer text would be cut.
  text.resize(7, ' ');
  return text;
}

// What a table state must look like.
struct TableState {
  // The defaults describe a freshly opened table: one row of empty cells, with the typing position
  // on the first place of row 1's t cell.
  int rows = 1;
  std::array<std::array<std::string, 2>, 6> texts{};
  int cursorTextRow = 8;
  int cursorTextColumn = 39;
};

// The values are given by position, so their order must follow the fields of TableState. A picture
// checked against this state shows that screen and session agree, not that either holds the wanted
// texts; tests check those separately.
TableState StateOf(const LabSession& session, const shared::CellEditor& cursor) {
  return {session.rowCount, session.cellText, cursor.CursorTextRow(), cursor.CursorTextColumn()};
}

// Rows 5 to 20 of the screen drawn from the stated layout: the lines of the table, the frame
// (the table's own; its bottom edge at y = 93 + 28 N is checked by the layout tests) and the
// underline at y = 14 cursorTextRow.
std::vector<int> ExpectedTablePicture(const TableState& t) {
  // The reference is drawn on a canvas of its own, so the screen being checked stays untouched.
  Canvas ref;
  screen::Screen& s = *ref.s;
  auto line = [&s](int row, const std::string& utf8) {
    s.MoveTextCursor(row, 1);
    s.PrintText(screen::ToCp866(utf8), screen::LineEnd::No);
  };
  line(5, std::string(kTopBorder));
  line(6, std::string(kHeading));
  for (int r = 1; r <= t.rows; ++r) {
    // Table row r has its separator on text row 2r + 5 and its data on 2r + 6: row 1 uses 7 and 8,
    // row 6 uses 17 and 18.
    line(2 * r + 5, std::string(kSeparator));
    line(2 * r + 6, std::string(kDataLineStart) + " " + std::to_string(r) + " " +
                        std::string(kNumberEnd) + Padded(t.texts[r - 1][0]) + std::string(kBar) +
                        Padded(t.texts[r - 1][1]) + std::string(kBar));
  }
  // The border takes the place of the next separator: text row 9 for one row, 19 for six.
  line(2 * t.rows + 7, std::string(kBottomBorder));
  LabSession rows;
  rows.rowCount = t.rows;
  s.SetForeground(Ink::Attribute(8));
  measurements::TableFrame(s, rows);
  // Text column c covers pixels 8c - 8 to 8c - 1. Column 39 on text row 8 thus gives a line from x
  // = 304 to 311 at y = 112, the top pixel row of text row 9.
  const auto cx = static_cast<float>(8 * t.cursorTextColumn);
  const auto cy = static_cast<float>(14 * t.cursorTextRow);
  s.DrawLine(At(cx - 8, cy), At(cx - 1, cy), Ink::Attribute(8));
  std::vector<int> out;
  // Text rows are 14 pixels high, so row 5 starts at y = 56 and row 20 ends at y = 279. The result
  // holds these pixels line by line, from left to right.
  for (int y = 56; y < 280; ++y)
    for (int x = 0; x < screen::kWidth; ++x) out.push_back(Shown(s.View().PixelAt(x, y)));
  return out;
}

::testing::AssertionResult TablePictureIs(const PixelFn& pixel, const TableState& t) {
  const std::vector<int> expected = ExpectedTablePicture(t);
  int wrong = 0;
  std::string first;
  // The index i runs on across the lines and is not reset, so both loops must keep the bounds and
  // order in which ExpectedTablePicture stored its pixels.
  for (int y = 56, i = 0; y < 280; ++y) {
    for (int x = 0; x < screen::kWidth; ++x, ++i) {
      // The expected values already went through Shown. Mapping the actual pixel as well keeps a 0
      // from counting as different from a 7.
      if (Shown(pixel(x, y)) == expected[i]) continue;
      if (wrong++ == 0) {
        // The message gives the pixel's raw value, so a 0 on the screen is reported as 0 and not
        // as the 7 it was compared as.
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                std::to_string(pixel(x, y)) + ", expected " + std::to_string(expected[i]);
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ, first " << first;
}

// The UTF-8 text of `length` cells.
std::string TextAt(const CellFn& cell, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c) {
    // The character code indexes the CP866 table. A Cyrillic letter becomes two bytes, so the
    // result can be longer than `length` and compares directly with the catalogue's UTF-8 texts.
    screen::AppendUtf8(out, screen::kCp866ToUnicode[cell(row, c)]);
  }
  return out;
}

// The non-blank characters a cell shows.
std::string CellShows(const CellFn& cell, int row, int column) {
  // Blanks between characters are dropped as well as those at the end: a cell showing "1    7"
  // gives "17", the form in which cellText holds it.
  std::string out;
  const int start = column == 1 ? 39 : 47;
  for (int k = 0; k < 7; ++k) {
    const int code = cell(2 * row + 6, start + k);
    if (code != ' ') out.push_back(static_cast<char>(code));
  }
  return out;
}

// The table on a bare screen, entered as from the menu; keys are fed by script lines.
struct Table {
  // The canvas has to be declared before the reference s, because members are set up in the order
  // of declaration and s is bound to the canvas's screen.
  Canvas cv;
  LabSession session;
  screen::Screen& s;

  // This cursor belongs to the tests. The table's entry functions are not given it, so Feed and
  // the ends of Run and Leave read it back from the screen.
  shared::CellEditor editor{measurements::kMeasurementGrid};

  explicit Table(int rows = 1) : s(*cv.s) {
    try {
      // No keys have been fed yet, so the key loop behind the opening meets the end of the script
      // and throws ProgramEnd. A normal return means the table left without a key.
      measurements::OpenMeasurementTable(s, session);
      ADD_FAILURE() << "the table returned without a key";
    } catch (const screen::ProgramEnd&) {
    }
    // An opened table shows one row, so the count starts at 1: Table(3) presses Ins twice. The
    // cursor stays on the first cell.
    for (int r = 1; r < rows; ++r) Run("Ins");
  }

  CellFn Cells() const {
    // The lambda holds `this`, so it must not be used after the table is gone. It reads the screen
    // at the time of the call.
    return [this](int row, int column) { return s.CharacterAt(row, column); };
  }

  // Feeds keys and picks up the cursor where the screen shows it, from whichever key loop ran
  // last, so that the next run goes on from there.
  void Feed(const std::string& script) {
    std::vector<screen::ScriptCommand> commands;
    screen::ScriptError error;
    // A failed assertion leaves Feed alone, not its caller: the test is marked as failed, no keys
    // are added, and the caller still starts the key loop.
    ASSERT_TRUE(screen::ParseScript(script, commands, error)) << error.message;
    cv.backend->Append(commands);
    testing_support::EditorFromScreen(s, session, measurements::kMeasurementGrid, editor);
  }

  // Runs the key loop until the fed keys run out; returns the screen a key changed to.
  std::optional<ScreenId> Leave(const std::string& script) {
    Feed(script);
    try {
      // Returns at the first key that changes the screen and does not follow it, so a test can
      // look at what the table itself left behind. Here the cursor is not read from the screen,
      // which F10 has just cleared.
      return measurements::MeasurementKeyLoop(s, session, editor);
    } catch (const screen::ProgramEnd&) {
      testing_support::EditorFromScreen(s, session, measurements::kMeasurementGrid, editor);
      // An empty result means the keys ran out inside the table. It compares unequal to any
      // ScreenId, so a test expecting a change of screen then fails.
      return std::nullopt;
    }
  }

  // Runs the table until the keys run out; a screen the table changes to leads straight
  // back into it, as the help, the error table, the saver and the menu's third item do.
  std::vector<ScreenId> Run(const std::string& script) {
    Feed(script);
    std::vector<ScreenId> left;
    try {
      ScreenId id = measurements::MeasurementKeyLoop(s, session, editor);
      // The loop has no exit of its own; ProgramEnd ends it when the fed keys are used up.
      for (;;) {
        // The id is noted before it is followed, because following it may throw. The last change
        // of screen is therefore in the list too, and an empty list means that no key left the
        // table.
        left.push_back(id);
        id = Follow(id);
      }
    } catch (const screen::ProgramEnd&) {
      testing_support::EditorFromScreen(s, session, measurements::kMeasurementGrid, editor);
    }
    return left;
  }

  ScreenId Follow(ScreenId id) {
    switch (id) {
      case ScreenId::ShowMainMenu:
        return measurements::OpenMeasurementTable(s, session);
      case ScreenId::RepaintMeasurementTable:
        return measurements::RepaintMeasurementTable(s, session);
      case ScreenId::IdleSaver:
        return saver::IdleSaver(s, session);
      default:
        // Help and the error table land here and are not drawn: their return into the table is
        // what matters. The saver above does run and needs a key of its own in the script.
        return measurements::ShowMeasurementTable(s, session);
    }
  }

  std::vector<std::uint8_t> Pixels() const {
    const screen::FrameView v = s.View();
    // A copy of the whole screen, so it can be held and compared after further keys have drawn
    // over the original.
    return {v.pixels, v.pixels + screen::kWidth * screen::kHeight};
  }
};

}  // namespace

// --- Layout ---------------------------------------------------------------------------------

TEST(MeasurementTableLayout, FirstEntryShowsPanelsTitleAndOneEmptyRow) {
  ProgramRun run;
  run.Run(std::string(kOpenTable) + "snap t\n");
  const Snapshot& t = run.Snap("t");
  const CellFn cells = [&t](int r, int c) { return t.Cell(r, c); };

  EXPECT_EQ(TextAt(cells, 3, 35, 11), kTexts.title.text);  // centred in the title panel
  EXPECT_EQ(TextAt(cells, 22, 4, 74), kTexts.moveHelp.text);
  EXPECT_EQ(TextAt(cells, 23, 4, 74), kTexts.editHelp.text);
  for (int row : {22, 23}) {
    // The help texts cover columns 4 to 77. These two checks cover the remaining three columns on
    // either side.
    EXPECT_EQ(TextAt(cells, row, 1, 3), "   ");
    EXPECT_EQ(TextAt(cells, row, 78, 3), "   ");
  }
  // The title panel (200, 20, 240, 1) and the status panel (20, 286, 600, 2).
  EXPECT_EQ(t.Pixel(300, 20), 15);
  // The probes sit on the panel's edges: top and right (x = 200 + 240 = 440) are light, 15, while
  // left and bottom are dark, 8.
  EXPECT_EQ(t.Pixel(300, 49), 8);
  EXPECT_EQ(t.Pixel(199, 30), 8);
  EXPECT_EQ(t.Pixel(440, 30), 15);
  EXPECT_EQ(t.Pixel(300, 286), 15);
  EXPECT_EQ(t.Pixel(300, 329), 8);

  EXPECT_TRUE(TablePictureIs(PixelsOf(t), TableState{}));
  EXPECT_EQ(t.Pixel(300, 121), 8);  // the frame's bottom edge for one row
  // The underline again in fixed numbers, apart from the reference drawing: column 39 is x = 304
  // to 311, and text row 8 gives y = 14 * 8 = 112.
  for (int x = 304; x <= 311; ++x) EXPECT_EQ(t.Pixel(x, 112), 8) << x;

  const LabSession& s = *run.session;
  EXPECT_EQ(s.rowCount, 1);
  // Many tests here write columns 39 and 47 as plain numbers or as 31 + 8 * column. This check
  // ties those numbers to the grid.
  EXPECT_EQ(measurements::kMeasurementGrid.columnStart, (std::array<int, 2>{39, 47}));
}

TEST(MeasurementTableLayout, FrameEnclosesExactlyTheRowsShownAfterEveryInsAndDel) {
  Table t;
  for (int i = 0; i < 5; ++i) {
    t.Run("Ins");
    // The picture reaches down to text row 20, below the largest table, so remains of a longer
    // table after Del would show up as differing pixels.
    ASSERT_TRUE(TablePictureIs(PixelsOf(t.s), StateOf(t.session, t.editor))) << t.session.rowCount;
  }
  EXPECT_EQ(t.session.rowCount, 6);
  EXPECT_EQ(t.s.View().PixelAt(300, 261), 8);  // the frame's bottom edge for six rows, on row 19
  for (int i = 0; i < 5; ++i) {
    t.Run("Del");
    ASSERT_TRUE(TablePictureIs(PixelsOf(t.s), StateOf(t.session, t.editor))) << t.session.rowCount;
  }
  EXPECT_EQ(t.session.rowCount, 1);
}

TEST(MeasurementTableLayout, SevenCharacterTextsFillTheirCellsAndLeaveTheBars) {
  Table t(2);
  // The first 13 characters fill row 1's t cell and six places of its L cell. The first 7 of the
  // second line completes L as "6543217", and the other six go on into row 2.
  t.Run("type 1234567654321\ntype 7777777");
  EXPECT_EQ(t.session.cellText[0][0], "1234567");
  EXPECT_EQ(t.session.cellText[0][1], "6543217");
  EXPECT_EQ(t.session.cellText[1][0], "777777");
  EXPECT_TRUE(TablePictureIs(PixelsOf(t.s), StateOf(t.session, t.editor)));
}

TEST(MeasurementTableEntries, ReopeningFromTheMenuShowsOnlyTheFirstRowWithItsTexts) {
  ProgramRun run;
  // Row 2 gets the text "2" before F10. Reopening must hide that row, and the later Ins must bring
  // it up empty, not with its old text.
  run.Run(std::string(kOpenTable) +
          "type 1.5\nRight\ntype .5\nIns\nDown\nLeft\ntype 2\nsnap before\nF10\nsnap menu\n" +
          kOpenTable + "snap again\nIns\nsnap ins\n");
  TableState one;
  one.texts[0] = {"1.5", ".5"};
  EXPECT_TRUE(TablePictureIs(PixelsOf(run.Snap("again")), one));
  TableState two = one;
  two.rows = 2;
  EXPECT_TRUE(TablePictureIs(PixelsOf(run.Snap("ins")), two));
  EXPECT_EQ(run.session->cellText[1][0], "");
}

TEST(MeasurementTableEntries, F10ClearsAndDrawsTheMenuAnew) {
  ProgramRun run;
  // Coming back with F10 must give the same pixels and characters as the program's start, so
  // nothing of the table may remain under the menu.
  run.Run("snap start\n" + std::string(kOpenTable) + "type 3\nF10\nsnap menu\n");
  EXPECT_EQ(run.Snap("menu").pixels, run.Snap("start").pixels);
  EXPECT_EQ(run.Snap("menu").cells, run.Snap("start").cells);

  // On the bare screen no menu follows, which shows that the table itself clears the screen to 0
  // before it returns. The typed text stays in the session.
  Table t;
  EXPECT_EQ(t.Leave("type 2\nF10"), ScreenId::ShowMainMenu);
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x)
      ASSERT_EQ(t.s.View().PixelAt(x, y), 0) << x << "," << y;
  EXPECT_EQ(t.session.cellText[0][0], "2");
}

TEST(MeasurementTableEntries, KeysThatLeaveTheTable) {
  struct Case {
    const char* script;
    ScreenId next;
  } cases[] = {
      {"F1", ScreenId::HelpMeasurement},
      {"type 5\nRight\ntype .5\nEnd", ScreenId::ShowErrorTable},
      {"End\nEsc", ScreenId::RepaintMeasurementTable},  // empty cells: a message, then back
      {"idle 50000", ScreenId::IdleSaver},
  };
  for (const Case& c : cases) {
    Table t;
    EXPECT_EQ(t.Leave(c.script), c.next) << c.script;
  }
}

TEST(MeasurementTableEntries, EveryReturnKeepsRowsAndTextsWithTheCursorOnTheFirstCell) {
  for (const char* leave : {"F1", "End", "idle 50000\nSpace"}) {
    Table t(3);
    // The times lie within 1 to 10 and the distances within 0.2 to 1, so End goes on to the error
    // table instead of stopping at a message that waits for a key. The cursor ends on row 3's L
    // cell, far from where it must return.
    t.Run(
        "type 2\nRight\ntype .4\nDown\nLeft\ntype 3\nRight\ntype .3\nDown\nLeft\ntype 4\n"
        "Right\ntype 1");
    EXPECT_FALSE(t.Run(leave).empty()) << leave;
    TableState expected;
    expected.rows = 3;
    expected.texts[0] = {"2", ".4"};
    expected.texts[1] = {"3", ".3"};
    expected.texts[2] = {"4", "1"};
    EXPECT_TRUE(TablePictureIs(PixelsOf(t.s), expected)) << leave;
    EXPECT_EQ(t.editor.CellRow(), 1) << leave;
    EXPECT_EQ(t.editor.CellColumn(), 1) << leave;
  }
}

// --- Editing ----------------------------------------------------------------------------------

TEST(MeasurementEditing, TypingWrappingSpaceAndBackspace) {
  struct Case {
    int rows;
    const char* script;
    std::array<const char*, 4> texts;  // row 1 t, row 1 L, row 2 t, row 2 L
    // Where the cursor must end. After "type 12345678" the t cell is full, the 8 stands at column
    // 47 in L, and typing goes on at 48. After "type 1.25", Right and Left, typing is back at
    // column 39, so a 3 overwrites the 1, while Backspace there goes to the end of the text and
    // takes the 5, leaving column 42.
    int cellRow, cellColumn, typingColumn;
  } cases[] = {
      {1, "type 12345678", {"1234567", "8"}, 1, 2, 48},
      {1, "type 1.25\nRight\nLeft\ntype 3", {"3.25", ""}, 1, 1, 40},
      {1, "type >,<", {"...", ""}, 1, 1, 42},
      {1, "type 1234567\ntype 7654321", {"1234567", "7654321"}, 1, 1, 39},
      {1, "type 1234567\ntype 7654321\ntype 9", {"9234567", "7654321"}, 1, 1, 40},
      {2, "type 1234567\ntype 7654321", {"1234567", "7654321", "", ""}, 2, 1, 39},
      {2, "Down\ntype 12345671234567", {"", "", "1234567", "1234567"}, 1, 1, 39},
      {2, "Down\ntype 123456712345678", {"8", "", "1234567", "1234567"}, 1, 1, 40},
      {1, "type 1.25\nSpace", {"", ""}, 1, 1, 39},
      {1, "Right\ntype .75\nSpace\ntype 1", {"", "1"}, 1, 2, 48},
      {1, "Backspace", {"", ""}, 1, 1, 39},
      {1, "type 1.25\nRight\nLeft\nBackspace", {"1.2", ""}, 1, 1, 42},
      {1, "type 1.25\nBackspace\nBackspace\ntype 9", {"1.9", ""}, 1, 1, 42},
      {1, "type 1.25\nF3", {"", ""}, 1, 1, 39},
      {1, "type 1.25\nEnter\nEsc\ntype abc-+e\nPgUp\nHome", {"1.25", ""}, 1, 1, 43},
      {2, "Down\nRight\ntype 3\nUp", {"", "", "", "3"}, 1, 2, 47},
  };
  for (const Case& c : cases) {
    Table t(c.rows);
    t.Run(c.script);
    for (int i = 0; i < 2 * c.rows; ++i) {
      // Index i counts cells row by row: i = 3 is row 2's L cell. A pointer left out of a case is
      // null and stands for an empty text.
      EXPECT_EQ(t.session.cellText[i / 2][i % 2], c.texts[i] ? c.texts[i] : "")
          << c.script << " cell " << i;
    }
    EXPECT_EQ(t.editor.CellRow(), c.cellRow) << c.script;
    EXPECT_EQ(t.editor.CellColumn(), c.cellColumn) << c.script;
    EXPECT_EQ(t.editor.CursorTextColumn(), c.typingColumn) << c.script;
    EXPECT_EQ(t.editor.CursorTextRow(), 2 * c.cellRow + 6) << c.script;
    // The texts on the screen and exactly one underline, at the typing position.
    EXPECT_TRUE(TablePictureIs(PixelsOf(t.s), StateOf(t.session, t.editor))) << c.script;
  }
}

TEST(MeasurementEditing, PointSubstitutesAreStoredAsThePointInLastKey) {
  for (const char* key : {">", ",", "<"}) {
    Table t;
    t.Run(std::string("type ") + key);
    // The key is already turned into a point when it is stored, so code that reads lastKey sees
    // '.' and not the key pressed.
    EXPECT_EQ(t.session.keys.lastKey, screen::Key::Char('.')) << key;
    EXPECT_EQ(t.s.CharacterAt(8, 39), '.') << key;
  }
}

TEST(MeasurementEditing, ArrowsAtTheBordersAndIgnoredKeysChangeNothing) {
  struct Case {
    const char* setup;
    const char* key;
  } cases[] = {
      {"", "Up"},        {"", "Left"},         {"Right", "Right"},
      {"Down", "Down"},  {"type 12", "Enter"}, {"type 12", "Esc"},
      {"", "Backspace"}, {"type 5", "type x"}, {"Right\ntype .2", "PgDn"},
  };
  for (const Case& c : cases) {
    // Two rows let Down be tried at the bottom border: the setup moves to row 2 and the key under
    // test then has nowhere to go.
    Table t(2);
    t.Run(c.setup);
    // Pixels, session and cursor are copied between setup and key, because Run changes all three
    // in place.
    const auto pixels = t.Pixels();
    const LabSession before = t.session;
    const shared::CellEditor beforeCursor = t.editor;
    t.Run(c.key);
    EXPECT_EQ(t.Pixels(), pixels) << c.setup << " / " << c.key;
    EXPECT_EQ(t.session.cellText, before.cellText) << c.key;
    EXPECT_EQ(t.editor.CellRow(), beforeCursor.CellRow()) << c.key;
    EXPECT_EQ(t.editor.CellColumn(), beforeCursor.CellColumn()) << c.key;
    EXPECT_EQ(t.editor.CursorTextColumn(), beforeCursor.CursorTextColumn()) << c.key;
  }
}

TEST(MeasurementEditing, ArrowsMoveTheUnderlineToTheFirstPositionOfTheNewCell) {
  Table t(3);
  t.Run("type 12\nDown\nDown\nRight\ntype 3\nUp");
  EXPECT_EQ(t.editor.CellRow(), 2);
  EXPECT_EQ(t.editor.CellColumn(), 2);
  EXPECT_EQ(t.editor.CursorTextColumn(), 47);
  EXPECT_EQ(t.editor.CursorTextRow(), 10);
  // Column 47 is x = 368 to 375, and text row 10 gives y = 140. The next line looks at column 48
  // of row 3, where typing 3 had left the underline before Up moved it.
  for (int x = 368; x <= 375; ++x) EXPECT_EQ(t.s.View().PixelAt(x, 140), 8);
  for (int x = 376; x <= 383; ++x) EXPECT_EQ(Shown(t.s.View().PixelAt(x, 168)), 7);  // hidden
  EXPECT_TRUE(TablePictureIs(PixelsOf(t.s), StateOf(t.session, t.editor)));
}

TEST(MeasurementEditing, BackspaceAfterDelKeepsTheTextEqualToTheCell) {
  // Del leaves the typing position at column 44 on a row whose text is only "1"; typing 7
  // there shows "1    7". Backspace must take the 7 away from the screen too.
  Table t(3);
  t.Run("Down\nDown\ntype 1\nUp\ntype 12345\nDel\ntype 7");
  EXPECT_EQ(t.session.cellText[1][0], "17");
  EXPECT_EQ(CellShows(t.Cells(), 2, 1), "17");
  t.Run("Backspace");
  EXPECT_EQ(t.session.cellText[1][0], "1");
  EXPECT_EQ(CellShows(t.Cells(), 2, 1), "1");
  // The 7 stood at column 44, so its removal puts the typing position there and not next to the 1.
  EXPECT_EQ(t.editor.CursorTextColumn(), 44);
  // Nothing but blanks lies between the 1 and the typing position. This Backspace passes over
  // them, removes the 1 and jumps from column 44 to 39.
  t.Run("Backspace");
  EXPECT_EQ(t.session.cellText[1][0], "");
  EXPECT_EQ(CellShows(t.Cells(), 2, 1), "");
  EXPECT_EQ(t.editor.CursorTextColumn(), 39);
  EXPECT_TRUE(TablePictureIs(PixelsOf(t.s), StateOf(t.session, t.editor)));
}

// Del keeps the typing column, so typing into a row that was not drawn again can leave blanks
// inside a cell; the editor keeps them (the cell's text drops them) until the row is drawn from
// its texts again. After every script, what the editor keeps for each cell is what it shows.
TEST(MeasurementEditing, BlanksThatDelLeavesInsideACellStayUntilTheRowIsDrawnAgain) {
  // Typing 12 leaves the position at column 41. Del on the last row moves the cursor up to row 2,
  // which shows "1", and keeps that column, so the 7 lands after a blank: "1 7".
  constexpr const char* kRowUp = "Down\ntype 1\nDown\ntype 12\nDel\ntype 7";  // row 3 gone
  struct Case {
    std::string script;
    int row, column;
    const char* text;
    const char* shows;  // the cell's seven positions
  } cases[] = {
      {kRowUp, 2, 1, "17", "1 7    "},
      {std::string(kRowUp) + "\nBackspace", 2, 1, "1", "1      "},
      {std::string(kRowUp) + "\nBackspace\nBackspace", 2, 1, "", "       "},
      {std::string(kRowUp) + "\ntype 8", 2, 1, "178", "1 78   "},
      {std::string(kRowUp) + "\nIns", 2, 1, "17", "1 7    "},      // only the new row is drawn
      {std::string(kRowUp) + "\nUp\nDel", 1, 1, "17", "17     "},  // drawn again from its text
      {std::string(kRowUp) + "\nUp\nDel\nRight\nLeft\ntype 9", 1, 1, "97", "97     "},
      {"Down\nDown\ntype 1\nUp\ntype 12345\nDel\ntype 7", 2, 1, "17", "1    7 "},
  };
  for (const Case& c : cases) {
    Table t(3);
    t.Run(c.script);
    EXPECT_EQ(t.session.cellText[c.row - 1][c.column - 1], c.text) << c.script;
    std::string positions;
    for (int k = 0; k < 7; ++k) {
      // The seven positions are read with their blanks, unlike in CellShows, since the place of
      // the blanks is what is checked. 31 + 8 * column gives 39 and 47.
      positions.push_back(static_cast<char>(t.s.CharacterAt(2 * c.row + 6, 31 + 8 * c.column + k)));
    }
    EXPECT_EQ(positions, c.shows) << c.script;
    for (int r = 1; r <= t.session.rowCount; ++r) {
      for (int column = 1; column <= 2; ++column) {
        std::string shown;
        for (int k = 0; k < 7; ++k) {
          shown.push_back(static_cast<char>(t.s.CharacterAt(2 * r + 6, 31 + 8 * column + k)));
        }
        // cellShown keeps a cell's blanks where cellText drops them. The two must stay in step
        // with the screen, or Backspace and typing would work on the wrong positions.
        const shared::ShownCell& kept = t.session.cellShown[r - 1][column - 1];
        EXPECT_EQ(std::string(kept.begin(), kept.end()), shown) << c.script << " row " << r;
      }
    }
  }
}

TEST(MeasurementEditing, TheSameThroughTheProgram) {
  ProgramRun run;
  // Space empties the L cell holding the 8, then Left and Space empty the t cell. Typing 1,25
  // stores "1.25" and leaves the typing position at column 43.
  run.Run(std::string(kOpenTable) +
          "type 12345678\nsnap a\nSpace\nLeft\nSpace\ntype 1,25\nsnap b\n");
  const Snapshot& a = run.Snap("a");
  EXPECT_EQ(a.Text(8, 39, 7), "1234567");
  EXPECT_EQ(a.Text(8, 47, 7), "8      ");
  for (int x = 376; x <= 383; ++x) EXPECT_EQ(a.Pixel(x, 112), 8);  // under column 48
  TableState b;
  b.texts[0] = {"1.25", ""};
  b.cursorTextColumn = 43;
  EXPECT_TRUE(TablePictureIs(PixelsOf(run.Snap("b")), b));
}

// --- Rows -------------------------------------------------------------------------------------

TEST(MeasurementRows, InsOnSixRowsAndDelOnOneChangeNothing) {
  for (int rows : {6, 1}) {
    Table t(rows);
    // With six rows this ends on row 2. With one row Down does nothing, and it ends in row 1's L
    // cell. Either way the cursor is away from its starting place, so a key that wrongly reset it
    // would be noticed.
    t.Run("type 1.5\nDown\nRight\ntype .3");
    const auto pixels = t.Pixels();
    const LabSession before = t.session;
    const shared::CellEditor beforeCursor = t.editor;
    t.Run(rows == 6 ? "Ins" : "Del");
    EXPECT_EQ(t.Pixels(), pixels) << rows;
    EXPECT_EQ(t.session.rowCount, rows);
    EXPECT_EQ(t.session.cellText, before.cellText);
    EXPECT_EQ(t.editor.CursorTextColumn(), beforeCursor.CursorTextColumn());
    EXPECT_EQ(t.editor.CellRow(), beforeCursor.CellRow());
  }
}

TEST(MeasurementRows, DelInTheMiddleMovesTheRowsBelowUp) {
  Table t(4);
  // Row 1 holds 1, row 3 holds 3, and row 4 holds 4 and .4. The cursor then climbs to row 2, where
  // 22 is typed and deleted with its row. The two rows below it should move up.
  t.Run("type 1\nDown\nDown\ntype 3\nDown\ntype 4\nRight\ntype .4\nUp\nUp\nLeft\ntype 22");
  ASSERT_EQ(t.editor.CursorTextColumn(), 41);
  t.Run("Del");
  EXPECT_EQ(t.session.rowCount, 3);
  TableState expected;
  expected.rows = 3;
  expected.texts[0] = {"1", ""};
  expected.texts[1] = {"3", ""};
  expected.texts[2] = {"4", ".4"};
  expected.cursorTextRow = 10;
  expected.cursorTextColumn = 41;
  EXPECT_TRUE(TablePictureIs(PixelsOf(t.s), expected));
  // The numbers in column 33 count the rows shown: the row that held 3 is now numbered 2.
  EXPECT_EQ(t.s.CharacterAt(10, 33), '2');
  EXPECT_EQ(t.s.CharacterAt(12, 33), '3');
  // With four rows, text row 14 held the last data line and 15 the bottom border. With three, the
  // border moves up to row 13 and both must be blank.
  for (int row : {14, 15})
    for (int c = 1; c <= 62; ++c) EXPECT_EQ(t.s.CharacterAt(row, c), ' ') << row << "," << c;
  EXPECT_EQ(t.s.View().PixelAt(300, 93 + 28 * 3), 8);
  EXPECT_EQ(t.editor.CellRow(), 2);
  EXPECT_EQ(t.editor.CellColumn(), 1);
  // The texts moved up must not stay behind in row 4 as well, or a later Ins could show them
  // again.
  for (int r = 4; r <= 6; ++r) EXPECT_EQ(t.session.cellText[r - 1], (std::array<std::string, 2>{}));
}

TEST(MeasurementRows, DelOnTheLastRowMovesTheCursorUp) {
  Table t(3);
  t.Run("Down\ntype 2\nDown\nRight\ntype .3");
  t.Run("Del");
  EXPECT_EQ(t.session.rowCount, 2);
  EXPECT_EQ(t.editor.CellRow(), 2);
  EXPECT_EQ(t.editor.CursorTextRow(), 10);
  EXPECT_EQ(t.editor.CellColumn(), 2);
  // Typing .3 had left column 49. It is kept although row 2's L cell is empty, so the typing
  // position stands past the end of the text.
  EXPECT_EQ(t.editor.CursorTextColumn(), 49);
  EXPECT_EQ(t.session.cellText[2], (std::array<std::string, 2>{}));
  EXPECT_TRUE(TablePictureIs(PixelsOf(t.s), StateOf(t.session, t.editor)));
  EXPECT_EQ(t.session.cellText[1][0], "2");
}

TEST(MeasurementRows, InsLeavesTheCursorAndEmptiesTheNewRow) {
  Table t(3);
  // Deleting row 1 moves 9 and .9 from row 3 to row 2, and the next Up has no row to go to. Ins
  // then shows row 3 again, which must not bring back the 9 and .9 it once held.
  t.Run("Down\nDown\ntype 9\nRight\ntype .9\nUp\nUp\nDel\nUp\nRight\ntype .1");
  ASSERT_EQ(t.session.rowCount, 2);
  const LabSession before = t.session;
  const shared::CellEditor beforeCursor = t.editor;
  t.Run("Ins");
  EXPECT_EQ(t.session.rowCount, 3);
  EXPECT_EQ(t.session.cellText[2], (std::array<std::string, 2>{}));
  EXPECT_EQ(t.editor.CellRow(), beforeCursor.CellRow());
  EXPECT_EQ(t.editor.CellColumn(), beforeCursor.CellColumn());
  EXPECT_EQ(t.editor.CursorTextRow(), beforeCursor.CursorTextRow());
  EXPECT_EQ(t.editor.CursorTextColumn(), beforeCursor.CursorTextColumn());
  EXPECT_TRUE(TablePictureIs(PixelsOf(t.s), StateOf(t.session, t.editor)));
}
