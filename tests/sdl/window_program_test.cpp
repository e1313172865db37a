// The window program as a pupil or a script starts it: options that answer without a window,
// and the message when no display is there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output, then standard error
  double seconds = 0;
};

// Runs the program through the shell with `env` settings (SDL_VIDEODRIVER, which these tests
// set for themselves, removed); a generous timeout keeps a hanging program from hanging CTest.
ProgramRun RunProgram(const std::string& env, const std::string& args, bool stderrToo = true) {
  const std::string command = "env -u SDL_VIDEODRIVER " + env +
                              " timeout 20 " INCLINE_WINDOW_PROGRAM " " + args +
                              (stderrToo ? " 2>&1" : " 2>/dev/null");
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int raw = pclose(pipe);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace

TEST(WindowProgram, OptionsThatAnswerWithoutAWindow) {
  struct Case {
    const char* locale;  // the environment's language settings
    const char* args;
    int status;
    const char* starts;  // the output starts with this
    bool stderrToo;
  } cases[] = {
      // --help in the language of --lang, or else of the locale ("C" and others: Russian).
      {"LANG=en_US.UTF-8", "--help", 0, "Usage: incline-lab [OPTION]... [FILE]\n", false},
      {"LANG=ru_RU.UTF-8", "--help", 0, "Использование: incline-lab [ПАРАМЕТР]... [ФАЙЛ]\n", false},
      {"LC_ALL=C", "--help", 0, "Использование: incline-lab", false},
      {"LANG=de_DE.UTF-8", "--help", 0, "Использование: incline-lab", false},
      {"LC_ALL=en_GB.UTF-8 LANG=ru_RU.UTF-8", "--help", 0, "Usage: incline-lab", false},
      {"LC_ALL= LC_MESSAGES=en_US.UTF-8 LANG=ru_RU.UTF-8", "--help", 0, "Usage: incline-lab",
       false},
      {"LANG=en_US.UTF-8", "--lang ru --help", 0, "Использование: incline-lab", false},
      {"LANG=ru_RU.UTF-8", "--help --lang=en", 0, "Usage: incline-lab", false},
      {"LANG=C", "--version", 0, "incline-lab " INCLINE_VERSION "\n", false},
  };
  for (const Case& c : cases) {
    // No display at all: these must not even try to open a window.
    const ProgramRun run = RunProgram(std::string("-u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u "
                                                  "LC_MESSAGES -u LANG ") +
                                          c.locale,
                                      c.args, c.stderrToo);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.output.rfind(c.starts, 0), 0u) << c.args << ":\n" << run.output;
    std::printf("%s: %.3f s\n", c.args, run.seconds);
  }
}

// GNU's two lines on standard error, nothing on standard output, status 2.
TEST(WindowProgram, AWrongOptionIsToldInGnusTwoLines) {
  struct Case {
    const char* args;
    const char* first;
  } cases[] = {
      {"--x", "incline-lab: unrecognized option '--x'"},
      {"--bogus --fullscreen", "incline-lab: unrecognized option '--bogus'"},
      {"-q", "incline-lab: invalid option -- 'q'"},
      {"--settings-dir", "incline-lab: option '--settings-dir' requires an argument"},
      {"--fullscreen=yes", "incline-lab: option '--fullscreen' doesn't allow an argument"},
      {"one.csv extra", "incline-lab: extra operand 'extra'"},
      {"--open", "incline-lab: option '--open' requires an argument"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY", c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.output,
              std::string(c.first) + "\nTry 'incline-lab --help' for more information.\n")
        << c.args;
    EXPECT_EQ(RunProgram("", c.args, false).output, "") << c.args << ": on standard output";
  }
}

TEST(WindowProgram, NoDisplayEndsWithAMessageNamingIt) {
  struct Case {
    const char* env;
    const char* names;
  } cases[] = {
      {"-u DISPLAY -u WAYLAND_DISPLAY", "no display set"},
      {"-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR AUDIODEV=/dev/null", "no display set"},
      {"-u WAYLAND_DISPLAY DISPLAY=:99", "DISPLAY=:99 cannot be reached"},
      {"DISPLAY= WAYLAND_DISPLAY=incline-nowhere", "WAYLAND_DISPLAY=incline-nowhere cannot be"},
  };
  const std::string folder = "/tmp/incline-nodisplay-" + std::to_string(getpid());
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(c.env, "--settings-dir " + folder);
    EXPECT_EQ(run.status, 1) << c.env << ":\n" << run.output;
    EXPECT_EQ(run.output.rfind(std::string("incline-lab: cannot open a window: ") + c.names, 0), 0u)
        << c.env << ":\n"
        << run.output;
    // Exactly that one line: nothing from the video or sound libraries.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // Measured, not asserted: the run's timeout only guards against a hang.
    std::printf("no display (%s): %.3f s\n", c.env, run.seconds);
    // A failed start makes no settings folder.
    EXPECT_NE(access(folder.c_str(), F_OK), 0) << c.env;
  }
}

// A settings folder that cannot be made: the line on standard error and status 1. Under SDL's
// dummy and offscreen drivers no message window is shown, so the run ends at once.
TEST(WindowProgram, ASettingsFolderThatCannotBeMadeEndsWithStatusOne) {
  const std::string root = "/tmp/incline-badfolder-" + std::to_string(getpid());
  std::string make = "mkdir -p " + root + " && : > " + root + "/file";
  ASSERT_EQ(std::system(make.c_str()), 0);
  for (const char* driver : {"dummy", "offscreen"}) {
    const ProgramRun run = RunProgram(std::string("SDL_VIDEODRIVER=") + driver,
                                      "--settings-dir " + root + "/file/sub");
    EXPECT_EQ(run.status, 1) << driver << ":\n" << run.output;
    EXPECT_EQ(run.output,
              "incline-lab: cannot make the settings folder " + root + "/file/sub: not a folder\n")
        << driver;
    std::printf("settings folder under a file (%s): %.3f s\n", driver, run.seconds);
  }
  std::system(("rm -rf " + root).c_str());
}
