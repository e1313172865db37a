// The settings file ZAVELIN.DAT: its exact bytes, reading it back, and every way its use can
// fail, with the old file left as it was.
#include <unistd.h>

#include <array>
#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "errors/error_settings.h"
#include "screen/backends/files/posix_file_system.h"
#include "screen/cp866.h"
#include "shared/screen_id.h"
#include "tests/editor_rig.h"
#include "tools/stress/stress.h"

using screen::FileStep;
using shared::ScreenId;
using testing_support::Rig;
namespace fs = screen::file_status;

namespace {

// Checks the settings file from two sides: direct calls that save, load and parse, and scripted
// runs of the error table screen through Rig. In a run the stored bytes become items, then the
// session's errorText, which the keys edit; End turns the texts into errorValue and writes them
// back to the file. Most tests keep the files in the Rig's memory, where a chosen step can be made
// to fail, while SettingsOnDisk uses a real folder. File bytes, keys and planned failures must be
// in place before Road starts, because entering the table already loads the file.
const char* const kName = "ZAVELIN.DAT";
const char* const kTemporary = "ZAVELIN.DAT.new";

// A file with no value lines is just the header, so tests that build odd files by hand get the
// real header, line end included, without spelling it out again.
std::string HeaderLine() {
  return testing_support::SettingsFileBytes("");
}

std::string FileOf(const std::string& valueLines) {
  return testing_support::SettingsFileBytes(valueLines);
}

// The form the program itself writes: a blank on each side of a number, no zero before the point,
// CR LF at each end. Tests compare whole files with it, so a single changed blank matters.
const std::string kSaved = FileOf(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n");

// The order a, b, c, d is also the order of the value lines in the file: both ruler values first,
// then both stopwatch values.
void SetErrors(shared::LabSession& session, float a, float b, float c, float d) {
  session.errorValue = {{{a, b}, {c, d}}};
}

}  // namespace

TEST(SettingsFileWriter, WritesTheHeaderAndFourNumberLinesExactly) {
  struct Case {
    float values[4];
    const char* lines;
  } cases[] = {
      {{0.001f, 0.0005f, 0.01f, 0.2f}, " .001 \r\n .0005 \r\n .01 \r\n .2 \r\n"},
      {{0, 0, 0, 0}, " 0 \r\n 0 \r\n 0 \r\n 0 \r\n"},
      {{0.5f, 0.05f, 1, 12}, " .5 \r\n .05 \r\n 1 \r\n 12 \r\n"},
      {{FLT_MAX, 0, 0, 0}, " 3.402823E+38 \r\n 0 \r\n 0 \r\n 0 \r\n"},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Starting from other contents shows that a save replaces the file as a whole; an append or a
    // partial overwrite would leave some of the old text in the comparison below.
    rig.files.files[kName] = "old contents";
    SetErrors(rig.session, c.values[0], c.values[1], c.values[2], c.values[3]);
    const errors::FileOutcome outcome = errors::SaveErrorSettings(rig.session, rig.settings);
    EXPECT_TRUE(outcome.Ok()) << outcome.status;
    EXPECT_EQ(rig.files.files[kName], FileOf(c.lines));
    // Nothing may stay behind under the temporary name once the save has succeeded.
    EXPECT_EQ(rig.files.files.count(kTemporary), 0u);
  }
}

TEST(SettingsFileReader, ReadsBackWhatTheWriterWroteIntoTheFourCells) {
  Rig rig;
  SetErrors(rig.session, 0.001f, 0.0005f, 0.01f, 0.2f);
  ASSERT_TRUE(errors::SaveErrorSettings(rig.session, rig.settings).Ok());
  ASSERT_EQ(rig.files.files[kName], kSaved);
  // Zeroed so that the check after the load can tell whether loading touches the numbers. Without
  // this the saved 0.001 would still be there and prove nothing.
  rig.session.errorValue = {};
  ASSERT_TRUE(errors::LoadErrorSettings(rig.s, rig.session, rig.settings).Ok());
  const auto& t = rig.session.errorText;
  EXPECT_EQ(t[0][0], ".001");
  EXPECT_EQ(t[0][1], ".0005");
  EXPECT_EQ(t[1][0], ".01");
  EXPECT_EQ(t[1][1], ".2");
  // Loading changes the texts only.
  EXPECT_EQ(rig.session.errorValue[0][0], 0.0f);
  const auto shot = rig.Now();
  // Each expected text is one blank longer than its value, so a stray character printed right
  // after the value would be noticed.
  EXPECT_EQ(shot.Text(8, 50, 5), ".001 ");
  EXPECT_EQ(shot.Text(8, 60, 6), ".0005 ");
  EXPECT_EQ(shot.Text(10, 50, 4), ".01 ");
  EXPECT_EQ(shot.Text(10, 60, 3), ".2 ");
}

TEST(SettingsFileReader, TakesItemsNotLines) {
  const std::string header = HeaderLine();
  // The first item is taken as the header and the next four fill the cells, wherever the line ends
  // fall. With "REM a, b" the header is only "REM a", so "b" is meant for the first cell, fails as
  // a number, and .2 is never reached.
  struct Case {
    const char* what;
    std::string file;
    std::string texts[4];
    // The count goes by items, the header being 1, and equals the line in the file only when each
    // line holds one item. In "1.,5" followed by "2,e" the letter is the fifth item, so 5 is
    // expected although it stands on the third line. 0 means that no item was bad.
    int badLine = 0;  // the first line whose item is not a number
  } cases[] = {
      {"two values on one line",
       header + " .001, .0005 \r\n .01 \r\n .2 \r\n",
       {".001", ".0005", ".01", ".2"}},
      {"a comma in the header shifts the items: its rest is no number",
       "REM a, b \r\n .001 \r\n .0005 \r\n .01 \r\n .2 \r\n",
       {"", ".001", ".0005", ".01"},
       2},
      {"extra items", kSaved + " 7 \r\n 8 \r\n", {".001", ".0005", ".01", ".2"}},
      {"a text that is no number leaves its cell empty",
       header + " abc \r\n .0005 \r\n .01 \r\n .2 \r\n",
       {"", ".0005", ".01", ".2"},
       2},
      {"an empty line", header + "\r\n .0005 \r\n .01 \r\n .2 \r\n", {"", ".0005", ".01", ".2"}},
      {"an overlong item",
       header + std::string(1000, '7') + "\r\n 1 \r\n 2 \r\n 3 \r\n",
       {std::string(255, '7'), "1", "2", "3"}},
      {"decimal commas",
       header + "0,001\r\n0,0005\r\n 0,01 \r\n0,2\r\n",
       {"0.001", "0.0005", "0.01", "0.2"}},
      {"a decimal comma and a separating comma on one line",
       header + "1,5,2,25\r\n 3 \r\n 4 \r\n 5 \r\n",
       {"", "3", "4", "5"},
       2},
      {"a comma with a blank on a side separates",
       header + " .5 , .25\r\n1 ,5\r\n",
       {".5", ".25", "1", "5"}},
      {"a comma after a point or before a letter separates",
       header + "1.,5\r\n2,e\r\n",
       {"1.", "5", "2", ""},
       5},
      {"tabs around values",
       header + "\t.001\t\r\n .0005\t \r\n\t\t.01\r\n.2\t\t\r\n",
       {".001", ".0005", ".01", ".2"}},
      {"the header keeps its commas as separators",
       "REM 1,5\r\n .001 \r\n .0005 \r\n .01 \r\n",
       {"5", ".001", ".0005", ".01"}},
  };
  // A comma between two digits is a decimal comma, except in the header, where it separates. So
  // "0,001" becomes 0.001, while "1,5,2,25" stays a single item that is no number, and the 3 on
  // the next line goes to the second cell. An item of 1000 digits is cut to 255 and the rest is
  // dropped, not passed on to the next cell.
  for (const Case& c : cases) {
    Rig rig;
    rig.files.files[kName] = c.file;
    const errors::FileOutcome loaded = errors::LoadErrorSettings(rig.s, rig.session, rig.settings);
    // Even a file with a bad item loads with status kOk; badLine alone reports the damage, so a
    // caller has to look at both.
    EXPECT_EQ(loaded.status, fs::kOk) << c.what;
    EXPECT_EQ(loaded.badLine, c.badLine) << c.what;
    // Item i belongs to row i / 2 and column i % 2: item 2, the third value, is the first
    // stopwatch cell [1][0].
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(rig.session.errorText[i / 2][i % 2], c.texts[i]) << c.what << ", item " << i;
    }
    // Loading must not tidy up the file, however oddly it is written.
    EXPECT_EQ(rig.files.files[kName], c.file) << c.what;
  }
}

// The rule alone, on the items as read: a value goes to its cell, anything else leaves the cell
// empty and names its line (the header is line 1), and a short file leaves the rest empty.
TEST(SettingsFileReader, ParseSettingsPutsValuesInCellsAndNamesTheFirstBadLine) {
  struct Case {
    std::vector<std::string> items;
    std::array<std::array<std::string, 2>, 2> texts;
    int badLine;
  };
  const Case cases[] = {
      {{".001", ".0005", ".01", ".2"}, {{{".001", ".0005"}, {".01", ".2"}}}, 0},
      {{"1", "x", "2", "-3"}, {{{"1", ""}, {"2", ""}}}, 3},
      {{"", "1e-3"}, {{{"", "1e-3"}, {"", ""}}}, 0},
      {{}, {}, 0},
  };
  for (const Case& c : cases) {
    const errors::ParsedSettings parsed = errors::ParseSettings(c.items);
    EXPECT_EQ(parsed.texts, c.texts) << c.items.size();
    EXPECT_EQ(parsed.badLine, c.badLine) << c.items.size();
  }
}

// A file whose bytes are not what the program writes for its values is copied aside before the
// first save replaces it; a file the program wrote is replaced without a copy.
TEST(SettingsFileReader, KeepsAnyFileThatTheProgramDidNotWriteAsABackup) {
  const std::string header = HeaderLine();
  // What decides is the bytes, not the values: most of these files load to the same four numbers
  // as kSaved and still have to be copied, because a save would lose their comment, header or
  // spelling.
  struct Case {
    const char* what;
    std::string file;
    bool copied;
  } cases[] = {
      {"the program's own file", kSaved, false},
      {"the program's own file of zeros", FileOf(" 0 \r\n 0 \r\n 0 \r\n 0 \r\n"), false},
      {"a comment after the values", kSaved + "REM поверено\r\n", true},
      {"an empty line after the values", kSaved + "\r\n", true},
      {"decimal commas", FileOf("0,001\r\n0,0005\r\n0,01\r\n0,2\r\n"), true},
      {"another header", "REM мой файл\r\n .001 \r\n .0005 \r\n .01 \r\n .2 \r\n", true},
      {"LF line ends", header.substr(0, header.size() - 2) + "\n .001 \n .0005 \n .01 \n .2 \n",
       true},
      {"values written another way", FileOf(" 0.001 \r\n .0005 \r\n .01 \r\n .2 \r\n"), true},
      {"values without their blanks", FileOf(".001\r\n.0005\r\n.01\r\n.2\r\n"), true},
      {"two values on one line", header + " .001, .0005 \r\n .01 \r\n .2 \r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.files.files[kName] = c.file;
    // End is pressed with nothing edited, so any difference in the file afterwards comes from the
    // save writing the values its own way.
    rig.Keys("End\n");
    rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowResults});
    EXPECT_EQ(rig.backend.ToneCount(), 0);  // no message on the way
    // The values are the same in every file but the one of zeros.
    EXPECT_EQ(rig.files.files[kName], c.copied || c.file == kSaved ? kSaved : c.file);
    EXPECT_EQ(rig.files.files.count("ZAVELIN.DAT.bak"), c.copied ? 1u : 0u);
    if (c.copied) {
      EXPECT_EQ(rig.files.files["ZAVELIN.DAT.bak"], c.file);
    }
  }
}

// The load keeps 255 of the 300 digits, and a print from column 50 has room for 31 of them, up to
// column 80. The second value then overwrites column 60, which leaves sevens in columns 50 to 59
// and 61 to 80.
TEST(SettingsFileReader, PrintsAnOverlongItemOnlyUpToTheLastColumn) {
  Rig rig;
  rig.files.files[kName] = HeaderLine() + std::string(300, '7') + "\r\n 1 \r\n 2 \r\n 3 \r\n";
  ASSERT_TRUE(errors::LoadErrorSettings(rig.s, rig.session, rig.settings).Ok());
  const auto shot = rig.Now();
  EXPECT_EQ(shot.Text(8, 50, 10), "7777777777");
  EXPECT_EQ(shot.Text(8, 60, 1), "1");  // the second item is printed over it
  EXPECT_EQ(shot.Text(8, 61, 20), std::string(20, '7'));
  EXPECT_EQ(shot.Row(9), "");  // nothing wrapped onto the next row
}

TEST(SettingsFileFailure, FirstRunWithoutTheFileShowsTheMessageThenAnEmptyTable) {
  Rig rig;
  // Texts from before must not survive a failed load, or the table would show nines that no file
  // contains.
  rig.session.errorText = {{{"9", "9"}, {"9", "9"}}};  // texts of an earlier visit
  // Down only dismisses the message and is not passed on to the table; that is why the cursor is
  // expected in the first cell further down and not in the stopwatch row.
  rig.Keys("snap message\nDown\nsnap table\nEnd\n");
  const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowResults});
  // RepaintErrorTable appears in the road because a message was shown at the load; after a load
  // without trouble the road goes straight from ShowErrorTable to the next screen.
  EXPECT_EQ(road, (std::vector<ScreenId>{ScreenId::ShowErrorTable, ScreenId::RepaintErrorTable,
                                         ScreenId::ShowResults}));
  EXPECT_EQ(rig.backend.ToneCount(), 1);

  const auto& message = rig.Snap("message");
  // The Russian words here are spelled partly with Latin letters of the same shape. The comparison
  // is by character, so the text has to be copied and not typed anew.
  EXPECT_EQ(message.Text(22, 5, 71),
            "            Oшибкa ввoдa. Heвeрнoe имя фaйлa пoгрeшнocтeй.             ");
  EXPECT_EQ(message.Text(23, 5, 70),
            "            Haжмитe любую клaвишу для измeнeния дaнныx ...            ");
  EXPECT_EQ(message.Text(8, 50, 7), "       ");
  EXPECT_EQ(message.Pixel(380, 20), 0);  // no title panel yet

  const auto& table = rig.Snap("table");
  EXPECT_EQ(table.Text(22, 5, 14), "Пeрeмeщeниe - ");
  EXPECT_EQ(table.Text(23, 5, 72),
            "Удaлить - Backspace. Вoзврaт к тaблицe дaнныx - ESC.  Выxoд в мeню - F10");
  EXPECT_EQ(table.Text(23, 77, 4), "    ");
  for (int row : {8, 10}) {
    EXPECT_EQ(table.Text(row, 50, 7), "       ");
    EXPECT_EQ(table.Text(row, 60, 7), "       ");
  }
  // The cursor is a line of colour 8 under column 50 of row 8: columns are 8 pixels wide, so x
  // runs from 8 * 50 - 8 = 392 to 399, and y is 14 * 8 = 112.
  for (int x = 392; x <= 399; ++x) EXPECT_EQ(table.Pixel(x, 112), 8) << x;  // first cell
  // Empty cells are accepted as zero, so a first run ended with End leaves a complete file of four
  // zeros.
  EXPECT_EQ(rig.files.files[kName], FileOf(" 0 \r\n 0 \r\n 0 \r\n 0 \r\n"));
}

// A damaged file never ends the program: the message names the file and what is wrong, the
// table shows what could be read, End writes a complete file and the old bytes are kept aside.
TEST(SettingsFileFailure, ADamagedFileIsReportedThenEditedAndKeptAsABackup) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
    std::array<const char*, 4> cells;  // ruler 1, 2, stopwatch 1, 2 as the table shows them
  } cases[] = {
      {"four items",
       FileOf(" .001 \r\n .0005 \r\n .01 \r\n"),
       "в нем меньше пяти значений",
       {".001", ".0005", ".01", ""}},
      {"two items",
       FileOf(" .001 \r\n .0005 \r\n"),
       "в нем меньше пяти значений",
       {".001", ".0005", "", ""}},
      {"only a header", HeaderLine(), "в нем меньше пяти значений", {"", "", "", ""}},
      {"nan",
       FileOf(" .001 \r\n nan \r\n .01 \r\n .2 \r\n"),
       "в строке 3 не число",
       {".001", "", ".01", ".2"}},
      {"inf",
       FileOf(" inf \r\n .0005 \r\n .01 \r\n .2 \r\n"),
       "в строке 2 не число",
       {"", ".0005", ".01", ".2"}},
      {"negative",
       FileOf(" .001 \r\n .0005 \r\n -60 \r\n .2 \r\n"),
       "в строке 4 не число",
       {".001", ".0005", "", ".2"}},
      {"letters",
       FileOf(" .001 \r\n .0005 \r\n .01 \r\n abc \r\n"),
       "в строке 5 не число",
       {".001", ".0005", ".01", ""}},
      {"two points",
       FileOf(" 1.2.3 \r\n .0005 \r\n .01 \r\n .2 \r\n"),
       "в строке 2 не число",
       {"", ".0005", ".01", ".2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.files.files[kName] = c.bytes;
    // Space closes the message without emptying a cell. The 7 then replaces just the first
    // character of the first cell, so .001 becomes 7001, while an empty cell becomes 7.
    rig.Keys("snap message\nSpace\nsnap table\ntype 7\nEnd\n");
    const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowResults});
    EXPECT_EQ(road, (std::vector<ScreenId>{ScreenId::ShowErrorTable, ScreenId::RepaintErrorTable,
                                           ScreenId::ShowResults}));
    EXPECT_EQ(rig.backend.ToneCount(), 1);
    const auto& message = rig.Snap("message");
    EXPECT_NE(message.Row(22).find("Ошибка в файле ZAVELIN.DAT: " + std::string(c.reason) + "."),
              std::string::npos)
        << message.Row(22);
    EXPECT_NE(message.Row(23).find("ZAVELIN.DAT.bak"), std::string::npos) << message.Row(23);
    const auto& table = rig.Snap("table");
    EXPECT_EQ(table.Text(22, 5, 14), "Пeрeмeщeниe - ");
    EXPECT_EQ(table.Text(22, 74, 6), "      ");  // nothing of the longer message is left
    for (int i = 0; i < 4; ++i) {
      const std::string shown = c.cells[i];
      // The four cells stand at rows 8 and 10 and columns 50 and 60; i = 3 gives row 10, column
      // 60. Padding to six characters also checks that the rest of the cell is blank.
      EXPECT_EQ(table.Text(8 + 2 * (i / 2), 50 + 10 * (i % 2), 6),
                shown + std::string(6 - shown.size(), ' '))
          << i;
    }
    // The 7 went into the first cell over what it showed; the others were saved as shown.
    EXPECT_EQ(rig.files.files[kName].substr(0, HeaderLine().size()), HeaderLine());
    std::string why;
    // Cells left empty by the damage are written as zeros, so the check is for a complete, well
    // formed file and not for one fixed text.
    EXPECT_TRUE(stress::WellFormedSettings(rig.files.files[kName], why)) << why;
    EXPECT_EQ(rig.files.files["ZAVELIN.DAT.bak"], c.bytes);
  }
}

TEST(SettingsFileFailure, AFileThatCannotBeReadIsReportedWithoutABackupPromise) {
  Rig rig;
  rig.files.files[kName] = kSaved;
  // The failure hits the first read of the load, so the file is there but its contents are not
  // available. The script leaves with Esc, so no save follows.
  rig.files.FailAt(FileStep::Read, 1, fs::kDeviceIo);
  rig.Keys("snap message\nSpace\nEsc\n");
  const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable});
  EXPECT_EQ(road, (std::vector<ScreenId>{ScreenId::ShowErrorTable, ScreenId::RepaintErrorTable,
                                         ScreenId::ShowMeasurementTable}));
  const auto& message = rig.Snap("message");
  EXPECT_NE(message.Row(22).find("Ошибка в файле ZAVELIN.DAT: ошибка чтения с диска."),
            std::string::npos)
      << message.Row(22);
  EXPECT_EQ(message.Row(23).find("bak"), std::string::npos) << message.Row(23);
  EXPECT_EQ(rig.files.files[kName], kSaved);
}

TEST(SettingsFileFailure, AMessageLeftWaitingEndsTheRunNormally) {
  Rig rig;
  // The header and one value are too few, so the load ends in a message. No keys are scripted and
  // Road gets no screen to stop at, so the run finishes while the message still waits for a key.
  rig.files.files[kName] = FileOf(" 1 \r\n");
  rig.Road(ScreenId::ShowErrorTable, {});
  EXPECT_TRUE(rig.ended);
  EXPECT_EQ(rig.endStatus, 0);
}

// A failed save never ends the program: a message, a key, then the results of the values the
// pupil accepted; the old file stays as it was.
TEST(SettingsFileFailure, ASaveThatFailsAtAnyStepIsReportedAndTheResultsFollow) {
  // Each row breaks one step of the save. Failing the third write instead of the first covers a
  // new copy that is already partly written, and failing the rename covers one that is complete
  // but not yet in place. Two statuses may share one text, as kNotFound and kFolderMissing do.
  struct Case {
    FileStep step;
    int nth;  // counted from the entry of the table, whose load closes the file once
    screen::FileStatus status;
    const char* reason;
  } cases[] = {
      {FileStep::OpenWrite, 1, fs::kPermission, "нет прав на запись в папку"},
      {FileStep::OpenWrite, 1, fs::kWriteProtected, "файл защищен от записи"},
      {FileStep::OpenWrite, 1, fs::kNotFound, "папка не найдена"},
      {FileStep::OpenWrite, 1, fs::kFolderMissing, "папка не найдена"},
      {FileStep::OpenWrite, 1, fs::kLinkLoop, "ссылки на него замкнуты в круг"},
      {FileStep::Write, 1, fs::kDiskFull, "диск переполнен"},
      {FileStep::Write, 3, fs::kDiskFull, "диск переполнен"},
      {FileStep::Flush, 1, fs::kDeviceIo, "ошибка записи на диск"},
      {FileStep::Close, 2, fs::kDeviceIo, "ошибка записи на диск"},
      {FileStep::Rename, 1, fs::kPathAccess, "на его месте папка или устройство"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Rig rig;
    rig.files.files[kName] = kSaved;
    rig.files.FailAt(c.step, c.nth, c.status);
    // Typing 5 over the point of .001 makes the text 5001, a value that cannot be mistaken for the
    // one in the old file.
    rig.Keys("type 5\nEnd\nsnap report\nSpace\nsnap results\nF10\n");
    const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMainMenu});
    EXPECT_EQ(road, (std::vector<ScreenId>{ScreenId::ShowErrorTable, ScreenId::ShowResults,
                                           ScreenId::ShowMainMenu}));
    EXPECT_EQ(rig.backend.ToneCount(), 1);
    EXPECT_EQ(rig.files.files[kName], kSaved);
    // The old file is the only one left: the unfinished new copy has been removed, and no backup
    // was made because the program wrote kSaved itself.
    EXPECT_EQ(rig.files.files.size(), 1u);
    const auto& report = rig.Snap("report");
    EXPECT_NE(report.Row(22).find("Файл ZAVELIN.DAT не записан: " + std::string(c.reason) + "."),
              std::string::npos)
        << report.Row(22);
    EXPECT_NE(report.Row(23).find("Старый файл не изменен."), std::string::npos) << report.Row(23);
    EXPECT_EQ(report.Row(22).find("Heвeрнoe имя"), std::string::npos);
    // The results use the accepted values: 5001 m of ruler error.
    EXPECT_EQ(rig.session.errorValue[0][0], 5001.0f);
    EXPECT_NE(rig.Snap("results").Row(13).find("±"), std::string::npos);
  }
}

// Without an old file the message does not promise one, and the accepted values stand in for
// the file that could not be written when the table is opened again.
TEST(SettingsFileFailure, AcceptedValuesHoldForTheRunWhenTheFileCannotBeWritten) {
  Rig rig;
  rig.files.FailAt(FileStep::OpenWrite, 1, fs::kPermission);
  // The table is visited twice. The first visit starts with the missing file message, takes 1 and
  // .5 and fails to save; Esc on the results leads back to the table, where the load finds no file
  // again.
  rig.Keys(
      "snap first\nSpace\ntype 1\nRight\ntype .5\nEnd\nsnap report\nSpace\nEsc\n"
      "snap again\nSpace\nsnap table\nEsc\n");
  const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable});
  EXPECT_EQ(road,
            (std::vector<ScreenId>{ScreenId::ShowErrorTable, ScreenId::RepaintErrorTable,
                                   ScreenId::ShowResults, ScreenId::ShowErrorTable,
                                   ScreenId::RepaintErrorTable, ScreenId::ShowMeasurementTable}));
  const auto& report = rig.Snap("report");
  EXPECT_NE(report.Row(22).find("Файл ZAVELIN.DAT не записан: нет прав на запись в папку."),
            std::string::npos)
      << report.Row(22);
  EXPECT_EQ(report.Row(23).find("Старый файл"), std::string::npos) << report.Row(23);
  // The accepted values do not hide the missing file: the same message comes up again before the
  // table shows them.
  EXPECT_EQ(rig.Snap("again").Text(22, 5, 71),
            "            Oшибкa ввoдa. Heвeрнoe имя фaйлa пoгрeшнocтeй.             ");
  const auto& table = rig.Snap("table");
  EXPECT_EQ(table.Text(8, 50, 7), "1      ");
  EXPECT_EQ(table.Text(8, 60, 7), ".5     ");
  EXPECT_EQ(rig.session.errorValue[0][1], 0.5f);
  EXPECT_EQ(rig.files.files.count(kName), 0u);
}

// A damaged file is copied aside before it is replaced; if that copy cannot be made the file
// is not replaced at all, and the message says why the copy failed.
TEST(SettingsFileFailure, ABackupThatCannotBeWrittenLeavesTheDamagedFile) {
  const std::string shortFile = FileOf(" .001 \r\n");
  // The file is too short to be the program's own, so a save has to copy it first and the first
  // open for writing is that of the copy. The same kDeviceIo gives different texts for Write and
  // Read, since the message tells a failure to write the copy from a failure to read the old file.
  struct Case {
    FileStep step;
    screen::FileStatus status;
    const char* reason;
  } cases[] = {
      {FileStep::OpenWrite, fs::kDiskFull, "диск переполнен"},
      {FileStep::OpenWrite, fs::kNotRegular, "ZAVELIN.DAT.bak - папка или устройство"},
      {FileStep::OpenWrite, fs::kPermission, "нет прав на запись в папку"},
      {FileStep::Write, fs::kDeviceIo, "не удалось сделать копию старого файла"},
      {FileStep::Read, fs::kDeviceIo, "ошибка чтения старого файла с диска"},
      {FileStep::OpenRead, fs::kPermission, "нет прав на чтение старого файла"},
      {FileStep::OpenRead, fs::kLinkLoop, "ссылки на него замкнуты в круг"},
      {FileStep::OpenRead, fs::kForeignLink, "ссылка принадлежит другому пользователю"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Rig rig;
    rig.files.files[kName] = shortFile;
    rig.Keys("Space\nEnd\nsnap report\nSpace\nF10\n");
    // Counted from the entry of the table: the load opens the file once and reads it twice.
    rig.files.FailAt(c.step,
                     c.step == FileStep::OpenRead ? 2
                     : c.step == FileStep::Read   ? 3
                                                  : 1,
                     c.status);
    rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMainMenu});
    const std::string row = rig.Snap("report").Row(22);
    EXPECT_NE(row.find(std::string("не записан: ") + c.reason + "."), std::string::npos) << row;
    EXPECT_NE(rig.Snap("report").Row(23).find("Старый файл не изменен."), std::string::npos);
    EXPECT_EQ(rig.files.files[kName], shortFile);
    // A copy that was begun and then failed must not stay under the backup name, where it could
    // pass for the full old file.
    EXPECT_EQ(rig.files.files.count("ZAVELIN.DAT.bak"), 0u);
  }
}

TEST(SettingsValue, OnlyEmptyOrNonNegativeDecimalNumbersAreValues) {
  // The empty text is a value because an empty cell is allowed and later counts as zero. A point
  // may come first or last, but at least one digit is needed.
  for (const char* good : {"", "0", ".001", "1.", "12.5", "1E-03", "3.402823E+38", "0007"}) {
    EXPECT_TRUE(errors::IsSettingsValue(good)) << good;
  }
  // The check is strict because the reader has already done its part: it strips blanks around an
  // item and turns a decimal comma into a point, so " 1" and "1,5" are refused here although a
  // file may contain them. 1E999 is refused for its size, while 1E+99, too large for a float as
  // well, is accepted and limited later.
  for (const char* bad : {".", "-1", "+1", "nan", "inf", "1.2.3", "1,5", "1e", "1e+", " 1", "1 ",
                          "abc", "1E999", "5a"}) {
    EXPECT_FALSE(errors::IsSettingsValue(bad)) << bad;
  }
}

TEST(SettingsFileFailure, ANumberTooLargeForAFloatIsKeptAsTheLargestFiniteValue) {
  Rig rig;
  rig.files.files[kName] = FileOf(" 1E+99 \r\n .0005 \r\n .01 \r\n .2 \r\n");
  rig.Keys("End\n");
  rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowResults});
  // The limit is applied when End converts the text, so neither the session nor the file ever
  // receives an infinity, which the next load would refuse as no number.
  EXPECT_EQ(rig.session.errorValue[0][0], FLT_MAX);
  EXPECT_EQ(rig.files.files[kName], FileOf(" 3.402823E+38 \r\n .0005 \r\n .01 \r\n .2 \r\n"));
}

// On a real disk: a save that cannot create its new copy leaves the old file untouched.
class SettingsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal. Each test gets its own folder.
    char pattern[] = "/tmp/incline-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the test begins. Binary mode keeps the bytes as they are.
    std::ofstream(dir_ / kName, std::ios::binary) << kSaved;
  }
  void TearDown() override {
    // One test takes away the right to write in the folder; it has to be given back first, or the
    // files inside could not be removed.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  std::string OnDisk() const {
    // A file that cannot be opened gives an empty string, so comparing with the expected bytes
    // also fails when the file is gone.
    std::ifstream in(dir_ / kName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every call starts with a new session and store and loads nothing first, so the outcome depends
  // only on the folder and the fixed values 1 to 4.
  errors::FileOutcome Save() {
    screen::PosixFileSystem files(dir_.string());
    shared::SettingsStore settings(files);
    shared::LabSession session;
    SetErrors(session, 1, 2, 3, 4);
    return errors::SaveErrorSettings(session, settings);
  }
  std::filesystem::path dir_;
};

TEST_F(SettingsOnDisk, AForeignThingUnderAFixedCopyNameNeitherBlocksNorIsTouched) {
  // New copies get unique names, so a directory where a fixed name would be is no obstacle.
  std::filesystem::create_directory(dir_ / kTemporary);
  const errors::FileOutcome outcome = Save();
  EXPECT_TRUE(outcome.Ok()) << outcome.status;
  EXPECT_EQ(OnDisk(), FileOf(" 1 \r\n 2 \r\n 3 \r\n 4 \r\n"));
  // The save must neither remove the directory nor put a file in its place.
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / kTemporary));
}

TEST_F(SettingsOnDisk, ADirectoryThatCannotBeWrittenKeepsTheOldFile) {
  // The superuser may write whatever the permission bits say, so the save would succeed and the
  // test would fail for no reason.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  // Read and execute rights still allow the old file to be opened, which the final comparison
  // needs; only creating or renaming entries is forbidden.
  std::filesystem::permissions(
      dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const errors::FileOutcome outcome = Save();
  EXPECT_EQ(outcome.status, fs::kPermission);
  EXPECT_EQ(OnDisk(), kSaved);
}

TEST_F(SettingsOnDisk, ASuccessfulSaveReplacesTheFile) {
  EXPECT_TRUE(Save().Ok());
  EXPECT_EQ(OnDisk(), FileOf(" 1 \r\n 2 \r\n 3 \r\n 4 \r\n"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / kTemporary));
}

// Every message of a failed load or save fits the status panel's 74 cells whole, so no reason is
// cut short.
TEST(SettingsMessages, EveryReasonFitsTheStatusLines) {
  // The range runs over plain numbers and not just the named statuses, so codes without a text of
  // their own are measured too.
  for (screen::FileStatus status = 0; status <= 90; ++status) {
    for (int kind = 0; kind < 3; ++kind) {
      errors::FileOutcome failure;
      failure.status = status;
      // Status 0 with a bad line stands for a file that was read but holds a wrong item; other
      // statuses are failures of the file itself and carry no line.
      failure.badLine = status == 0 ? 5 : 0;
      // Kind 0 is a failure outside the backup, 1 one while reading the old file for it, and 2 one
      // while writing the copy.
      failure.backup = kind > 0;
      failure.backupWriting = kind == 2;
      for (const auto& message :
           {errors::LoadFailureMessage(failure), errors::SaveFailureMessage(failure, true),
            errors::SaveFailureMessage(failure, false)}) {
        // The length is taken after conversion to CP866, where a character is one byte and so one
        // cell. In the source strings a Cyrillic letter takes two bytes, and size() would count it
        // twice.
        EXPECT_LE(screen::ToCp866(message.first).size(), 74u) << message.first;
        EXPECT_LE(screen::ToCp866(message.second).size(), 74u) << message.second;
      }
    }
  }
}
