// Long random key sequences in the measurement table: whatever the keys, every shown row's
// texts are exactly what its cells show, the characters the editor keeps for each cell are the
// ones the screen shows there, the table has 1 to 6 rows and one underline marks the typing
// position.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "measurements/measurement_keys.h"
#include "measurements/measurement_table.h"
#include "saver/idle_saver.h"
#include "shared/lab_session.h"
#include "tests/editor_rig.h"
#include "tests/harness.h"
#include "texts/catalogue.h"

using shared::LabSession;
using shared::ScreenId;
using testing_support::Canvas;
using testing_support::ProgramRun;

namespace {

const std::string_view kTitle = texts::Russian().table.title.text;
const std::string_view kEditKeysHelp = texts::Russian().table.editHelp.text;

using CellFn = std::function<int(int, int)>;
using PixelFn = std::function<int(int, int)>;

// The invariant of the table, read off its cells and pixels.
::testing::AssertionResult Consistent(const CellFn& cell, const PixelFn& pixel,
                                      const LabSession& t) {
  if (t.rowCount < 1 || t.rowCount > 6) {
    return ::testing::AssertionFailure() << "rowCount " << t.rowCount;
  }
  for (int r = 1; r <= t.rowCount; ++r) {
    for (int c = 1; c <= 2; ++c) {
      std::string shown, positions;
      const int start = measurements::kMeasurementGrid.columnStart[c - 1];
      for (int k = 0; k < measurements::kMeasurementGrid.readWidth; ++k) {
        const int code = cell(shared::TextRowOf(r), start + k);
        positions.push_back(static_cast<char>(code));
        if (code != ' ') shown.push_back(static_cast<char>(code));
      }
      const shared::ShownCell& kept = t.cellShown[r - 1][c - 1];
      if (std::string(kept.begin(), kept.end()) != positions) {
        return ::testing::AssertionFailure()
               << "row " << r << " column " << c << " is kept as '"
               << std::string(kept.begin(), kept.end()) << "' but shows '" << positions << "'";
      }
      const std::string& text = t.cellText[r - 1][c - 1];
      if (text != shown) {
        return ::testing::AssertionFailure() << "row " << r << " column " << c << " holds '" << text
                                             << "' but shows '" << shown << "'";
      }
      for (char ch : text) {
        if (!(ch == '.' || (ch >= '0' && ch <= '9'))) {
          return ::testing::AssertionFailure() << "character " << int(ch) << " in a cell";
        }
      }
    }
  }
  // Underlines: the top pixel row of the text row below a cell position, all dark. Exactly
  // one, under a typed position of a cell of a row shown.
  const shared::CellGrid& grid = measurements::kMeasurementGrid;
  int underlines = 0;
  for (int textRow = 8; textRow <= 18; textRow += 2) {
    for (int column = 39; column <= 53; ++column) {
      if (column == 46) continue;
      bool dark = true;
      for (int x = 8 * column - 8; x < 8 * column; ++x) dark = dark && pixel(x, 14 * textRow) == 8;
      if (!dark) continue;
      ++underlines;
      const int row = (textRow - 6) / 2;
      const int start = grid.columnStart[column < grid.columnStart[1] ? 0 : 1];
      if (row > t.rowCount || column >= start + grid.typedWidth) {
        return ::testing::AssertionFailure() << "an underline at " << textRow << "," << column;
      }
    }
  }
  if (underlines != 1) return ::testing::AssertionFailure() << underlines << " underlines";
  return ::testing::AssertionSuccess();
}

// One step of a random session: a key, or a few keys that make one round trip.
std::string RandomStep(std::mt19937& random, bool throughProgram) {
  static const std::vector<std::string> kSteps = {
      "type 0", "type 1",    "type 2",    "type 3",   "type 4",   "type 5", "type 6",
      "type 7", "type 8",    "type 9",    "type .",   "type ,",   "type <", "type >",
      "type 1", "type .",    "Up",        "Down",     "Left",     "Right",  "Up",
      "Down",   "Left",      "Right",     "Ins",      "Ins",      "Del",    "Del",
      "Space",  "Backspace", "Backspace", "End\nEsc", "F3",       "type a", "Enter",
      "Esc",    "Home",      "PgUp",      "PgDn",     "Ctrl+End", "idle 7",
  };
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kSteps.size()) + 2);
  const int i = pick(random);
  if (i < static_cast<int>(kSteps.size())) return kSteps[i];
  if (i == static_cast<int>(kSteps.size())) return "idle 50000\nEsc";  // the saver and back
  if (throughProgram) return "F10\nDown\nDown\nEnter";                 // the menu and back
  return i == static_cast<int>(kSteps.size()) + 1 ? "F10" : "F1";
}

// The table on a bare screen; the screens it changes to lead straight back into it.
struct Table {
  Canvas cv;
  LabSession session;
  screen::Screen& s;

  Table() : s(*cv.s) {
    try {
      measurements::OpenMeasurementTable(s, session);
    } catch (const screen::ProgramEnd&) {
    }
  }
  // The cursor of whichever key loop ran last, as the screen shows it: the next run goes on
  // from there.
  shared::CellEditor editor{measurements::kMeasurementGrid};

  void Run(const std::string& script) {
    std::vector<screen::ScriptCommand> commands;
    screen::ScriptError error;
    ASSERT_TRUE(screen::ParseScript(script, commands, error)) << error.message;
    cv.backend->Append(commands);
    testing_support::EditorFromScreen(s, session, measurements::kMeasurementGrid, editor);
    try {
      ScreenId id = measurements::MeasurementKeyLoop(s, session, editor);
      for (;;) {
        switch (id) {
          case ScreenId::ShowMainMenu:
            id = measurements::OpenMeasurementTable(s, session);
            break;
          case ScreenId::RepaintMeasurementTable:
            id = measurements::RepaintMeasurementTable(s, session);
            break;
          case ScreenId::IdleSaver:
            id = saver::IdleSaver(s, session);
            break;
          default:  // help, error table: their way back
            id = measurements::ShowMeasurementTable(s, session);
        }
      }
    } catch (const screen::ProgramEnd&) {
    }
  }
};

}  // namespace

TEST(MeasurementProperty, InvariantHoldsAfterEveryKeyOfLongRandomSequences) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    Table t;
    const CellFn cell = [&t](int r, int c) { return t.s.CharacterAt(r, c); };
    const PixelFn pixel = [&t](int x, int y) { return t.s.View().PixelAt(x, y); };
    std::string history;
    for (int step = 0; step < 1500; ++step) {
      const std::string keys = RandomStep(random, false);
      history += keys + "\n";
      t.Run(keys);
      ASSERT_TRUE(Consistent(cell, pixel, t.session))
          << "seed " << seed << " step " << step << " after\n"
          << history.substr(history.size() > 600 ? history.size() - 600 : 0);
    }
  }
}

TEST(MeasurementProperty, InvariantHoldsAtTheEndOfManyRunsOfTheProgram) {
  std::mt19937 random(2024);
  int checked = 0;
  const int runs = 240;
  for (int n = 0; n < runs; ++n) {
    std::string script = "Down\nDown\nEnter\n";
    for (int k = 0; k < 30; ++k) script += RandomStep(random, true) + "\n";
    ProgramRun run;
    run.Run(script);
    const testing_support::Snapshot end = run.Final();
    // Only where the table is the screen shown at the end (End with valid data leaves it).
    if (!run.outcome.endOfScript || end.Text(3, 35, 11) != kTitle ||
        end.Text(23, 4, 74) != kEditKeysHelp) {
      continue;
    }
    ++checked;
    ASSERT_TRUE(Consistent([&end](int r, int c) { return end.Cell(r, c); },
                           [&end](int x, int y) { return end.Pixel(x, y); }, *run.session))
        << script;
  }
  EXPECT_GT(checked, runs * 3 / 4);
}
