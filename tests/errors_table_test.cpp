// The error table: its layout, the cursor, typing, clearing, deleting, End's check and save,
// and the keys that leave it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen/cp866.h"
#include "shared/screen_id.h"
#include "tests/editor_rig.h"

using shared::ScreenId;
using testing_support::Rig;
using testing_support::Snapshot;

namespace {

// Drives the error table screen with scripted keys through the rig and checks what comes out:
// captured frames, the session's cell texts and values, the saved file and the sequence of screens
// visited. Most tests build an EditedTable, which seeds the file, runs the keys and keeps the
// frame taken just before Esc. Tests of the first run, of the other leaving keys or of the file
// written by End set up a Rig themselves, always queueing the keys before calling Road.
const char* const kName = "ZAVELIN.DAT";

std::string FileOf(const std::string& valueLines) {
  return testing_support::SettingsFileBytes(valueLines);
}

// The lines fill the table row by row: .001 and .0005 are row 1, columns 1 and 2; .01 and .2 are
// row 2.
const std::string kSaved = FileOf(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n");

// The underline pixels (colour 8) on pixel row y between text columns first and last.
std::vector<int> UnderlinedColumns(const Snapshot& shot, int y, int first, int last) {
  std::vector<int> columns;
  for (int c = first; c <= last; ++c) {
    bool all = true;
    // Column c covers pixels 8c-8 to 8c-1, so column 50 is x 392..399. A column counts only if all
    // eight pixels have the colour; a partly drawn underline is not reported.
    for (int x = 8 * c - 8; x < 8 * c; ++x) all = all && shot.Pixel(x, y) == 8;
    if (all) columns.push_back(c);
  }
  return columns;
}

// The table entered with the saved file, `keys` handled, then Esc leaves it.
struct EditedTable {
  explicit EditedTable(const std::string& keys, const std::string& file = kSaved) {
    rig.files.files[kName] = file;
    // The snapshot comes before Esc because leaving would replace the screen. Keys are separated
    // by newlines, so the keys argument carries no trailing one.
    rig.Keys(keys + "\nsnap after\nEsc\n");
    road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable});
  }
  // The reference points into the rig, so it must not outlive this EditedTable.
  const Snapshot& After() const { return rig.Snap("after"); }
  // The one underlined text column on the ruler's or the stopwatch's row (0 if none or more).
  int Typing(int textRow) const {
    // Columns 13 to 68 span the whole frame of the table, so a stray underline outside the value
    // cells also spoils the result. Row 8 is looked up at y = 14 * 8 = 112.
    const std::vector<int> underlined = UnderlinedColumns(After(), 14 * textRow, 13, 68);
    return underlined.size() == 1 ? underlined[0] : 0;
  }
  const std::string& Text(int row, int column) const {
    // Tests count rows and columns from 1, the session's array from 0.
    return rig.session.errorText[row - 1][column - 1];
  }
  Rig rig;
  std::vector<ScreenId> road;
};

}  // namespace

TEST(ErrorTableLayout, TheTableLinesAtColumnThirteen) {
  Rig rig;  // no file: the message waits while only the table lines are drawn
  rig.Keys("snap lines\n");
  rig.Road(ScreenId::ShowErrorTable, {});
  const Snapshot& shot = rig.Snap("lines");
  // Many look-alike letters in these strings are Latin, such as the e and a inside the Cyrillic
  // words. Retyping a word wholly in Cyrillic looks the same but fails the comparison.
  const std::pair<int, const char*> lines[] = {
      {5, "┌──────────────────────────────────┬─────────┬─────────┐"},
      {7, "├──────────────────────────────────┼─────────┼─────────┤"},
      {8, "│ Измeритeльнaя линeйкa            │        м│        м│"},
      {9, "├──────────────────────────────────┼─────────┼─────────┤"},
      {10, "│ Сeкундoмeр                       │        c│        c│"},
      {11, "├──────────────────────────────────┼─────────┴─────────┤"},
      {12, "│ Имя фaйлa пoгрeшнocтeй           │ ZAVELIN.DAT       │"},
      {13, "└──────────────────────────────────┴───────────────────┘"}};
  for (const auto& [row, text] : lines) EXPECT_EQ(shot.Text(row, 13, 56), text) << "row " << row;
  // Row 6 is checked in pieces because columns 52 and 62 are compared by character code. The
  // pieces still cover the full width: 13..51, 52, 53..61, 62 and 63..68.
  EXPECT_EQ(shot.Text(6, 13, 39), "│ Haзвaниe измeритeльнoгo прибoрa  │   ");
  EXPECT_EQ(shot.Cell(6, 52), 127);
  EXPECT_EQ(shot.Text(6, 53, 9), " и   │   ");
  EXPECT_EQ(shot.Cell(6, 62), 127);
  EXPECT_EQ(shot.Text(6, 63, 6), " o   │");
}

TEST(ErrorTableLayout, TitleStatusLinesValuesCursorAndPanels) {
  EditedTable table("");
  const Snapshot& shot = table.After();
  EXPECT_EQ(shot.Text(3, 32, 18), "PАСЧET ПOГPEШHOСTИ");
  EXPECT_EQ(shot.Text(22, 5, 14), "Пeрeмeщeниe - ");
  EXPECT_EQ(shot.Text(22, 19, 4), "→←↑↓");
  EXPECT_EQ(shot.Text(22, 23, 51), ".      Oчиcтить ячeйку - Space.   Koнeц ввoдa - End");
  EXPECT_EQ(shot.Text(23, 5, 72),
            "Удaлить - Backspace. Вoзврaт к тaблицe дaнныx - ESC.  Выxoд в мeню - F10");
  // The values from the file, each from the first position of its cell.
  EXPECT_EQ(shot.Text(8, 49, 9), " .001   м");
  EXPECT_EQ(shot.Text(8, 59, 9), " .0005  м");
  EXPECT_EQ(shot.Text(10, 49, 9), " .01    c");
  EXPECT_EQ(shot.Text(10, 59, 9), " .2     c");
  // The cursor underlines column 50 of row 8: the line (392, 112) - (399, 112).
  EXPECT_EQ(UnderlinedColumns(shot, 112, 13, 68), std::vector<int>{50});
  // The neighbouring pixels on both sides must be blank, which UnderlinedColumns would not notice,
  // since it ignores partly underlined columns.
  EXPECT_EQ(shot.Pixel(391, 112), 0);
  EXPECT_EQ(shot.Pixel(400, 112), 0);
  // Panels: the table's (100, 63, 440, 7), the title's and the status panel.
  EXPECT_EQ(shot.Pixel(99, 100), 8);
  EXPECT_EQ(shot.Pixel(540, 100), 15);
  EXPECT_EQ(shot.Pixel(300, 20), 15);
  EXPECT_EQ(shot.Pixel(300, 329), 8);
  EXPECT_EQ(table.road.back(), ScreenId::ShowMeasurementTable);
}

TEST(ErrorTableCursor, ArrowsMoveAmongTheFourValueCellsOnly) {
  struct Case {
    const char* keys;
    int row, column;
  } cases[] = {
      {"Down", 2, 1},
      {"Down\nDown", 2, 1},  // never below the stopwatch row
      {"Up", 1, 1},
      {"Left", 1, 1},
      {"Right", 1, 2},
      {"Right\nRight", 1, 2},
      {"Down\nRight\nUp", 1, 2},
      {"Down\nRight\nLeft", 2, 1},
  };
  for (const Case& c : cases) {
    EditedTable table(c.keys);
    // Table rows 1 and 2 stand on text rows 8 and 10, and the cells start at columns 50 and 60.
    // For row 2, column 1 that gives y = 14 * 10 = 140 and column 50.
    EXPECT_EQ(UnderlinedColumns(table.After(), 14 * (2 * c.row + 6), 13, 68),
              std::vector<int>{10 * c.column + 40})
        << c.keys;
    // The other value row must hold no underline, so a move that draws the new cursor without
    // erasing the old one fails here.
    const int other = c.row == 1 ? 10 : 8;
    EXPECT_TRUE(UnderlinedColumns(table.After(), 14 * other, 13, 68).empty()) << c.keys;
  }
}

TEST(ErrorTableTyping, OverwritesFromTheFirstPositionAndReadsTheCellBack) {
  // The cursor enters the cell at its first position, so 5 replaces only the point of .0005 and
  // the other four characters stay. The cursor then waits one column on, at 61.
  EditedTable table("Right\ntype 5");
  EXPECT_EQ(table.Text(1, 2), "50005");
  EXPECT_EQ(table.After().Text(8, 60, 6), "50005 ");
  EXPECT_EQ(table.Typing(8), 61);
  EXPECT_EQ(table.Text(1, 1), ".001");  // no other cell changes
}

TEST(ErrorTableTyping, TheSeventhCharacterGoesToTheNextCell) {
  // The six digits take columns 50..55 and leave 56 blank before the unit. The 7 lands on column
  // 60, replacing the point of .0005, which makes 70005.
  EditedTable table("Space\ntype 1234567");
  EXPECT_EQ(table.Text(1, 1), "123456");
  EXPECT_EQ(table.Text(1, 2), "70005");
  EXPECT_EQ(table.After().Text(8, 50, 9), "123456 м│");
  EXPECT_EQ(table.Typing(8), 61);  // in the reading cell
}

TEST(ErrorTableTyping, ReadingOrderRunsThroughTheFourCellsAndBackToTheFirst) {
  // Six characters fill a cell; after the stopwatch's reading cell typing goes on in the
  // ruler's instrumental cell, so the file name row and the row below never take a key.
  EditedTable table("type 111111222222333333444444\nsnap wrapped\ntype 9");
  EXPECT_EQ(table.Text(1, 1), "911111");
  EXPECT_EQ(table.Text(1, 2), "222222");
  EXPECT_EQ(table.Text(2, 1), "333333");
  EXPECT_EQ(table.Text(2, 2), "444444");
  EXPECT_EQ(table.Typing(8), 51);
  EXPECT_EQ(table.Typing(10), 0);
  const Snapshot& wrapped = table.rig.Snap("wrapped");
  EXPECT_EQ(UnderlinedColumns(wrapped, 112, 13, 68), std::vector<int>{50});
  // The file name row keeps its name (the frame runs over its outer bars).
  EXPECT_EQ(wrapped.Text(12, 14, 54), " Имя фaйлa пoгрeшнocтeй           │ ZAVELIN.DAT       ");
  EXPECT_EQ(table.After().Text(12, 14, 54),
            " Имя фaйлa пoгрeшнocтeй           │ ZAVELIN.DAT       ");
  EXPECT_EQ(table.After().Row(14), "");
}

TEST(ErrorTableTyping, CommaAndAngleBracketsAreTypedAsAPoint) {
  for (const char* key : {">", ",", "<"}) {
    EditedTable table(std::string("Space\ntype 1") + key + "5");
    EXPECT_EQ(table.Text(1, 1), "1.5") << key;
    EXPECT_EQ(table.After().Text(8, 50, 4), "1.5 ") << key;
  }
}

TEST(ErrorTableEditing, SpaceEmptiesTheCellAndKeepsItsUnitAndBars) {
  // Typing 99 leaves 99005 with the cursor in mid-cell. Space must empty the whole cell, not one
  // character, and bring the cursor back to column 60.
  EditedTable table("Right\ntype 99\nSpace");
  EXPECT_EQ(table.Text(1, 2), "");
  const Snapshot& shot = table.After();
  EXPECT_EQ(shot.Text(8, 58, 10), "│        м");
  EXPECT_EQ(UnderlinedColumns(shot, 112, 13, 68), std::vector<int>{60});
}

TEST(ErrorTableEditing, BackspaceDeletesTheLastCharacterOfEitherColumn) {
  struct Case {
    const char* keys;
    int row, column;
    const char* text;
    int typing;
  } cases[] = {
      {"Backspace", 1, 1, ".00", 53},
      {"Right\nBackspace", 1, 2, ".000", 64},
      {"Down\nRight\nBackspace\nBackspace\nBackspace", 2, 2, "", 60},
  };
  for (const Case& c : cases) {
    EditedTable table(c.keys);
    EXPECT_EQ(table.Text(c.row, c.column), c.text) << c.keys;
    // Padding the expected text to seven positions checks that the deleted characters are also
    // wiped from the screen.
    EXPECT_EQ(table.After().Text(2 * c.row + 6, 10 * c.column + 40, 7),
              (std::string(c.text) + "       ").substr(0, 7))
        << c.keys;
    EXPECT_EQ(UnderlinedColumns(table.After(), 14 * (2 * c.row + 6), 13, 68),
              std::vector<int>{c.typing})
        << c.keys;
  }
}

TEST(ErrorTableEditing, BackspaceOnAnOverlongLoadedTextStaysInsideTheCell) {
  // Backspace puts the cursor on column 55, the sixth position. The 1 goes there and the 7 at
  // column 56 stays, giving 7777717; the 2 then replaces the 1 at column 60 of the next cell.
  EditedTable table("Backspace\nsnap deleted\ntype 12",
                    FileOf(std::string(20, '7') + "\r\n 1 \r\n 2 \r\n 3 \r\n"));
  EXPECT_EQ(table.rig.Snap("deleted").Text(8, 60, 1), "1");  // the other cell is untouched
  EXPECT_EQ(UnderlinedColumns(table.rig.Snap("deleted"), 112, 13, 68), std::vector<int>{55});
  // Typing on from the last typed position goes to the next cell, not over the unit letter;
  // the texts are what the cells' seven positions show.
  EXPECT_EQ(table.Text(1, 1), "7777717");
  EXPECT_EQ(table.Typing(8), 61);
  EXPECT_EQ(table.Text(1, 2), "2777777");
}

// What a cell shows can differ from its text: a long value runs on into the cell beside it, and
// Backspace shortens a long text without touching the screen. Typing takes the text from what
// the cell's seven positions show, also after the input error message, which brings the table
// back with its cells as the pupil left them. The editor keeps exactly what the screen shows.
TEST(ErrorTableEditing, TypingTakesTheTextFromWhatTheCellShows) {
  const std::string overlong = FileOf(std::string(300, '7') + "\r\n 1 \r\n 2 \r\n 3 \r\n");
  const std::string tiny = FileOf(" 0.000000000001 \r\n\r\n 2 \r\n 3 \r\n");
  // A quoted item with blanks inside is no number: its line is named and its cell stays empty.
  const std::string quoted = FileOf(" \"1 2\" \r\n .0005 \r\n .01 \r\n .2 \r\n");
  struct Case {
    const char* what;
    std::string file;
    const char* keys;
    const char* text;   // the ruler's reading cell (row 1, column 2), or with `column` 1 its first
    const char* shows;  // the same cell's seven positions
    int column;
  } cases[] = {
      {"a long value runs on into its neighbour", overlong, "", "1", "1777777", 2},
      {"typing over it takes what the cell shows", overlong, "Right\ntype 5", "5777777", "5777777",
       2},
      {"Backspace blanks only the position after the text", overlong, "Right\nBackspace", "",
       " 777777", 2},
      {"the input error message keeps the cells", overlong,
       "Right\nBackspace\nDown\ntype ..\nEnd\nSpace\nRight\ntype 5", "5777777", "5777777", 2},
      {"an empty cell under a long neighbour", tiny, "", "", "0001   ", 2},
      {"typing into it", tiny, "Right\ntype 9", "9001", "9001   ", 2},
      {"the long text shortened, then typed over", tiny, "Backspace\ntype 9", "0.00090", "0.00090",
       1},
      {"a quoted item with blanks", quoted, "Space\ntype 5", "5", "5      ", 1},
  };
  for (const Case& c : cases) {
    EditedTable table(c.keys, c.file);
    EXPECT_EQ(table.Text(1, c.column), c.text) << c.what;
    EXPECT_EQ(table.After().Text(8, 10 * c.column + 40, 7), c.shows) << c.what;
    for (int r = 1; r <= 2; ++r) {
      for (int column = 1; column <= 2; ++column) {
        const shared::ShownCell& kept = table.rig.session.errorShown[r - 1][column - 1];
        EXPECT_EQ(std::string(kept.begin(), kept.end()),
                  table.After().Text(2 * r + 6, 10 * column + 40, 7))
            << c.what << ": row " << r << " column " << column;
      }
    }
  }
}

TEST(ErrorTableKeys, KeysWithoutAMeaningChangeNothing) {
  EditedTable table("snap before\nCtrl+End\nIns\nDel\nEnter\nHome\nPgUp\ntype ab+");
  EXPECT_EQ(table.rig.Snap("before").pixels, table.After().pixels);
  EXPECT_EQ(table.Text(1, 1), ".001");
  EXPECT_EQ(table.road.back(), ScreenId::ShowMeasurementTable);
}

TEST(ErrorTableKeys, TheSoftKeyTextOfF3TypesOnlyItsBlank) {
  Rig rig;
  rig.files.files[kName] = kSaved;
  // The letters of the text are ignored like other keys without a meaning, but its final blank
  // acts as Space and empties the first cell. The neighbouring cell must keep its value.
  rig.s.SetSoftKeyText(3, "list ");
  rig.Keys("F3\nEsc\n");
  rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable});
  EXPECT_EQ(rig.session.errorText[0][0], "");
  EXPECT_EQ(rig.session.errorText[0][1], ".0005");
}

TEST(ErrorTableKeys, EachLeavingKeyLeadsToItsScreen) {
  struct Case {
    const char* key;
    ScreenId next;
  } cases[] = {
      {"Esc", ScreenId::ShowMeasurementTable},
      {"F10", ScreenId::ShowMainMenu},
      {"F1", ScreenId::HelpErrors},
      {"End", ScreenId::ShowResults},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.files.files[kName] = kSaved;
    rig.Keys(c.key);
    const auto road = rig.Road(ScreenId::ShowErrorTable, {c.next});
    // Only the last screen is compared, because End passes through RepaintErrorTable before it
    // reaches the results.
    EXPECT_EQ(road.back(), c.next) << c.key;
    if (c.next == ScreenId::ShowMainMenu) {
      EXPECT_EQ(rig.Now().Row(22), "") << "F10 clears the screen";
      EXPECT_EQ(rig.Now().Pixel(300, 20), 0);
    }
  }
}

TEST(ErrorTableIdle, FiftyThousandEmptyPollsStartTheSaverWithCodeTwo) {
  Rig rig;
  rig.files.files[kName] = kSaved;
  // The key between the two runs must restart the count: 49999 + 49999 polls would otherwise pass
  // 50000 and start the saver.
  rig.Keys("idle 49999\nRight\nidle 49999\nEsc\n");
  EXPECT_EQ(rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable}).back(),
            ScreenId::ShowMeasurementTable);
  EXPECT_EQ(rig.session.keys.idleCount, 0);

  Rig idle;
  idle.files.files[kName] = kSaved;
  idle.Keys("idle 50000\n");
  EXPECT_EQ(idle.Road(ScreenId::ShowErrorTable, {ScreenId::IdleSaver}).back(), ScreenId::IdleSaver);
  EXPECT_EQ(idle.session.keys.resumeScreen, ScreenId::ResumeErrorTable);
}

TEST(ErrorTableAccept, EndStoresTheValuesWritesTheFileAndTheNextEntryShowsThem) {
  Rig rig;  // the first run: no file yet
  // Without a file a message is waiting, and the first Space answers it. The cells are then typed
  // in the order .001, .0005, .2, .01, while the file must still come out row by row.
  rig.Keys(
      "Space\ntype .001\nRight\ntype .0005\nDown\ntype .2\nLeft\ntype .01\n"
      "End\nEsc\nsnap again\nEsc\n");
  const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable});
  // End goes by way of the repaint screen to the results, and Esc there returns to the table, so
  // the second entry shows what was saved.
  EXPECT_EQ(road, (std::vector<ScreenId>{ScreenId::ShowErrorTable, ScreenId::RepaintErrorTable,
                                         ScreenId::ShowResults, ScreenId::ShowErrorTable,
                                         ScreenId::ShowMeasurementTable}));
  EXPECT_EQ(rig.files.files[kName], kSaved);
  const auto& v = rig.session.errorValue;
  // The f suffix matters: the stored values are compared exactly, and 0.001 as a double differs
  // from the nearest float.
  EXPECT_EQ(v[0][0], 0.001f);
  EXPECT_EQ(v[0][1], 0.0005f);
  EXPECT_EQ(v[1][0], 0.01f);
  EXPECT_EQ(v[1][1], 0.2f);
  const Snapshot& again = rig.Snap("again");
  EXPECT_EQ(again.Text(8, 50, 5), ".001 ");
  EXPECT_EQ(again.Text(8, 60, 6), ".0005 ");
  EXPECT_EQ(again.Text(10, 50, 4), ".01 ");
  EXPECT_EQ(again.Text(10, 60, 3), ".2 ");
}

TEST(ErrorTableAccept, EmptyCellsAndALonePointConvertToZero) {
  EditedTable table("");
  Rig rig;
  rig.files.files[kName] = FileOf(" 12 \r\n\r\n\r\n\r\n");
  // The point is typed into an empty cell, so it is the whole text there. The other two cells stay
  // empty, and all three are saved as 0, while 12 keeps its text.
  rig.Keys("Right\ntype .\nEnd\n");
  EXPECT_EQ(rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowResults}).back(),
            ScreenId::ShowResults);
  const auto& v = rig.session.errorValue;
  EXPECT_EQ(v[0][0], 12.0f);
  EXPECT_EQ(v[0][1], 0.0f);
  EXPECT_EQ(v[1][0], 0.0f);
  EXPECT_EQ(v[1][1], 0.0f);
  EXPECT_EQ(rig.files.files[kName], FileOf(" 12 \r\n 0 \r\n 0 \r\n 0 \r\n"));
}

TEST(ErrorTableAccept, ATextWithTwoPointsIsReportedAndNothingIsWritten) {
  struct Case {
    const char* keys;
    int row, position;
  } cases[] = {
      {"Down\nRight\ntype 1.2.", 2, 2},
      // Column 1 is checked first: the stopwatch's instrumental cell before the ruler's reading.
      {"Right\ntype ..\nDown\nLeft\ntype ..", 2, 1},
      {"type ..", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Rig rig;
    rig.files.files[kName] = kSaved;
    // The Space after End only answers the message. If it also reached the table it would empty a
    // cell, and the comparison of the back and typed frames would fail.
    rig.Keys(std::string(c.keys) + "\nsnap typed\nEnd\nsnap message\nSpace\nsnap back\nEsc\n");
    const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable});
    // ShowResults must not appear: a refused End returns to the table, and only the later Esc
    // leaves it.
    EXPECT_EQ(road, (std::vector<ScreenId>{ScreenId::ShowErrorTable, ScreenId::RepaintErrorTable,
                                           ScreenId::ShowMeasurementTable}));
    EXPECT_EQ(rig.backend.ToneCount(), 1);
    const Snapshot& message = rig.Snap("message");
    // The message fills 74 columns from column 4, with each number set between blanks: 17 + 22 + 3
    // + 11 + 3 + 18 = 74. This holds for one-digit numbers only.
    const std::string expected = std::string("                 Oшибкa ввoдa. Стрoкa :") + " " +
                                 std::to_string(c.row) + " " + "; пoзиция :" + " " +
                                 std::to_string(c.position) + " " + std::string(18, ' ');
    EXPECT_EQ(message.Text(22, 4, 74), expected);
    EXPECT_EQ(message.Text(23, 4, 74),
              "             Haжмитe любyю клaвишy для измeнeния дaнныx ...               ");
    const Snapshot& back = rig.Snap("back");
    // Seventeen columns from 50 reach column 66 and so cover both value cells. The refused text
    // stays in place to be corrected.
    for (int row : {8, 10}) EXPECT_EQ(back.Text(row, 50, 17), rig.Snap("typed").Text(row, 50, 17));
    EXPECT_EQ(back.Text(22, 4, 74),
              " Пeрeмeщeниe - →←↑↓.      Oчиcтить ячeйку - Space.   Koнeц ввoдa - End    ");
    EXPECT_EQ(back.Text(23, 4, 74),
              " Удaлить - Backspace. Вoзврaт к тaблицe дaнныx - ESC.  Выxoд в мeню - F10 ");
    // The cursor returns to the first cell even when the reported cell is in the stopwatch's row.
    EXPECT_EQ(UnderlinedColumns(back, 112, 13, 68), std::vector<int>{50});
    EXPECT_TRUE(UnderlinedColumns(back, 140, 13, 68).empty());
    EXPECT_EQ(rig.files.files[kName], kSaved);
    // Equal contents alone would not rule out a file rewritten with the same bytes, so the
    // openings for writing are counted too.
    EXPECT_EQ(rig.files.Calls(screen::FileStep::OpenWrite), 0);
  }
}
