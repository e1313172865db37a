// The replay runner's command line: its events, snapshots, exit codes and errors.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

using Result = testing_support::ReplayResult;

// Runs the replay runner in `dir` with `args` and the script on standard input.
Result Replay(const fs::path& dir, const std::string& args, const std::string& script) {
  return testing_support::ReplayIn(dir.string(), args, script);
}

fs::path TempDir(const std::string& name) {
  fs::path d =
      fs::temp_directory_path() / ("incline-replay-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

}  // namespace

TEST(ReplayRunner, ExitEndOfScriptAndBadLines) {
  const fs::path d = TempDir("codes");
  Result r = Replay(d, "-", "Up\nEnter\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "exit 0\n");
  EXPECT_TRUE(fs::exists(d / "final.png"));
  EXPECT_TRUE(fs::exists(d / "final.txt"));

  r = Replay(d, "-", "Down\n# a comment\n\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "end of script\n");

  r = Replay(d, "-", "Down\nNoSuchKey\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find(":2:"), std::string::npos) << r.out;

  r = Replay(d, "-", "snap ../escape\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(fs::exists(d.parent_path() / "escape.png"));

  r = Replay(d, "--date 1999-13-01 -", "");
  EXPECT_EQ(r.exitCode, 2);
  fs::remove_all(d);
}

// --date takes only days that exist: the month's length, February's 29th in leap years only
// (every fourth year, but not a century unless it divides by 400).
TEST(ReplayRunner, TheDateMustBeARealDay) {
  const fs::path d = TempDir("dates");
  const struct {
    const char* date;
    bool taken;
  } cases[] = {
      {"2024-02-29", true},  {"2000-02-29", true},  {"2023-02-28", true},  {"2023-04-30", true},
      {"2023-12-31", true},  {"2023-01-31", true},  {"2023-02-31", false}, {"2023-02-29", false},
      {"1900-02-29", false}, {"2023-04-31", false}, {"2023-06-31", false}, {"2023-01-32", false},
      {"2023-06-00", false}, {"2023-00-10", false}, {"2023-13-01", false},
  };
  for (const auto& c : cases) {
    const Result r = Replay(d, std::string("--date ") + c.date + " -", "");
    if (c.taken) {
      EXPECT_EQ(r.exitCode, 0) << c.date << "\n" << r.out;
      EXPECT_EQ(r.out, "end of script\n") << c.date;
    } else {
      EXPECT_EQ(r.exitCode, 2) << c.date << "\n" << r.out;
      EXPECT_NE(r.out.find(std::string("incline-lab-replay: bad date: ") + c.date + "\n"),
                std::string::npos)
          << r.out;
      EXPECT_NE(r.out.find("usage: incline-lab-replay [--out DIR] [--date YYYY-MM-DD]"),
                std::string::npos)
          << r.out;
    }
  }
  fs::remove_all(d);
}

TEST(ReplayRunner, SnapshotsAreIndexedPngAndUtf8Text) {
  const fs::path d = TempDir("snap");
  fs::create_directories(d / "out");
  Result r = Replay(d, "--out out --date 2026-12-22 --time 10:11:12 -", "snap menu\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;

  std::ifstream txt(d / "out" / "menu.txt");
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(txt, line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[2].substr(36, 6), "MEHЮ.");  // Ю is two bytes in UTF-8

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (d / "out" / "menu.png").c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  std::vector<png_byte> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data()));
  EXPECT_EQ(pixels[20 * 640 + 300], 15);  // palette index = attribute: the white title edge
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(colormap[0], 170);  // entry 0 shows the light-grey background
  fs::remove_all(d);
}

// Lines are read as the program needs keys, each at most 64 KiB.
TEST(ReplayRunner, ReadsTheScriptALineAtATimeAndRefusesOverlongLines) {
  const fs::path d = TempDir("lines");
  // A type line of exactly 64 KiB is a line like any other; one byte more is a bad line.
  const std::string longest = "type " + std::string(64 * 1024 - 5, '1');
  Result r = Replay(d, "-", "Down\n" + longest + "\nUp\nUp\nEnter\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, "exit 0\n");
  r = Replay(d, "-", "Down\n# two\n" + longest + "1\nEnter\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("-:3: line longer than 65536 bytes"), std::string::npos) << r.out;

  // The program ends on its second key while standard input stays open: the runner does not
  // wait for the script's end. (Reading the whole script first would wait here for ever.)
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    close(in[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    if (chdir(d.c_str()) != 0) _exit(250);
    alarm(10);
    execl(INCLINE_REPLAY, "incline-lab-replay", "-", nullptr);
    _exit(251);
  }
  close(in[0]);
  const std::string keys = "Up\nEnter\n";
  ASSERT_EQ(write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  int status = 0;
  waitpid(child, &status, 0);
  close(in[1]);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  fs::remove_all(d);
}

// A script that is a folder, is missing or cannot be opened: a message on standard error naming
// it, status 2, and no run of the program.
TEST(ReplayRunner, AScriptThatCannotBeReadIsNamedWithStatusTwo) {
  const fs::path d = TempDir("unreadable");
  fs::create_directories(d / "a folder");
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  } cases[] = {
      {"a folder", (d / "a folder").string(), "it is a folder, not a script"},
      {"a missing file", (d / "missing.txt").string(), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = Replay(d, "'" + c.path + "'", "");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_EQ(r.out, "incline-lab-replay: cannot read " + c.path + ": " + c.reason + "\n");
    EXPECT_FALSE(fs::exists(d / "final.png"));
  }
  const std::string command = "'" INCLINE_REPLAY "' - < '" + (d / "a folder").string() + "' 2>&1";
  FILE* p = ::popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buffer[512] = {};
  const std::string out(buffer, std::fread(buffer, 1, sizeof buffer, p));
  EXPECT_EQ(WEXITSTATUS(::pclose(p)), 2);
  EXPECT_EQ(out, "incline-lab-replay: cannot read standard input: it is a folder, not a script\n");
  fs::remove_all(d);
}
