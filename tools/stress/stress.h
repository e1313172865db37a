// Long random sessions through the whole program: random keys (every key name, digits,
// points, letters, idle runs) and taps anywhere on the picture from a seed, with the program's
// invariants checked at every poll.
#pragma once

#include <cstdint>
#include <string>

namespace stress {

struct Options {
  std::uint64_t seed = 1;
  long keys = 10000;           // key and pointer presses to deliver
  bool checkEveryPoll = true;  // the invariants at each poll (else at each key only)
  int navigationPercent = 40;  // share of keys that change screens (Enter, Esc, F1, F10, ...)
};

struct Report {
  long keys = 0;  // key and pointer presses delivered
  long pointerPresses = 0;
  long polls = 0;
  long screenChanges = 0;
  long programRuns = 0;  // the program ended from its menu and was started again
  long tableChecks = 0;  // polls at which the measurement table's invariant was checked
  long saverStarts = 0;
  long settingsWrites = 0;        // times ZAVELIN.DAT changed
  std::size_t maxStackBytes = 0;  // the deepest poll, below the session's first
  std::string failure;            // empty when every invariant held
};

Report Run(const Options& options);

// "ok" checks of a settings file's bytes: a header line and four number lines, CR LF each.
bool WellFormedSettings(const std::string& bytes, std::string& why);

}  // namespace stress
