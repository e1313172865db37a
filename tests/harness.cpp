/*
 * Drives the program for the tests without a real display, in two ways. One parses a key script,
 * runs the program inside the test process on a headless backend and keeps a copy of each frame
 * the script names; the other feeds a script to the replay executable through a shell and collects
 * its output and exit code.
 */
#include "tests/harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "screen/backends/headless/snapshot.h"
#include "screen/cp866.h"

namespace testing_support {

// Only the heading is converted to CP866; `valueLines` is appended byte for byte, so the caller
// supplies its encoding and line ends.
std::string SettingsFileBytes(const std::string& valueLines) {
  return screen::ToCp866("REM *********** Зарвиган ... файл набора погрешностей ********") +
         "\r\n" + valueLines;
}

std::string Snapshot::Text(int row, int column, int length) const {
  std::string out;
  for (int c = column; c < column + length; ++c) {
    screen::AppendUtf8(out, screen::kCp866ToUnicode[Cell(row, c)]);
  }
  return out;
}

std::string Snapshot::Row(int row) const {
  std::string out = Text(row, 1, screen::kColumns);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

Snapshot Capture(const screen::FrameView& frame) {
  Snapshot s;
  s.pixels.assign(frame.pixels, frame.pixels + screen::kWidth * screen::kHeight);
  s.cells.assign(frame.cells, frame.cells + screen::kRows * screen::kColumns);
  s.background = frame.background;
  return s;
}

ProgramRun::ProgramRun() = default;

void ProgramRun::Run(const std::string& script) {
  std::vector<screen::ScriptCommand> commands;
  screen::ScriptError error;
  // A failed assertion returns from this function alone: the program is not run, and the calling
  // test carries on.
  ASSERT_TRUE(screen::ParseScript(script, commands, error))
      << "line " << error.line << ": " << error.message;
  backend = std::make_unique<screen::HeadlessBackend>(
      std::move(commands), clock, files, &events,
      [this](const std::string& name, const screen::FrameView& frame) {
        // A name used twice keeps the later frame.
        snaps[name] = Capture(frame);
      });
  display = std::make_unique<screen::Screen>(*backend);
  session = std::make_unique<shared::LabSession>();
  settings = std::make_unique<shared::SettingsStore>(files);
  outcome = app::RunProgram(*display, *session, *settings);
}

// A missing name fails the test without stopping it, and the static blank frame (pixels 0, cells
// 32, a space) gives the returned reference something to refer to.
const Snapshot& ProgramRun::Snap(const std::string& name) const {
  static const Snapshot kEmpty{std::vector<std::uint8_t>(screen::kWidth * screen::kHeight),
                               std::vector<std::uint8_t>(screen::kRows * screen::kColumns, 32), 0};
  auto it = snaps.find(name);
  EXPECT_NE(it, snaps.end()) << "no snapshot " << name;
  return it == snaps.end() ? kEmpty : it->second;
}

int ProgramRun::Tones() const {
  return backend ? backend->ToneCount() : 0;
}

Canvas::Canvas() {
  backend = std::make_unique<screen::HeadlessBackend>(std::vector<screen::ScriptCommand>{},
                                                      kFixedClock, files, nullptr, nullptr);
  s = std::make_unique<screen::Screen>(*backend);
  PrepareDisplay(*s);
}

ReplayResult ReplayIn(const std::string& dir, const std::string& args, const std::string& script,
                      const std::string& prefix) {
  // A writable array, because mkstemp puts the chosen name over the X's.
  char scriptPath[] = "/tmp/incline-script-XXXXXX";
  const int fd = ::mkstemp(scriptPath);
  ReplayResult r;
  if (fd < 0) return r;
  const bool written =
      ::write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
  ::close(fd);
  if (written) {
    // `prefix` and `args` stay unquoted so that the shell splits them into words; `dir` must hold
    // no single quote.
    const std::string cmd = "cd '" + dir + "' && " + prefix + " '" INCLINE_REPLAY "' " + args +
                            " < '" + scriptPath + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[512];
    while (p && std::fgets(buf, sizeof buf, p)) r.out += buf;
    const int status = p ? ::pclose(p) : -1;
    // A run ended by a signal, or a failed popen, gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ::unlink(scriptPath);
  return r;
}

}  // namespace testing_support
