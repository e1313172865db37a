/*
 * Plays seeded random input into the whole program and checks its rules from inside the key poll.
 * Run starts program after program on one StressBackend; PollKey compares the frame on the screen
 * with the current session and the in-memory files, then delivers a key, a tap or nothing. The
 * first broken rule goes into the report, and a ProgramEnd thrown from the poll carries control
 * back to Run. Backend, report and settings store outlive the sessions, so the key budget and the
 * settings file run on across restarts.
 */
#include "tools/stress/stress.h"

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>

#include "app/program.h"
#include "measurements/measurement_table.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/cp866.h"
#include "screen/screen.h"
#include "texts/catalogue.h"

namespace stress {

namespace {

using screen::RawKey;

constexpr const char* kSettingsFile = "ZAVELIN.DAT";

// Keys the pupil can press: every key with a name, and characters.
constexpr std::array<RawKey, 24> kNamedKeys = {{{13, 0},
                                                {9, 0},
                                                {0, screen::scan::kShiftTab},
                                                {27, 0},
                                                {32, 0},
                                                {8, 0},
                                                {0, screen::scan::kUp},
                                                {0, screen::scan::kDown},
                                                {0, screen::scan::kLeft},
                                                {0, screen::scan::kRight},
                                                {0, screen::scan::kHome},
                                                {0, screen::scan::kEnd},
                                                {0, screen::scan::kPgUp},
                                                {0, screen::scan::kPgDn},
                                                {0, screen::scan::kIns},
                                                {0, screen::scan::kDel},
                                                {0, screen::scan::kCtrlEnd},
                                                {0, 59},
                                                {0, 60},
                                                {0, 61},
                                                {0, 62},
                                                {0, 66},
                                                {0, 67},
                                                {0, 68}}};
// Drawn by index, so repeats act as weights: the point stands here three times, 1 to 9 twice, 0
// once.
constexpr std::string_view kCharacters = "0123456789.,<>..123456789aZя-+eE";

// Rows count from 1, so row 3 starts at cell 2 * kColumns. The code page bytes become UTF-8 so
// that the row can be searched for catalogue texts.
std::string RowText(const screen::FrameView& f, int row) {
  std::string out;
  for (int c = 0; c < screen::kColumns; ++c) {
    screen::AppendUtf8(out, screen::kCp866ToUnicode[f.cells[(row - 1) * screen::kColumns + c]]);
  }
  return out;
}

// Holds references to the options, the report and Run's session pointer, which must outlive it.
// The pointer is held by reference because Run replaces the session at each restart.
class StressBackend : public screen::Backend {
 public:
  StressBackend(const Options& o, Report& r, shared::LabSession*& session)
      : options_(o), report_(r), session_(session), random_(o.seed) {}

  bool PollKey(const screen::FrameView& frame, RawKey& key, long /*pollLimit*/) override {
    ++report_.polls;
    // The address of a local stands for the stack depth. The stack grows downwards, so a lower
    // address than at the first poll means a deeper call; a higher one is left out, which also
    // keeps the unsigned difference from wrapping.
    char here = 0;
    const auto address = reinterpret_cast<std::uintptr_t>(&here);
    if (stackTop_ == 0) stackTop_ = address;
    if (address < stackTop_)
      report_.maxStackBytes = std::max(report_.maxStackBytes, stackTop_ - address);
    // Without checkEveryPoll the polls inside a pause go unchecked, but the poll that ends it is
    // checked before new input is drawn, so a saver started by a long pause is still seen.
    if (options_.checkEveryPoll || idleLeft_ == 0) Check(frame);
    if (!report_.failure.empty()) throw screen::ProgramEnd{3, false};
    if (idleLeft_ > 0) {
      --idleLeft_;
      return false;
    }
    // Tested after Check, so the effect of the last key is still examined.
    if (report_.keys >= options_.keys) throw screen::ProgramEnd{0, true};
    const unsigned pick = random_() % 100;
    if (pick < 3) {  // a pause of the pupil's: short, or long enough for the screen saver
      // One pause in twenty is long. Pauses use up polls but not the key budget.
      idleLeft_ = (random_() % 20 == 0) ? 50000 : static_cast<long>(random_() % 300);
      return false;
    }
    ++report_.keys;
    if (pick >= 97) {  // a tap anywhere on the picture
      screen::PointerKey(static_cast<int>(random_() % screen::kWidth),
                         static_cast<int>(random_() % screen::kHeight), key);
      ++report_.pointerPresses;
      return true;
    }
    // With 40 percent, picks 3 to 42 navigate, the next (97 - 40) / 2 = 28, picks 43 to 70, are
    // named keys, and 71 to 96 are characters.
    const auto nav = static_cast<unsigned>(options_.navigationPercent);
    if (pick < 3 + nav) {  // the keys that change screens, more often
      // clang-format off
      static constexpr std::array<RawKey, 9> kNavigation = {{
          {13, 0}, {27, 0}, {32, 0}, {0, 68}, {0, 59}, {0, screen::scan::kEnd},
          {0, screen::scan::kDown}, {0, screen::scan::kCtrlEnd}, {0, screen::scan::kPgDn}}};
      // clang-format on
      key = kNavigation[random_() % kNavigation.size()];
    } else if (pick < 3 + nav + (97 - nav) / 2) {
      key = kNamedKeys[random_() % kNamedKeys.size()];
    } else {
      key = RawKey{static_cast<std::uint8_t>(kCharacters[random_() % kCharacters.size()]), 0};
    }
    return true;
  }
  void Pause(long, const screen::FrameView&) override {}
  void PlayTone(int, float) override {}
  // Depends on the key count alone, so a seed repeats its clock readings. The last value runs from
  // 7 to 56 and starts again after 50 keys.
  screen::ClockReading Now() override { return {1999, 3, 5, 9, 5, 7.0 + report_.keys % 50}; }
  screen::FileSystem& Files() override { return files_; }

  screen::MemoryFileSystem files_;

 private:
  // Keeps the first failure only; later ones may just follow from it.
  void Fail(const std::string& why) {
    if (report_.failure.empty()) {
      std::ostringstream o;
      o << "after key " << report_.keys << " (poll " << report_.polls << "): " << why;
      report_.failure = o.str();
    }
  }

  void Check(const screen::FrameView& frame) {
    const shared::LabSession* t = session_;
    if (!t) return;
    if (t->rowCount < 0 || t->rowCount > 6) return Fail("rowCount out of 0..6");
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 2; ++c)
        if (t->cellText[r][c].size() > 7) return Fail("a cell text longer than its cell");
    // The table's invariant whenever the table with its own status lines is on the screen.
    const texts::Catalogue& texts = texts::Current();
    // Both texts must be there: the title alone could stand above another status line, when the
    // cells need not match the session.
    if (RowText(frame, 3).find(texts.table.title.text) != std::string::npos &&
        RowText(frame, 23).find(texts.table.editHelp.text) != std::string::npos) {
      ++report_.tableChecks;
      if (t->rowCount < 1) return Fail("the table shows no row");
      for (int r = 1; r <= t->rowCount; ++r) {
        for (int c = 1; c <= 2; ++c) {
          std::string shown;
          const shared::CellGrid& grid = measurements::kMeasurementGrid;
          // The column start counts from 1 as the row does, hence the - 1 in the index. Blanks are
          // dropped, so the padding of a short number does not count as a difference.
          const int start = grid.columnStart[c - 1];
          for (int k = 0; k < grid.readWidth; ++k) {
            const int code =
                frame.cells[(shared::TextRowOf(r) - 1) * screen::kColumns + start + k - 1];
            if (code != ' ') shown.push_back(static_cast<char>(code));
          }
          if (shown != t->cellText[r - 1][c - 1]) {
            return Fail("row " + std::to_string(r) + " column " + std::to_string(c) + " holds '" +
                        t->cellText[r - 1][c - 1] + "' but shows '" + shown + "'");
          }
        }
      }
    }
    if (RowText(frame, 23).find(texts.saver.prompt.text) != std::string::npos) {
      // Counts the change into the saver, not the checks made while it is showing.
      if (!inSaver_) ++report_.saverStarts;
      inSaver_ = true;
    } else {
      inSaver_ = false;
    }
    // The settings file is absent or whole.
    auto it = files_.files.find(kSettingsFile);
    // Only changed contents are counted and parsed, which keeps frequent checks cheap.
    if (it != files_.files.end() && it->second != lastSettings_) {
      lastSettings_ = it->second;
      ++report_.settingsWrites;
      std::string why;
      if (!WellFormedSettings(it->second, why)) return Fail("ZAVELIN.DAT: " + why);
    }
    for (const auto& [name, bytes] : files_.files) {
      if (name != kSettingsFile) return Fail("a stray file " + name);
    }
  }

  const Options& options_;
  Report& report_;
  shared::LabSession*& session_;
  std::mt19937_64 random_;
  long idleLeft_ = 0;
  std::uintptr_t stackTop_ = 0;
  bool inSaver_ = false;
  std::string lastSettings_;
};

}  // namespace

// Empty input gives no lines and fails the count below. The last line needs its CR LF too.
bool WellFormedSettings(const std::string& bytes, std::string& why) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      why = "a line without CR LF";
      return false;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  if (lines.size() != 5) {
    why = std::to_string(lines.size()) + " lines";
    return false;
  }
  // Starts at 1 because the header line may hold any text.
  for (std::size_t i = 1; i < 5; ++i) {
    // The search from index 1 must stop exactly at the closing blank: " 9.81 " stops at 5, its
    // last index, while " 9 81 " stops at 2 and is refused.
    const std::string& l = lines[i];
    // NumberText and one blank: a sign position, digits, at most one point, an exponent.
    if (l.size() < 3 || (l[0] != ' ' && l[0] != '-') || l.back() != ' ' ||
        l.find_first_not_of("0123456789.E+-", 1) != l.size() - 1) {
      why = "line " + std::to_string(i + 1) + " is not a number line: '" + l + "'";
      return false;
    }
  }
  return true;
}

Report Run(const Options& options) {
  Report report;
  shared::LabSession* current = nullptr;
  StressBackend backend(options, report, current);
  auto display = std::make_unique<screen::Screen>(backend);
  shared::SettingsStore settings(backend.Files());
  // Tested here as well as in the poll, since the last key may itself leave the program through
  // its normal exit.
  while (report.failure.empty() && report.keys < options.keys) {
    auto session = std::make_unique<shared::LabSession>();  // a new run of the program
    current = session.get();
    ++report.programRuns;
    try {
      shared::ScreenId id = app::ProgramStart(*display, *session);
      while (id != shared::ScreenId::Exit) {
        id = app::RunScreen(id, *display, *session, settings);
        ++report.screenChanges;
      }
    } catch (const screen::ProgramEnd&) {
      // Reached for a broken rule and for a spent budget alike; the report tells them apart by its
      // failure text. EndProgram is skipped.
      break;
    }
    app::EndProgram(settings);
    // Cleared before the session is destroyed at the end of this pass; Check does nothing while it
    // is null.
    current = nullptr;
  }
  return report;
}

}  // namespace stress
