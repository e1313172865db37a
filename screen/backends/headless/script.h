// Key scripts for the replay runner: one command a line.
//   key names (Enter, Esc, Space, Backspace, Tab, Shift+Tab, Up, Down, Left, Right, Home, End,
//   PgUp, PgDn, Ins, Del, Ctrl+End, F1..F10), "type TEXT", "click X Y" (a pointer press on a
//   picture pixel), "idle N", "snap NAME", "report NAME"; '#' starts a comment.
#pragma once

#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"

namespace screen {

struct ScriptCommand {
  enum class Kind { Key, Idle, Snap, Report };
  Kind kind = Kind::Key;
  RawKey key;        // Key: a key press, or a pointer press (click)
  long count = 0;    // Idle
  std::string name;  // Snap, Report
  int line = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// The longest script line; a longer one is a bad line.
constexpr std::size_t kMaxScriptLine = 64 * 1024;

// Parses one line (without its line feed) numbered `lineNo`, appending its commands; on a bad
// line returns false and fills `error`.
bool ParseScriptLine(std::string_view line, int lineNo, std::vector<ScriptCommand>& commands,
                     ScriptError& error);

// Parses a whole script; on the first bad line returns false and fills `error`.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);

// Reads a script from a stream one line at a time, only as its commands are needed, so that an
// endless script on standard input keeps memory flat.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}
  // The next command; false at the end of the script or at a bad line (then Failed()).
  bool Next(ScriptCommand& command);
  bool Failed() const { return failed_; }
  const ScriptError& Error() const { return error_; }

 private:
  std::istream& in_;
  std::deque<ScriptCommand> pending_;  // the rest of the line read last
  std::vector<ScriptCommand> parsed_;
  std::string line_;
  int lineNo_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  ScriptError error_;
};

// The key press named as in a script ("F1", "Ctrl+End", ...), if the name is known.
std::optional<RawKey> KeyByName(std::string_view name);

}  // namespace screen
