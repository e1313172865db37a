// Pointer presses ("click X Y" in a script) stand for the keys of the screen they land on; Tab
// and Shift+Tab move between the cells of the two tables; the keys a screen's text names but
// the screen ignores change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <unistd.h>

#include "tests/harness.h"

namespace {

using testing_support::ProgramRun;
using testing_support::Snapshot;

// On the way to the tables: the measurement table with one filled row, the error table.
const std::string kTable = "Down\nDown\nEnter\n";
const std::string kFilled = kTable + "type 2.5\nRight\ntype .8\n";
const std::string kErrors = kFilled + "End\n";

// The number of differing pixels; the first few are reported.
int Differing(const Snapshot& a, const Snapshot& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] != b.pixels[i] && ++n <= 3) {
      ADD_FAILURE() << "pixel (" << i % screen::kWidth << ", " << i / screen::kWidth
                    << "): " << int(a.pixels[i]) << " and " << int(b.pixels[i]);
    }
  }
  return n;
}

struct Outcome {
  Snapshot final;
  bool endOfScript = false;
  int status = -1;
  int tones = 0;
  std::string t1, l1, t2;
  std::string errors;  // the four texts of the error table
};

Outcome Play(const std::string& script) {
  ProgramRun run;
  run.files.files["ZAVELIN.DAT"] =
      testing_support::SettingsFileBytes(".001\r\n.0005\r\n.01\r\n.2\r\nZAVELIN.DAT\r\n");
  run.Run(script);
  return {run.Final(),
          run.outcome.endOfScript,
          run.outcome.status,
          run.Tones(),
          run.session->cellText[0][0],
          run.session->cellText[0][1],
          run.session->cellText[1][0],
          run.session->errorText[0][0] + "|" + run.session->errorText[0][1] + "|" +
              run.session->errorText[1][0] + "|" + run.session->errorText[1][1]};
}

// Exactly the same attributes and cells, or (`exact` false) the same colours on the display:
// keys that pass over other cells leave the hidden cursor's colour 7 there, where the
// cleared background is attribute 0, and each shows light grey.
void ExpectSame(const Outcome& a, const Outcome& b, bool exact = true) {
  if (exact) {
    EXPECT_EQ(Differing(a.final, b.final), 0);
    EXPECT_TRUE(a.final.cells == b.final.cells);
  } else {
    Snapshot sa = a.final, sb = b.final;
    for (auto* p : {&sa.pixels, &sb.pixels}) {
      for (std::uint8_t& v : *p) v = v == 0 ? static_cast<std::uint8_t>(a.final.background) : v;
    }
    EXPECT_EQ(Differing(sa, sb), 0);
  }
  EXPECT_EQ(a.final.background, b.final.background);
  EXPECT_EQ(a.endOfScript, b.endOfScript);
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.tones, b.tones);
  EXPECT_EQ(a.t1, b.t1);
  EXPECT_EQ(a.l1, b.l1);
  EXPECT_EQ(a.t2, b.t2);
  EXPECT_EQ(a.errors, b.errors);
}

}  // namespace

// Each press ends exactly as the keys it stands for: the picture, the text cells, the tones,
// how the run ended and the table's texts. A press that stands for nothing is compared with no
// key at all; what comes after it shows that nothing else changed either (a typing position
// kept, the same screen still waiting).
TEST(Pointer, APressActsAsTheKeysOfTheScreenItLandsOn) {
  struct Case {
    const char* what;
    std::string before;
    const char* click;
    const char* keys;
    const char* after;
    bool exact = true;  // false: the keys pass over another cell on the way
  } cases[] = {
      {"menu: the third item's text box", "", "300 200", "Down\nDown\nEnter\n", ""},
      {"menu: the third item's picture", "", "80 200", "Down\nDown\nEnter\n", ""},
      {"menu: the first item's picture", "", "80 85", "Enter\n", ""},
      {"menu: the first item from the second", "Down\n", "500 90", "Up\nEnter\n", ""},
      {"menu: the second item's text box", "", "130 147", "Down\nEnter\n", ""},
      {"menu: the last item's text box", "", "586 278", "Up\nEnter\n", "Down\n"},
      {"menu: the frame's corner", "", "10 10", "", "Down\n"},
      {"menu: between two items", "", "300 173", "", "Down\n"},
      {"menu: beside the text boxes", "", "600 200", "", "Down\n"},
      {"menu: between a picture and its text box", "", "119 200", "", "Down\n"},
      {"table: the L cell of row 1", kTable, "390 104", "Right\n", "type 5\n"},
      {"table: the L cell's upper edge", kTable, "364 91", "Right\n", "type 5\n"},
      {"table: the t cell of row 2", kTable + "Ins\n", "310 132", "Down\n", "type 5\n"},
      {"table: the t cell from the L cell", kFilled + "Ins\nDown\n", "359 118", "Up\nLeft\n",
       "type 7\n", false},
      {"table: the cell being typed, from its start", kTable + "type 12\n", "330 104",
       "Right\nLeft\n", "type 3\n", false},
      {"table: the heading", kTable + "type 1\n", "330 80", "", "type 5\n"},
      {"table: the row number", kTable + "type 1\n", "260 104", "", "type 5\n"},
      {"table: below the last row", kTable + "type 1\n", "330 132", "", "type 5\n"},
      {"table: right of the L column", kTable + "type 1\n", "428 104", "", "type 5\n"},
      {"table: the status panel", kTable + "type 1\n", "330 310", "", "type 5\n"},
      {"table: the help page", kFilled + "F1\n", "5 5", "Space\n", ""},
      {"table: a message", kTable + "type 20\nRight\ntype .8\nEnd\n", "600 340", "Space\n", ""},
      {"table: the screen saver", kFilled + "idle 50000\n", "320 175", "Space\n", ""},
      {"errors: the stopwatch's reading", kErrors, "500 132", "Down\nRight\n", "type 3\n", false},
      {"errors: the ruler's instrument error", kErrors + "Down\nRight\n", "395 110", "Up\nLeft\n",
       "type 4\n", false},
      {"errors: the file name row", kErrors + "type 1\n", "420 160", "", "type 5\n"},
      {"errors: the help page", kErrors + "F1\n", "639 349", "Space\n", ""},
      {"information screen", "Enter\n", "320 175", "Space\n", ""},
      {"description: a page", "Down\nEnter\n", "320 175", "", "PgDn\n"},
      {"results", kErrors + "End\n", "320 175", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome clicked = Play(c.before + "click " + c.click + "\n" + c.after);
    const Outcome keyed = Play(c.before + c.keys + c.after);
    ExpectSame(clicked, keyed, c.exact);
  }
}

TEST(Pointer, TheMenuItemsOpenTheirScreens) {
  const Outcome table = Play("click 300 200\n");
  EXPECT_EQ(table.final.Text(3, 35, 11), "ВВOД ДАHHЫХ");
  const Outcome info = Play("click 80 85\n");
  EXPECT_EQ(info.final.Text(3, 29, 23), "Инфopмaция o пpoгpaммe.");
  const Outcome end = Play("click 300 260\nDown\n");
  EXPECT_FALSE(end.endOfScript);
  EXPECT_EQ(end.status, 0);
}

// Tapping on a table is the pupil at work: the saver waits for 50000 empty polls in a row.
TEST(Pointer, APressInATableIsNoIdlePoll) {
  const Outcome pressed = Play(kFilled + "idle 49999\nclick 10 10\nidle 49999\n");
  EXPECT_EQ(pressed.final.Text(3, 35, 11), "ВВOД ДАHHЫХ");
  const Outcome idle = Play(kFilled + "idle 50000\n");
  EXPECT_NE(idle.final.Text(3, 35, 11), "ВВOД ДАHHЫХ");
}

TEST(Pointer, TheScriptCommandTakesTwoPicturePixels) {
  for (const char* bad : {"click", "click 5", "click 640 0", "click 0 350", "click -1 5",
                          "click a b", "click 1 2 3", "click 1.5 2"}) {
    std::vector<screen::ScriptCommand> commands;
    screen::ScriptError error;
    EXPECT_FALSE(screen::ParseScriptLine(bad, 7, commands, error)) << bad;
    EXPECT_EQ(error.line, 7) << bad;
    EXPECT_TRUE(commands.empty()) << bad;
  }
  std::vector<screen::ScriptCommand> commands;
  screen::ScriptError error;
  ASSERT_TRUE(screen::ParseScriptLine("  click 639  349  # the last pixel", 1, commands, error));
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_TRUE(commands[0].key.pointer);
  EXPECT_EQ(commands[0].key.x, 639);
  EXPECT_EQ(commands[0].key.y, 349);
}

// The runner as its own process: the press opens the table as the keys do, pixel for pixel.
TEST(Pointer, TheReplayRunnerTakesClick) {
  namespace fs = std::filesystem;
  const fs::path d = fs::temp_directory_path() / ("incline-click-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d / "keys");
  fs::create_directories(d / "click");
  const auto keys = testing_support::ReplayIn((d / "keys").string(), "-", kTable + "snap s\n");
  const auto click =
      testing_support::ReplayIn((d / "click").string(), "-", "click 300 200\nsnap s\n");
  EXPECT_EQ(keys.out, "end of script\n");
  EXPECT_EQ(click.out, "end of script\n");
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(d / "click" / "s.png"), read(d / "keys" / "s.png"));
  EXPECT_EQ(read(d / "click" / "s.txt"), read(d / "keys" / "s.txt"));
  EXPECT_NE(read(d / "click" / "s.txt").find("ВВOД ДАHHЫХ"), std::string::npos);
  fs::remove_all(d);
}

// --- Keys that do nothing, and Tab ------------------------------------------------------------

// Keys that change nothing although a screen's text may name them: Esc on the menu (its status
// line offers it), Enter, Esc and F10 on the information screen, F1 on each page of the
// description (its upper status line offers it), Enter in both tables. The frame and the text
// cells stay exactly as they were, no tone sounds, the run goes on, and the screen still waits
// at the same place: the keys after it (`then`) end as they do without it (the same menu item
// opens, the same page comes before, the typing goes on at the same position).
TEST(IgnoredKeys, LeaveTheFrameTheCursorAndTheRunAsTheyWere) {
  struct Case {
    const char* what;
    std::string before;
    const char* key;
    const char* then;
    int row, column;  // where `shows` stands after the key
    const char* shows;
  } cases[] = {
      {"menu: Esc on item 1", "", "Esc\n", "Enter\n", 3, 37, "MEHЮ."},
      {"menu: Esc on item 2", "Down\n", "Esc\n", "Enter\n", 3, 37, "MEHЮ."},
      {"menu: Esc on item 4", "Up\n", "Esc\n", "Enter\n", 3, 37, "MEHЮ."},
      {"menu: Esc twice", "", "Esc\nEsc\n", "Down\nEnter\n", 3, 37, "MEHЮ."},
      {"information screen: Enter", "Enter\n", "Enter\n", "Space\n", 3, 29,
       "Инфopмaция o пpoгpaммe."},
      {"information screen: Esc", "Enter\n", "Esc\n", "Space\n", 3, 29, "Инфopмaция o пpoгpaммe."},
      {"information screen: F10", "Enter\n", "F10\n", "Space\n", 3, 29, "Инфopмaция o пpoгpaммe."},
      {"description: F1 on page 1", "Down\nEnter\n", "F1\n", "PgDn\n", 6, 27,
       " Лaбopaтopнaя paбoтa."},
      {"description: F1 on page 2", "Down\nEnter\nPgDn\n", "F1\n", "PgUp\n", 6, 27,
       " Лaбopaтopнaя paбoтa."},
      {"description: F1 on page 3", "Down\nEnter\nEnd\n", "F1\n", "PgUp\n", 6, 27,
       " Лaбopaтopнaя paбoтa."},
      {"table: Enter in a t cell being typed", kTable + "type 2.5\n", "Enter\n", "type .8\n", 3, 35,
       "ВВOД ДАHHЫХ"},
      {"table: Enter in the last cell", kFilled + "Ins\nDown\n", "Enter\n", "type 9\n", 3, 35,
       "ВВOД ДАHHЫХ"},
      {"errors: Enter in the first cell", kErrors, "Enter\n", "type 3\n", 3, 32,
       "PАСЧET ПOГPEШHOСTИ"},
      {"errors: Enter in the last cell", kErrors + "Down\nRight\n", "Enter\n", "type 3\n", 3, 32,
       "PАСЧET ПOГPEШHOСTИ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome pressed = Play(c.before + c.key);
    EXPECT_TRUE(pressed.endOfScript);
    EXPECT_EQ(pressed.tones, 0);
    int width = 0;  // in characters, not UTF-8 bytes
    for (char b : std::string_view(c.shows))
      width += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    EXPECT_EQ(pressed.final.Text(c.row, c.column, width), c.shows);
    ExpectSame(pressed, Play(c.before));
    ExpectSame(Play(c.before + c.key + c.then), Play(c.before + c.then));
  }
}

// Enter is no move in the tables: the time typed on after it goes on in the same cell, as the
// typing rules make it, and the L cell stays empty.
TEST(IgnoredKeys, TypingGoesOnInTheSameCellAfterEnter) {
  const Outcome o = Play(kTable + "type 2.5\nEnter\ntype .8\n");
  EXPECT_EQ(o.t1, "2.5.8");
  EXPECT_EQ(o.l1, "");
  EXPECT_EQ(o.final.Text(8, 39, 7), "2.5.8  ");
}

// The replay runner as its own process: Esc on the menu, then a snapshot, gives the menu's frame
// byte for byte, no tone line, and the script runs out with the program still waiting.
TEST(IgnoredKeys, TheReplayRunnerKeepsTheMenuOnEsc) {
  namespace fs = std::filesystem;
  const fs::path d = fs::temp_directory_path() / ("incline-esc-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  const auto r = testing_support::ReplayIn(d.string(), "-", "snap menu\nEsc\nsnap esc\n");
  EXPECT_EQ(r.out, "end of script\n");
  EXPECT_EQ(r.exitCode, 0);
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_FALSE(read(d / "menu.png").empty());
  EXPECT_EQ(read(d / "esc.png"), read(d / "menu.png"));
  EXPECT_EQ(read(d / "esc.txt"), read(d / "menu.txt"));
  EXPECT_EQ(read(d / "final.png"), read(d / "menu.png"));
  fs::remove_all(d);
}

// Tab: the next cell, as Right and then the next row's first cell, from the last cell the
// first; Shift+Tab the other way. The typing position is the new cell's start.
TEST(TabKeys, TabAndShiftTabGoFromCellToCellInBothTables) {
  struct Case {
    const char* what;
    std::string moved;
    std::string keys;
    bool exact = true;  // false: one side passes over another cell on the way
  } cases[] = {
      {"Tab to L", kTable + "type 2.5\nTab\ntype .8\n", kFilled},
      {"Tab to the next row", kFilled + "Ins\nTab\ntype 3\n", kFilled + "Ins\nDown\nLeft\ntype 3\n",
       false},
      {"Tab from the last cell to the first", kFilled + "Tab\ntype 9\n",
       kFilled + "Left\ntype 9\n"},
      {"Shift+Tab to t", kFilled + "Shift+Tab\ntype 4\n", kFilled + "Left\ntype 4\n"},
      {"Shift+Tab to the row above", kFilled + "Ins\nDown\nLeft\nShift+Tab\ntype 4\n",
       kFilled + "Ins\nDown\nLeft\nUp\nRight\ntype 4\n", false},
      {"Shift+Tab from the first cell to the last", kFilled + "Ins\nLeft\nShift+Tab\ntype 6\n",
       kFilled + "Ins\nDown\ntype 6\n", false},
      {"errors: Tab", kErrors + "Tab\ntype 3\n", kErrors + "Right\ntype 3\n"},
      {"errors: Tab to the stopwatch", kErrors + "Right\nTab\ntype 3\n",
       kErrors + "Down\nLeft\ntype 3\n", false},
      {"errors: Tab from the last cell", kErrors + "Down\nRight\nTab\ntype 3\n",
       kErrors + "type 3\n", false},
      {"errors: Shift+Tab from the first cell", kErrors + "Shift+Tab\ntype 3\n",
       kErrors + "Down\nRight\ntype 3\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSame(Play(c.moved), Play(c.keys), c.exact);
  }
  const Outcome o = Play(kTable + "type 2.5\nTab\ntype .8\n");
  EXPECT_EQ(o.t1, "2.5");
  EXPECT_EQ(o.l1, ".8");
}
