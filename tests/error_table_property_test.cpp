// Long random key sequences in the error table, from settings files whose values fit their
// cells, run on into the next cell or are missing or damaged: after every key the characters
// the editor keeps for each cell are the ones the screen shows there, a typed cell's text is
// what its positions show without the blanks, and one underline marks the typing position.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "errors/error_settings.h"
#include "errors/error_table.h"
#include "saver/idle_saver.h"
#include "shared/lab_session.h"
#include "tests/editor_rig.h"

using shared::ScreenId;

namespace {

const shared::CellGrid& kGrid = errors::kErrorGrid;

// The seven positions of a cell as the screen shows them.
std::string Positions(const screen::Screen& s, int row, int column) {
  std::string shown;
  for (int k = 0; k < kGrid.readWidth; ++k) {
    shown.push_back(static_cast<char>(
        s.CharacterAt(shared::TextRowOf(row), kGrid.columnStart[column - 1] + k)));
  }
  return shown;
}

// The table on the rig's screen; the screens it changes to lead straight back into it.
struct ErrorTable {
  testing_support::Rig rig;
  shared::CellEditor editor{kGrid};

  explicit ErrorTable(const std::string& file) {
    if (!file.empty()) rig.files.files["ZAVELIN.DAT"] = file;
    rig.Keys("Enter");  // for the message of a missing or damaged file
    try {
      Follow(errors::ShowErrorTable(rig.s, rig.session, rig.settings));
    } catch (const screen::ProgramEnd&) {
    }
  }

  void Run(const std::string& script) {
    rig.Keys(script);
    testing_support::EditorFromScreen(rig.s, rig.session, kGrid, editor);
    try {
      Follow(errors::ErrorKeyLoop(rig.s, rig.session, rig.settings, editor));
    } catch (const screen::ProgramEnd&) {
    }
  }

  void Follow(ScreenId id) {
    for (;;) {
      switch (id) {
        case ScreenId::RepaintErrorTable:
          id = errors::RepaintErrorTable(rig.s, rig.session, rig.settings);
          break;
        case ScreenId::IdleSaver:
          id = saver::IdleSaver(rig.s, rig.session);
          break;
        default:  // the help, the results, the measurement table, the menu: back as they lead
          id = errors::ResumeErrorTable(rig.s, rig.session, rig.settings);
      }
    }
  }

  ::testing::AssertionResult Consistent() const {
    for (int r = 1; r <= 2; ++r) {
      for (int c = 1; c <= 2; ++c) {
        const std::string shows = Positions(rig.s, r, c);
        const shared::ShownCell& cell = rig.session.errorShown[r - 1][c - 1];
        const std::string kept(cell.begin(), cell.end());
        if (kept != shows) {
          return ::testing::AssertionFailure() << "row " << r << " column " << c << " is kept as '"
                                               << kept << "' but shows '" << shows << "'";
        }
      }
    }
    int underlines = 0;
    for (int r = 1; r <= 2; ++r) {
      for (int c = 1; c <= 2; ++c) {
        for (int k = 0; k < kGrid.readWidth; ++k) {
          const int column = kGrid.columnStart[c - 1] + k;
          bool dark = true;
          for (int x = 8 * column - 8; x < 8 * column; ++x) {
            dark = dark && rig.s.View().PixelAt(x, 14 * shared::TextRowOf(r)) == 8;
          }
          if (!dark) continue;
          ++underlines;
          if (k >= kGrid.typedWidth) {
            return ::testing::AssertionFailure() << "an underline at " << r << "," << column;
          }
        }
      }
    }
    if (underlines != 1) return ::testing::AssertionFailure() << underlines << " underlines";
    return ::testing::AssertionSuccess();
  }
};

std::string RandomStep(std::mt19937& random) {
  static const std::vector<std::string> kSteps = {
      "type 0",
      "type 1",
      "type 5",
      "type 9",
      "type .",
      "type ,",
      "type 7",
      "type 3",
      "Up",
      "Down",
      "Left",
      "Right",
      "Tab",
      "Shift+Tab",
      "Space",
      "Backspace",
      "Backspace",
      "Backspace",
      "End\nEnter",
      "F1",
      "idle 50000\nEsc",
      "Esc",
      "F10",
      "Enter",
      "click 420 110",
      "click 500 138",
      "idle 7",
  };
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kSteps.size()) - 1);
  return kSteps[pick(random)];
}

}  // namespace

TEST(ErrorTableProperty, KeptCellsAreWhatTheScreenShowsAfterEveryKey) {
  const std::vector<std::string> files = {
      testing_support::SettingsFileBytes(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n"),
      testing_support::SettingsFileBytes(std::string(300, '7') + "\r\n 1 \r\n 2 \r\n 3 \r\n"),
      testing_support::SettingsFileBytes(" 0.000000000001 \r\n\r\n 123456789.5 \r\n 3 \r\n"),
      testing_support::SettingsFileBytes(" \"1 2\" \r\n .0005 \r\n 1e5 \r\n"),
      "",  // no file: the first run
  };
  for (unsigned seed = 1; seed <= 10; ++seed) {
    std::mt19937 random(seed);
    ErrorTable t(files[seed % files.size()]);
    ASSERT_TRUE(t.Consistent()) << "seed " << seed << " at the start";
    std::string history;
    for (int step = 0; step < 800; ++step) {
      const std::string keys = RandomStep(random);
      history += keys + "\n";
      testing_support::EditorFromScreen(t.rig.s, t.rig.session, kGrid, t.editor);
      const int row = t.editor.CellRow(), column = t.editor.CellColumn();
      t.Run(keys);
      ASSERT_TRUE(t.Consistent()) << "seed " << seed << " step " << step << " after\n"
                                  << history.substr(history.size() > 400 ? history.size() - 400
                                                                         : 0);
      if (keys.rfind("type ", 0) == 0) {
        std::string nonBlank;
        for (char c : Positions(t.rig.s, row, column)) {
          if (c != ' ') nonBlank.push_back(c);
        }
        ASSERT_EQ(t.rig.session.errorText[row - 1][column - 1], nonBlank)
            << "seed " << seed << " step " << step << " after\n"
            << history.substr(history.size() > 400 ? history.size() - 400 : 0);
      }
    }
  }
}
