// Pointer presses ("click X Y" in a script) stand for the keys of the screen they land on, and
// the keys the screens advertise: Esc on the menu, Esc and Enter on the information screen, F1
// in the description, Tab, Shift+Tab and Enter in the two tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

// --- The keys the screens advertise --------------------------------------------------------

TEST(AdvertisedKeys, EscOnTheMenuEndsTheProgramAsTheLastItem) {
  for (const char* before : {"", "Down\n", "Down\nDown\nDown\n"}) {
    const Outcome esc = Play(std::string(before) + "Esc\nDown\n");
    EXPECT_FALSE(esc.endOfScript) << before;
    EXPECT_EQ(esc.status, 0) << before;
    ExpectSame(esc, Play("Up\nEnter\nDown\n"));
  }
}

TEST(AdvertisedKeys, EscAndEnterLeaveTheInformationScreenAsSpace) {
  const Outcome space = Play("Enter\nSpace\n");
  EXPECT_EQ(space.final.Text(3, 37, 5), "MEHЮ.");
  for (const char* key : {"Esc\n", "Enter\n"}) {
    SCOPED_TRACE(key);
    ExpectSame(Play(std::string("Enter\n") + key), space);
    // The menu works on after it.
    ExpectSame(Play(std::string("Enter\n") + key + "Down\nDown\nEnter\n"), Play(kTable));
  }
}

TEST(AdvertisedKeys, F1InTheDescriptionShowsItsKeysAndAnyKeyGivesThePageBack) {
  struct Case {
    const char* page;
    const char* key;
  } cases[] = {{"", "Space\n"},
               {"PgDn\n", "PgDn\n"},
               {"End\n", "Esc\n"},
               {"End\n", "click 5 5\n"},
               {"PgDn\n", "F1\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + c.key);
    ProgramRun run;
    run.Run(std::string("Down\nEnter\n") + c.page + "snap page\nF1\nsnap help\n" + c.key +
            "snap back\n");
    const Snapshot& help = run.Snap("help");
    EXPECT_EQ(help.Text(3, 38, 6), "ПOМOЩЬ");
    bool namesPageUp = false;
    for (int row = 4; row <= 22; ++row) {
      namesPageUp |= help.Row(row).find("Page Up - ") != std::string::npos;
    }
    EXPECT_TRUE(namesPageUp);
    for (const char* name : {"Page Down - ", "Home - ", "End - ", "Esc - ", "F10 - "}) {
      bool named = false;
      for (int row = 4; row <= 22; ++row) named |= help.Row(row).find(name) != std::string::npos;
      EXPECT_TRUE(named) << name;
    }
    EXPECT_EQ(help.Text(23, 6, 41), "Для прoдoлжeния нaжмитe любую клaвишу ...");
    EXPECT_EQ(Differing(run.Snap("back"), run.Snap("page")), 0);
    EXPECT_TRUE(run.Snap("back").cells == run.Snap("page").cells);
    EXPECT_TRUE(run.outcome.endOfScript);
  }
  // The page goes on as before: PgUp from page 2 after the help shows page 1.
  ProgramRun a, b;
  a.Run("Down\nEnter\nPgDn\nF1\nSpace\nPgUp\nsnap s\n");
  b.Run("Down\nEnter\nPgDn\nPgUp\nsnap s\n");
  EXPECT_EQ(Differing(a.Snap("s"), b.Snap("s")), 0);
  EXPECT_TRUE(a.Snap("s").cells == b.Snap("s").cells);
}

// Tab and Enter: the next cell, as Right and then the next row's first cell, from the last cell
// the first; Shift+Tab the other way. The typing position is the new cell's start.
TEST(AdvertisedKeys, TabEnterAndShiftTabGoFromCellToCellInBothTables) {
  struct Case {
    const char* what;
    std::string moved;
    std::string keys;
    bool exact = true;  // false: one side passes over another cell on the way
  } cases[] = {
      {"Tab to L", kTable + "type 2.5\nTab\ntype .8\n", kFilled},
      {"Enter to L", kTable + "type 2.5\nEnter\ntype .8\n", kFilled},
      {"Tab to the next row", kFilled + "Ins\nTab\ntype 3\n", kFilled + "Ins\nDown\nLeft\ntype 3\n",
       false},
      {"Enter to the next row", kFilled + "Ins\nEnter\ntype 3\n",
       kFilled + "Ins\nDown\nLeft\ntype 3\n", false},
      {"Tab from the last cell to the first", kFilled + "Tab\ntype 9\n",
       kFilled + "Left\ntype 9\n"},
      {"Shift+Tab to t", kFilled + "Shift+Tab\ntype 4\n", kFilled + "Left\ntype 4\n"},
      {"Shift+Tab to the row above", kFilled + "Ins\nDown\nLeft\nShift+Tab\ntype 4\n",
       kFilled + "Ins\nDown\nLeft\nUp\nRight\ntype 4\n", false},
      {"Shift+Tab from the first cell to the last", kFilled + "Ins\nLeft\nShift+Tab\ntype 6\n",
       kFilled + "Ins\nDown\ntype 6\n", false},
      {"errors: Tab", kErrors + "Tab\ntype 3\n", kErrors + "Right\ntype 3\n"},
      {"errors: Enter to the stopwatch", kErrors + "Right\nEnter\ntype 3\n",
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
  for (const char* key : {"Tab\n", "Enter\n"}) {
    const Outcome o = Play(kTable + "type 2.5\n" + key + "type .8\n");
    EXPECT_EQ(o.t1, "2.5") << key;
    EXPECT_EQ(o.l1, ".8") << key;
  }
}
