// End in the measurement table: the three passes over the cells, the two messages on the
// status lines and the way back into the table.
#include <gtest/gtest.h>

#include "shared/table_messages.h"

#include <array>
#include <string>
#include <vector>

#include "measurements/measurement_table.h"
#include "measurements/measurement_validation.h"
#include "screen/cp866.h"
#include "shared/lab_session.h"
#include "tests/harness.h"
#include "texts/catalogue.h"

using shared::LabSession;
using shared::ScreenId;
using testing_support::Canvas;
using testing_support::ProgramRun;

namespace {

// The texts as the Russian catalogue has them.
const texts::Catalogue& kTexts = texts::Russian();

// Only names the expected message in this test. It hides nothing of the rule's own type, which is
// written measurements::Fault in full below.
enum class Fault { None, Input, Bad };

// The message about the cell, laid out on row 22 as the catalogue places it.
std::string Line22(Fault fault, int row, int position) {
  const texts::Text t = fault == Fault::Input ? texts::At(kTexts, kTexts.tableMessages.inputError)
                                              : texts::At(kTexts, kTexts.tableMessages.badValue);
  return texts::LaidOut(
      t, texts::Fill(t.text, {{"row", std::to_string(row)}, {"column", std::to_string(position)}}));
}

std::string Line23(Fault fault) {
  return std::string(fault == Fault::Input ? kTexts.tableMessages.inputErrorPrompt.text
                                           : kTexts.tableMessages.badValuePrompt.text);
}

std::string TextAt(const screen::Screen& s, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c) {
    // One cell can become several UTF-8 bytes, so the length counts cells, as in the expected
    // lines.
    screen::AppendUtf8(out, screen::kCp866ToUnicode[s.CharacterAt(row, c)]);
  }
  return out;
}

// A drawn table of the given texts, checked by End; `Esc` ends a message.
struct Checked {
  Canvas cv;
  LabSession session;
  // Starts as a screen that no case expects, so it cannot pass for a result.
  ScreenId next = ScreenId::Exit;

  // The session's table has six rows, so a case may not give more.
  explicit Checked(const std::vector<std::array<std::string, 2>>& rows) {
    session.rowCount = static_cast<int>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) session.cellText[r] = rows[r];
    measurements::PaintMeasurementTable(*cv.s, session);
    // The key is queued before the check because a message waits for one inside the call. With
    // valid data it is simply left unread.
    cv.Key({27, 0});
    next = measurements::ValidateMeasurements(*cv.s, session);
  }
};

}  // namespace

TEST(MeasurementValidation, FirstFaultInPassOrder) {
  struct Case {
    std::vector<std::array<std::string, 2>> rows;
    Fault fault;
    int row, position;
  } cases[] = {
      {{{"2", ".5"}}, Fault::None, 0, 0},
      {{{"2", ".5"}, {"", ".5"}, {"3", ".7"}}, Fault::Bad, 2, 1},  // an empty cell reads 0
      {{{"2", ".5"}, {".", ".5"}}, Fault::Bad, 2, 1},              // so does a lone point
      {{{"2", ".5"}, {"3", ".5"}, {"4", "0.5."}}, Fault::Input, 3, 2},
      {{{"", ".5"}, {"1.2.3", ".5"}}, Fault::Input, 2, 1},  // all form checks come first
      {{{"2", "1.5"}, {"2", ".5"}, {"2", ".5"}, {"11", ".5"}}, Fault::Bad, 4, 1},  // t first
      {{{"2", "..5"}, {"1..", ".5"}}, Fault::Input, 1, 2},
      {{{"1", ".2"}, {"10", "1"}}, Fault::None, 0, 0},  // the bounds are accepted
      {{{"0.99", ".5"}}, Fault::Bad, 1, 1},
      {{{"10.5", ".5"}}, Fault::Bad, 1, 1},
      {{{"5", "0.19"}}, Fault::Bad, 1, 2},
      {{{"5", "1.01"}}, Fault::Bad, 1, 2},
      {{{"5", ".5"}, {"5", ".5"}, {"5", ".5"}, {"5", ".5"}, {"5", ".5"}, {"5", ""}},
       Fault::Bad,
       6,
       2},
      {{{"1234567", ".5"}}, Fault::Bad, 1, 1},
  };
  // The order of the passes decides which fault is named. In the case with four rows the 1.5 in
  // row 1 is out of range too, but the 11 in row 4 is reported because times are checked before
  // distances.
  for (const Case& c : cases) {
    Checked v(c.rows);
    const std::string what =
        c.rows[0][0] + "/" + c.rows[0][1] + " rows " + std::to_string(c.rows.size());
    // Valid data leads on without a beep, and there is no message to compare.
    if (c.fault == Fault::None) {
      EXPECT_EQ(v.next, ScreenId::ShowErrorTable) << what;
      EXPECT_EQ(v.cv.backend->ToneCount(), 0) << what;
      continue;
    }
    EXPECT_EQ(v.next, ScreenId::RepaintMeasurementTable) << what;
    EXPECT_EQ(v.cv.backend->ToneCount(), 1) << what;
    EXPECT_EQ(TextAt(*v.cv.s, 22, 4, 74), Line22(c.fault, c.row, c.position)) << what;
    EXPECT_EQ(TextAt(*v.cv.s, 23, 4, 74), Line23(c.fault)) << what;
    // The check must leave the typed texts alone, since the user returns to correct them.
    for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(v.session.cellText[r], c.rows[r]);
  }
}

TEST(MeasurementValidation, ValuesAreTheTextsInSinglePrecision) {
  Checked v({{"1.", ".5"}, {"9.87654", ".723457"}, {"10", "1"}, {"1.25", "0.2"}});
  ASSERT_EQ(v.next, ScreenId::ShowErrorTable);
  // The comparison is exact, so the stored values must be the same floats as these literals. A
  // text that ends in a point, such as "1.", reads as a whole number.
  const float expected[4][2] = {{1, 0.5f}, {9.87654f, 0.723457f}, {10, 1}, {1.25f, 0.2f}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(v.session.cellValue[r][c], expected[r][c]) << r << c;
}

TEST(MeasurementValidation, RowsThatAreNotShownAreNotChecked) {
  LabSession hidden;
  Canvas cv;
  hidden.rowCount = 1;
  hidden.cellText[0] = {"3", ".3"};
  // This text would fail the form check if the row were shown, so passing proves that the row
  // count limits the check.
  hidden.cellText[1] = {"1.2.3", ""};
  EXPECT_EQ(measurements::ValidateMeasurements(*cv.s, hidden), ScreenId::ShowErrorTable);
}

TEST(MeasurementValidation, MessagesAreNumberedInTheNumberFormat) {
  // Two-digit numbers never occur in the table; the error table passes its own rows.
  Canvas cv;
  // Each message uses up one key, so one is queued before each call.
  cv.Key({'x', 0});
  shared::ShowInputError(*cv.s, 2, 1);
  EXPECT_EQ(TextAt(*cv.s, 22, 4, 74), Line22(Fault::Input, 2, 1));
  cv.Key({'x', 0});
  shared::ShowBadValue(*cv.s, 1, 2);
  EXPECT_EQ(TextAt(*cv.s, 22, 4, 74), Line22(Fault::Bad, 1, 2));
  // Compare the single tone expected above, where the same kind of message is reached through
  // ValidateMeasurements.
  EXPECT_EQ(cv.backend->ToneCount(), 0);  // the beep belongs to the caller
}

TEST(MeasurementValidation, AfterAMessageTheTableComesBackAsItWas) {
  ProgramRun run;
  run.Run(
      "Down\nDown\nEnter\nIns\ntype 2\nRight\ntype .5\nDown\ntype 1..\nEnd\nsnap message\n"
      "idle 60000\nsnap still\ntype 7\nsnap back\n");
  const auto& message = run.Snap("message");
  EXPECT_EQ(message.Text(22, 4, 74), Line22(Fault::Input, 2, 2));
  EXPECT_EQ(message.Text(23, 4, 74), Line23(Fault::Input));
  EXPECT_EQ(run.Snap("still").cells, message.cells);  // no saver while the message waits
  EXPECT_EQ(run.Tones(), 1);

  const auto& back = run.Snap("back");
  EXPECT_EQ(back.Text(22, 4, 74), kTexts.table.moveHelp.text);
  EXPECT_EQ(back.Text(23, 4, 74), kTexts.table.editHelp.text);
  EXPECT_EQ(back.Text(8, 39, 7), "2      ");  // the 7 only ended the message
  EXPECT_EQ(back.Text(8, 47, 7), ".5     ");
  EXPECT_EQ(back.Text(10, 47, 7), "1..    ");
  for (int x = 304; x <= 311; ++x) EXPECT_EQ(back.Pixel(x, 112), 8);  // row 1's t cell
  EXPECT_EQ(run.session->rowCount, 2);
}

TEST(MeasurementValidation, ReopenedTableReadsANewRowAsEmpty) {
  ProgramRun run;
  // Row 2 holds the valid 3 and .6 before F10. If they survived the reopening, the row added by
  // Ins would pass the check and no message would appear.
  run.Run(
      "Down\nDown\nEnter\ntype 2\nRight\ntype .5\nIns\nDown\nLeft\ntype 3\nRight\ntype .6\nF10\n"
      "Down\nDown\nEnter\nIns\nEnd\nsnap message\n");
  EXPECT_EQ(run.Snap("message").Text(22, 4, 74), Line22(Fault::Bad, 2, 1));
  // An empty cell reads as 0, below the lowest accepted time, which is why the message names
  // position 1.
  EXPECT_EQ(run.session->cellValue[1][0], 0.0f);
}

namespace {

// The rule alone, without a screen: which cell comes first and what is wrong with it.
TEST(MeasurementValidation, FirstFaultNamesTheCellTheMessageNames) {
  using Kind = measurements::Fault::Kind;
  struct Case {
    std::vector<std::array<std::string, 2>> rows;
    std::optional<measurements::Fault> fault;
  };
  // Several cases hold two faults to fix the order. The 0 in row 1 is out of range, yet the
  // malformed 1..2 in row 2 is named; the distance 5 in row 1 gives way to the time 11 in row 2,
  // and is named itself once the times are in range.
  const Case cases[] = {
      {{{"2.5", ".8"}}, std::nullopt},
      {{{"2.5", ".8"}, {"1", "1"}, {"10", ".2"}}, std::nullopt},
      // A text's form before any range, even of an earlier row.
      {{{"0", ".8"}, {"2", "1..2"}}, measurements::Fault{Kind::InputError, 2, 2}},
      {{{"1 .2", "5"}}, measurements::Fault{Kind::InputError, 1, 1}},
      // Every time before any distance.
      {{{"2", "5"}, {"11", ".5"}}, measurements::Fault{Kind::BadValue, 2, 1}},
      {{{"2", "5"}, {"3", ".5"}}, measurements::Fault{Kind::BadValue, 1, 2}},
      {{{"2", ".19"}}, measurements::Fault{Kind::BadValue, 1, 2}},
  };
  // Only the row count and the texts are filled in; the rule needs no painted table and no queued
  // key.
  for (const Case& c : cases) {
    LabSession session;
    session.rowCount = static_cast<int>(c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r) session.cellText[r] = c.rows[r];
    EXPECT_EQ(measurements::FirstFault(session), c.fault) << c.rows[0][0] << "/" << c.rows[0][1];
  }
}

}  // namespace
