// The results screen: its table for one and six experiments, the result line with the italic
// a, the plus-minus sign and the superscript two, its keys, and the road through the error
// table and back.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen/cp866.h"
#include "shared/screen_id.h"
#include "tests/editor_rig.h"

using shared::ScreenId;
using testing_support::Canvas;
using testing_support::Rig;
using testing_support::SetMeasurements;
using testing_support::Snapshot;

namespace {

const char* const kName = "ZAVELIN.DAT";

std::string FileOf(const std::string& valueLines) {
  return testing_support::SettingsFileBytes(valueLines);
}

const std::string kSaved = FileOf(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n");

// The results of the accepted table: `n` experiments with t = 1 .. n and L = 1, the
// first case's error settings.
struct Shown {
  explicit Shown(int n, const std::string& keys = "") {
    rig.files.files[kName] = kSaved;
    rig.session.rowCount = n;
    for (int i = 0; i < n; ++i) rig.session.cellValue[i] = {1.0f + i, 1};
    rig.session.errorValue = {{{0.001f, 0.0005f}, {0.01f, 0.2f}}};
    rig.Keys("snap shown\n" + keys);
    road = rig.Road(ScreenId::ShowResults,
                    {ScreenId::ShowErrorTable, ScreenId::HelpResults, ScreenId::ShowMainMenu,
                     ScreenId::ShowMeasurementTable, ScreenId::IdleSaver});
  }
  const Snapshot& Screen() const { return rig.Snap("shown"); }
  Rig rig;
  std::vector<ScreenId> road;
};

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// The pixels of `utf8` printed alone at (row, column) in colour 8, compared with the shot's
// over the same cells, leaving out the pixel rows in `skipY` (where a frame runs).
void ExpectPrinted(const Snapshot& shot, int row, int column, const std::string& utf8,
                   std::vector<int> skipY) {
  Canvas alone;
  alone.s->MoveTextCursor(row, column);
  alone.s->PrintText(screen::ToCp866(utf8), screen::LineEnd::No);
  const int cells = static_cast<int>(screen::ToCp866(utf8).size());
  int differing = 0;
  for (int y = 14 * row - 14; y < 14 * row; ++y) {
    if (std::find(skipY.begin(), skipY.end(), y) != skipY.end()) continue;
    for (int x = 8 * column - 8; x < 8 * (column + cells - 1); ++x) {
      differing += shot.Pixel(x, y) != alone.s->View().PixelAt(x, y);
    }
  }
  EXPECT_EQ(differing, 0) << "row " << row << " from column " << column;
}

// The italic a with base point (x, y) and scales 3: its stem and the end of its tail.
void ExpectItalicA(const Snapshot& shot, int x, int y) {
  for (int dy = -3; dy <= 5; ++dy) EXPECT_EQ(shot.Pixel(x + 4, y + dy), 8) << x << "," << y + dy;
  EXPECT_EQ(shot.Pixel(x + 6, y + 5), 8);
  EXPECT_EQ(shot.Pixel(x - 4, y), 8);  // the bowl's left side
}

}  // namespace

TEST(ResultsLayout, OneExperiment) {
  Shown shown(1, "Esc\n");
  const Snapshot& s = shown.Screen();
  // Columns 32 to 48, rows 5 to 9; the panel's edges run over the outer border.
  EXPECT_EQ(s.Text(6, 33, 15), "N oпытa│   1   ");
  EXPECT_EQ(s.Text(7, 33, 15), "───────┼───────");
  // The italic a stands in column 33 and reaches into the parenthesis.
  EXPECT_EQ(s.Text(8, 35, 13), "м/с²)│ 2     ");
  EXPECT_EQ(s.Cell(8, 38), 253);
  ExpectPrinted(s, 5, 33, "───────┬───────", {63, 64});
  ExpectPrinted(s, 9, 33, "───────┴───────", {119, 120});
  ExpectItalicA(s, 8 * 32 + 3, 103);
  // PanelFrame(251, 63, 129, 3).
  EXPECT_EQ(s.Pixel(300, 63), 15);
  EXPECT_EQ(s.Pixel(380, 90), 15);
  EXPECT_EQ(s.Pixel(250, 90), 8);
  EXPECT_EQ(s.Pixel(300, 120), 8);
  EXPECT_EQ(s.Pixel(381, 90), 0);
  EXPECT_EQ(s.Pixel(249, 90), 0);
  // The result: a = 2 ± .843, the italic a in column 31.
  EXPECT_EQ(s.Text(13, 32, 11), "= 2 ± .843 ");
  EXPECT_EQ(s.Cell(13, 36), 241);
  ExpectItalicA(s, 237, 173);
  EXPECT_EQ(s.Text(3, 32, 18), "РАСЧET ПOГРEШHOСTИ");
  EXPECT_EQ(s.Text(22, 4, 70),
            "    Возврат к таблице погрешностей - ESC. К таблице данныx - Ctrl+End ");
  EXPECT_EQ(s.Text(23, 4, 66),
            "                    Пoмoщь - F1   Выxoд в мeню - F10              ");
  EXPECT_EQ(s.Pixel(440, 170), 15);  // the result panel (200, 155, 240, 2)
  EXPECT_EQ(s.Pixel(199, 170), 8);
  EXPECT_EQ(s.Pixel(320, 155), 15);
  EXPECT_EQ(s.Pixel(320, 198), 8);
}

TEST(ResultsLayout, SixExperiments) {
  Shown shown(6, "Esc\n");
  const Snapshot& s = shown.Screen();
  const int left = 12;
  EXPECT_EQ(s.Text(6, left + 1, 7), "N oпытa");
  const char* texts[] = {" 2", " .5", " .222", " .125", " .08", " .056"};
  for (int j = 1; j <= 6; ++j) {
    const int first = left + 1 + 8 * j;  // 21, 29, ..., 61
    EXPECT_EQ(first, 13 + 8 * j);
    EXPECT_EQ(s.Text(6, first, 7), "   " + std::to_string(j) + "   ") << j;
    EXPECT_EQ(s.Text(8, first, 7), (texts[j - 1] + std::string(7, ' ')).substr(0, 7)) << j;
    if (j < 6) {
      EXPECT_EQ(s.Text(6, first + 7, 1), "│") << j;
      EXPECT_EQ(s.Text(8, first + 7, 1), "│") << j;
    }
  }
  EXPECT_EQ(s.Text(7, left + 1, 55), Repeat("───────┼", 6) + "───────");
  ExpectPrinted(s, 5, left + 1, Repeat("───────┬", 6) + "───────", {63, 64});
  ExpectPrinted(s, 9, left + 1, Repeat("───────┴", 6) + "───────", {119, 120});
  ExpectItalicA(s, 8 * left + 3, 103);
  // PanelFrame(91, 63, 449, 3): its edges lie on the outer bars in columns 12 and 68.
  EXPECT_EQ(s.Pixel(540, 90), 15);
  EXPECT_EQ(s.Pixel(90, 90), 8);
  EXPECT_EQ(s.Pixel(541, 90), 0);
  EXPECT_EQ(s.Text(13, 32, 13), "= .497 ± .06 ");
}

TEST(ResultsLayout, TheWorkedExamplesOnTheScreen) {
  struct Case {
    std::vector<std::pair<float, float>> rows;
    bool firstCaseErrors;
    std::vector<std::string> cells;  // row 8 of each experiment's cell
    std::string result;              // row 13 from column 32
  } cases[] = {
      {{{1, 1}}, true, {" 2     "}, "= 2 ± .843 "},
      {{{4, 0.5f}}, false, {" .063  "}, "= .063 ± 0 "},
      {{{3, 1}, {7, 0.5f}}, false, {" .222  ", " .02   "}, "= .121 ± 0 "},
      {{{2, 1}, {2, 0.5f}}, true, {" .5    ", " .25   "}, "= .375 ± .08 "},
      {{{1, 1}, {1, 1}}, true, {" 2     ", " 2     "}, "= 2 ± .843 "},
      {{{2.5f, 0.8f}}, true, {" .256  "}, "= .256 ± .043 "},
      {{{2.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.8f}},
       true,
       {" .256  ", " .256  ", " .256  ", " .256  ", " .256  ", " .256  "},
       "= .256 ± .043 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Rig rig;
    const int n = static_cast<int>(c.rows.size());
    rig.session.rowCount = n;
    for (int i = 0; i < n; ++i) rig.session.cellValue[i] = {c.rows[i].first, c.rows[i].second};
    if (c.firstCaseErrors) rig.session.errorValue = {{{0.001f, 0.0005f}, {0.01f, 0.2f}}};
    rig.Keys("snap shown\nEsc\n");
    rig.Road(ScreenId::ShowResults, {ScreenId::ShowErrorTable});
    const Snapshot& s = rig.Snap("shown");
    for (int j = 1; j <= n; ++j) EXPECT_EQ(s.Text(8, 37 - 4 * n + 8 * j, 7), c.cells[j - 1]) << j;
    EXPECT_EQ(s.Text(13, 32, static_cast<int>(screen::ToCp866(c.result).size())), c.result);
    EXPECT_EQ(s.Text(13, 32 + static_cast<int>(screen::ToCp866(c.result).size()), 10),
              std::string(10, ' '));
  }
}

TEST(ResultsKeys, EachLeavingKeyLeadsToItsScreen) {
  struct Case {
    const char* key;
    ScreenId next;
  } cases[] = {
      {"Esc", ScreenId::ShowErrorTable},
      {"F1", ScreenId::HelpResults},
      {"F10", ScreenId::ShowMainMenu},
      {"Ctrl+End", ScreenId::ShowMeasurementTable},
  };
  for (const Case& c : cases) {
    Shown shown(2, c.key);
    EXPECT_EQ(shown.road, (std::vector<ScreenId>{ScreenId::ShowResults, c.next})) << c.key;
    if (c.next == ScreenId::ShowMainMenu) {
      EXPECT_EQ(shown.rig.Now().Row(13), "") << "F10 clears the screen";
      EXPECT_EQ(shown.rig.Now().Pixel(300, 20), 0);
    }
  }
}

TEST(ResultsKeys, OtherKeysChangeNothing) {
  Shown shown(3,
              "End\nUp\nDown\nLeft\nRight\ntype 12.\nSpace\nBackspace\nEnter\nIns\nDel\n"
              "snap after\nEsc\n");
  EXPECT_EQ(shown.road.back(), ScreenId::ShowErrorTable);
  EXPECT_EQ(shown.Screen().pixels, shown.rig.Snap("after").pixels);
  EXPECT_EQ(shown.rig.files.Calls(screen::FileStep::OpenWrite), 0);
}

TEST(ResultsIdle, FiftyThousandEmptyPollsStartTheSaverWithCodeThree) {
  Shown busy(1, "idle 49999\nUp\nidle 49999\nEsc\n");
  EXPECT_EQ(busy.road.back(), ScreenId::ShowErrorTable);
  Shown idle(1, "idle 50000\n");
  EXPECT_EQ(idle.road.back(), ScreenId::IdleSaver);
  EXPECT_EQ(idle.rig.session.keys.resumeScreen, ScreenId::ShowResults);
}

TEST(ResultsRoad, BackToTheErrorTableAndOnAgain) {
  Rig rig;
  rig.files.files[kName] = kSaved;
  SetMeasurements(rig.session, {{1, 1}});
  // End on the unchanged table shows the same results; a changed stopwatch error and End
  // show a new error with the same acceleration and mean.
  rig.Keys(
      "End\nsnap first\nEsc\nEnd\nsnap second\nEsc\nDown\nRight\nSpace\ntype .1\nEnd\n"
      "snap third\nF1\nSpace\nsnap fourth\nCtrl+End\n");
  const auto road = rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMeasurementTable});
  EXPECT_EQ(road,
            (std::vector<ScreenId>{
                ScreenId::ShowErrorTable, ScreenId::ShowResults, ScreenId::ShowErrorTable,
                ScreenId::ShowResults, ScreenId::ShowErrorTable, ScreenId::ShowResults,
                ScreenId::HelpResults, ScreenId::ShowResults, ScreenId::ShowMeasurementTable}));
  EXPECT_EQ(rig.Snap("first").Text(13, 32, 11), "= 2 ± .843 ");
  EXPECT_EQ(rig.Snap("second").pixels, rig.Snap("first").pixels);
  EXPECT_EQ(rig.Snap("third").Text(13, 32, 11), "= 2 ± .443 ");
  EXPECT_EQ(rig.Snap("third").Text(8, 41, 2), " 2");
  EXPECT_EQ(rig.Snap("fourth").pixels, rig.Snap("third").pixels);  // back from the help
  EXPECT_EQ(rig.files.files[kName], FileOf(" .001 \r\n .0005 \r\n .01 \r\n .1 \r\n"));
}

TEST(ResultsRoad, ANumberTooLargeShowsAsTheLargestFiniteValue) {
  Rig rig;
  rig.files.files[kName] =
      FileOf(" 1E+99 \r\n 99999999999999999999999999999999999999999 \r\n 0 \r\n 0 \r\n");
  SetMeasurements(rig.session, {{1, 1}});
  rig.Keys("End\nsnap shown\nF10\n");
  rig.Road(ScreenId::ShowErrorTable, {ScreenId::ShowMainMenu});
  const std::string line = rig.Snap("shown").Row(13);
  EXPECT_EQ(rig.Snap("shown").Text(13, 32, 19), "= 2 ± 3.402823E+38 ");
  EXPECT_EQ(line.find("inf"), std::string::npos);
  EXPECT_EQ(line.find("nan"), std::string::npos);
}
