// Whole runs of the replay runner on a real folder: the result of repeated experiments, a save
// that fails, a damaged settings file, the way back from the help and the saver, the point on
// the Russian layout and the error table's headings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

using RunResult = testing_support::ReplayResult;

// Binary mode keeps the CR LF endings and the code page bytes as they are on disk, which the
// byte-for-byte checks of the settings file depend on. A file that cannot be opened gives an empty
// string, so a missing snapshot ends in a failed search.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Row `row` (1-25) of a snapshot's text.
std::string Row(const fs::path& txt, int row) {
  std::istringstream lines(ReadFile(txt));
  std::string line;
  for (int i = 0; i < row && std::getline(lines, line); ++i) {
  }
  return line;
}

class ReplayRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("incline-road-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
  }
  void TearDown() override {
    // The immutable flag has to go first: while it is set, neither the folder's permissions nor
    // its entries can be changed. The permissions come next, since a read-only folder does not let
    // its entries be removed.
    if (immutable_ && std::system(("chattr -i '" + dir_.string() + "'").c_str()) != 0)
      ADD_FAILURE();
    fs::permissions(dir_, fs::perms::all);
    fs::remove_all(dir_);
  }
  // Runs the script in the folder, snapshots to out/.
  RunResult Replay(const std::string& script) {
    return testing_support::ReplayIn(dir_.string(), "--out out -", script);
  }
  // Makes the folder impossible to write for the runner: read-only for a user, immutable for
  // the superuser, whom permissions do not bind. False when the folder system cannot do it.
  bool Protect() {
    // Only the folder itself is locked, not what lies below it: out/ was made in SetUp and still
    // takes the snapshots, while ZAVELIN.DAT can no longer be created beside it.
    if (::geteuid() != 0) {
      fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
      return true;
    }
    immutable_ = std::system(("chattr +i '" + dir_.string() + "' 2>/dev/null").c_str()) == 0;
    return immutable_;
  }
  fs::path Snap(const std::string& name) const { return dir_ / "out" / (name + ".txt"); }
  fs::path dir_;
  bool immutable_ = false;
};

// Into the measurement table, `n` experiments of t = 2.5 s and L = .8 m.
std::string Experiments(int n) {
  std::string keys = "Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\n";
  // Typing ends in the distance column, so each further row needs a Left after Ins and Down. An
  // `n` below 1 still gives one experiment.
  for (int i = 1; i < n; ++i) keys += "Ins\nDown\nLeft\ntype 2.5\nRight\ntype .8\n";
  return keys;
}
// The error table's four values typed from its first cell.
constexpr const char* kTypeErrors =
    "type .001\nRight\ntype .0005\nDown\nLeft\ntype .01\nRight\ntype .2\n";
// From the results through the menu's last item.
constexpr const char* kLeave = "F10\nDown\nDown\nDown\nEnter\n";

const std::string kHeader =
    "REM *********** \x87\xA0\xE0\xA2\xA8\xA3\xA0\xAD ... \xE4\xA0\xA9\xAB "
    "\xAD\xA0\xA1\xAE\xE0\xA0 \xAF\xAE\xA3\xE0\xA5\xE8\xAD\xAE\xE1\xE2\xA5\xA9 ********\r\n";

}  // namespace

TEST_F(ReplayRoad, SixIdenticalExperimentsHaveTheErrorOfOne) {
  for (int n : {1, 2, 6}) {
    SCOPED_TRACE(n);
    // The script has the keys of a first run, with a Space for the message shown when there is no
    // settings file. The file saved by the round before would make that message, and so the Space,
    // out of place.
    fs::remove(dir_ / "ZAVELIN.DAT");
    const RunResult r =
        Replay(Experiments(n) + "End\nSpace\n" + kTypeErrors + "End\nsnap results\n" + kLeave);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // Worked out: (.0015 / .8 + 2 * .21 / 2.5) * .256 = .0435, shown as .043. The repeated rows
    // leave the means of t and L as they are, so the error stays the same for every `n`.
    EXPECT_NE(Row(Snap("results"), 13).find("= .256 ± .043"), std::string::npos)
        << Row(Snap("results"), 13);
  }
}

TEST_F(ReplayRoad, ASaveIntoAFolderThatCannotBeWrittenLeadsToTheResults) {
  if (!Protect()) GTEST_SKIP() << "the folder cannot be made immutable here";
  const RunResult r = Replay(Experiments(1) + "End\nSpace\n" + kTypeErrors +
                             "End\nsnap message\nSpace\nsnap results\n" + kLeave);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The whole output is compared, so one tone more or less, or a stray message, fails the test.
  EXPECT_EQ(r.out, "tone 500 1\ntone 500 1\nexit 0\n");
  const std::string message = Row(Snap("message"), 22);
  EXPECT_NE(message.find("Файл ZAVELIN.DAT не записан: нет прав на запись в папку."),
            std::string::npos)
      << message;
  EXPECT_NE(Row(Snap("message"), 23).find("Для просмотра результатов нажмите любую клавишу"),
            std::string::npos);
  EXPECT_NE(Row(Snap("results"), 13).find("= .256 ± .043"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "ZAVELIN.DAT"));
}

TEST_F(ReplayRoad, AFileOfFourItemsIsEditedSavedWholeAndKeptAsABackup) {
  // The heading counts as an item, so a whole file has five; this one lacks only the last value,
  // the stopwatch's second error.
  const std::string four = kHeader + " .001 \r\n .0005 \r\n .01 \r\n";
  std::ofstream(dir_ / "ZAVELIN.DAT", std::ios::binary) << four;
  // Space leaves the message for the error table, where the three values read are already in
  // place. Down and Right reach the one empty cell, and End saves.
  const RunResult r =
      Replay(Experiments(1) + "End\nsnap message\nSpace\nsnap table\nDown\nRight\ntype .2\nEnd\n" +
             "snap results\n" + kLeave);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(
      Row(Snap("message"), 22).find("Ошибка в файле ZAVELIN.DAT: в нем меньше пяти значений."),
      std::string::npos)
      << Row(Snap("message"), 22);
  EXPECT_NE(Row(Snap("message"), 23).find("ZAVELIN.DAT.bak"), std::string::npos);
  EXPECT_NE(Row(Snap("table"), 8).find("│ .001   м│ .0005  м"), std::string::npos)
      << Row(Snap("table"), 8);
  EXPECT_NE(Row(Snap("table"), 10).find("│ .01    c│        c"), std::string::npos)
      << Row(Snap("table"), 10);
  EXPECT_EQ(ReadFile(dir_ / "ZAVELIN.DAT"), kHeader + " .001 \r\n .0005 \r\n .01 \r\n .2 \r\n");
  EXPECT_EQ(ReadFile(dir_ / "ZAVELIN.DAT.bak"), four);
  EXPECT_NE(Row(Snap("results"), 13).find("= .256 ± .043"), std::string::npos);
}

TEST_F(ReplayRoad, TheHelpAndTheSaverKeepWhatWasTypedInTheErrorTable) {
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved file" : "first run");
    fs::remove(dir_ / "ZAVELIN.DAT");
    if (saved) {
      std::ofstream(dir_ / "ZAVELIN.DAT", std::ios::binary)
          << kHeader + " 1 \r\n 2 \r\n 3 \r\n 4 \r\n";
    }
    // With a readable file End goes straight to the error table; without one a message comes first
    // and takes a Space of its own.
    const std::string start = Experiments(1) + "End\n" + (saved ? "" : "Space\n");
    // Both snapshots are taken after the way back, not of the help or the saver: Enter closes each
    // of them before `snap`. The Space ahead of each number must leave 9 and 8 alone in the cell,
    // whether it was empty or held 1 or 3.
    const RunResult r =
        Replay(start + "Space\ntype 9\nDown\nSpace\ntype 8\nF1\nEnter\nsnap help\n" +
               "idle 50000\nEnter\nsnap saver\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    for (const char* snap : {"help", "saver"}) {
      SCOPED_TRACE(snap);
      const std::string ruler = Row(Snap(snap), 8), stopwatch = Row(Snap(snap), 10);
      EXPECT_NE(ruler.find(saved ? "│ 9      м│ 2      м" : "│ 9      м│        м"),
                std::string::npos)
          << ruler;
      EXPECT_NE(stopwatch.find(saved ? "│ 8      c│ 4      c" : "│ 8      c│        c"),
                std::string::npos)
          << stopwatch;
    }
  }
}

TEST_F(ReplayRoad, TheRussianLayoutsPointKeysTypeAPoint) {
  // On the Russian layout ю and б sit on the keys of the point and the comma, and Ю and Б are the
  // same keys with Shift. All four must give a point, in both tables.
  const RunResult r = Replay(
      "Down\nDown\nEnter\ntype 1ю5\nRight\ntype б8\nIns\nDown\nLeft\n"
      "type 2Ю5\nRight\ntype Б8\nsnap table\nEnd\nSpace\ntype 1ю5\n"
      "snap errors\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(Row(Snap("table"), 8).find("│1.5    │.8"), std::string::npos) << Row(Snap("table"), 8);
  EXPECT_NE(Row(Snap("table"), 10).find("│2.5    │.8"), std::string::npos)
      << Row(Snap("table"), 10);
  EXPECT_NE(Row(Snap("errors"), 8).find("│ 1.5    м│"), std::string::npos)
      << Row(Snap("errors"), 8);
}

TEST_F(ReplayRoad, TheErrorHeadingsBeginWithDelta) {
  EXPECT_EQ(Replay(Experiments(1) + "End\nSpace\nsnap errors\n").exitCode, 0);
  const std::string heading = Row(Snap("errors"), 6);
  EXPECT_NE(heading.find("│   Δ и   │   Δ o"), std::string::npos) << heading;
}
