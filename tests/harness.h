// Runs the whole program in-process against a key script, with the clock fixed and the data
// file in memory, and keeps the snapshots the script asks for.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/backends/headless/script.h"
#include "screen/screen.h"

namespace testing_support {

// The clock of every test run: 5 March 1999, 09:05:07, as the replay runner's default.
constexpr screen::ClockReading kFixedClock{1999, 3, 5, 9, 5, 7};
// The display as the program start leaves it: cleared, colours 8 on 7.
inline void PrepareDisplay(screen::Screen& s) {
  s.ClearScreen();
  s.SetColors(screen::Colour::DarkGrey, screen::Colour::LightGrey);
}

// ZAVELIN.DAT as the program writes it: the header line in code page 866, CR LF, then
// `valueLines` as they stand.
std::string SettingsFileBytes(const std::string& valueLines);

// A copy of the picture at one moment.
struct Snapshot {
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> cells;
  int background = 0;

  int Pixel(int x, int y) const { return pixels[y * screen::kWidth + x]; }
  int Cell(int row, int column) const { return cells[(row - 1) * screen::kColumns + column - 1]; }
  // The UTF-8 text of `length` cells from (row, column).
  std::string Text(int row, int column, int length) const;
  // The whole row as UTF-8, trailing blanks removed.
  std::string Row(int row) const;
};

Snapshot Capture(const screen::FrameView& frame);

// One run of the program. Construct, optionally preset `files`, then Run(script).
class ProgramRun {
 public:
  ProgramRun();
  // Runs a script (the replay runner's format) to its end; fails the test on a bad script.
  void Run(const std::string& script);

  screen::MemoryFileSystem files;
  std::ostringstream events;
  screen::ClockReading clock = kFixedClock;
  std::map<std::string, Snapshot> snaps;
  app::RunOutcome outcome;
  std::unique_ptr<screen::HeadlessBackend> backend;
  std::unique_ptr<screen::Screen> display;
  std::unique_ptr<shared::LabSession> session;
  std::unique_ptr<shared::SettingsStore> settings;

  const Snapshot& Snap(const std::string& name) const;
  Snapshot Final() const { return Capture(display->View()); }
  int Tones() const;
};

// What the replay runner printed (standard output and error) and its exit status.
struct ReplayResult {
  int exitCode = -1;
  std::string out;
};
// Runs the replay runner as its own process in `dir` with `args`; the script comes on standard
// input from a file outside `dir`, so that a folder that cannot be written still runs. `prefix`
// goes before the runner on its command line (setpriv, to run it as another user).
ReplayResult ReplayIn(const std::string& dir, const std::string& args, const std::string& script,
                      const std::string& prefix = "");

// A screen over a headless backend with no script, for drawing tests.
struct Canvas {
  Canvas();
  screen::MemoryFileSystem files;
  std::unique_ptr<screen::HeadlessBackend> backend;
  std::unique_ptr<screen::Screen> s;
  void Key(screen::RawKey key) { backend->AppendKey(key); }
};

// Where the next relative drawing starts (x, y), found by drawing there: a point plotted
// By(0, 0) in an attribute its pixel lacks, then the pixel put back in its own, which leaves
// the point there. (-1, -1) when the point lies off the screen.
inline std::pair<int, int> LastPoint(screen::Screen& s) {
  std::vector<int> before(screen::kWidth * screen::kHeight);
  const screen::FrameView view = s.View();
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x) before[y * screen::kWidth + x] = view.PixelAt(x, y);
  for (int probe : {13, 14}) {
    s.PlotPoint(screen::By(0, 0), screen::Ink::Attribute(probe));
    for (int y = 0; y < screen::kHeight; ++y) {
      for (int x = 0; x < screen::kWidth; ++x) {
        const int was = before[y * screen::kWidth + x];
        if (s.View().PixelAt(x, y) != was) {
          s.PlotPoint(screen::At(x, y), screen::Ink::Attribute(was));
          return {x, y};
        }
      }
    }
  }
  return {-1, -1};
}

}  // namespace testing_support
