// Key scripts for the replay runner: one command a line.
//   key names (Enter, Esc, Space, Backspace, Up, Down, Left, Right, Home, End, PgUp, PgDn,
//   Ins, Del, Ctrl+End, F1..F10), "type TEXT", "idle N", "snap NAME"; '#' starts a comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"

namespace screen {

struct ScriptCommand {
  enum class Kind { Key, Idle, Snap };
  Kind kind = Kind::Key;
  RawKey key;        // Key
  long count = 0;    // Idle
  std::string name;  // Snap
  int line = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a whole script; on the first bad line returns false and fills `error`.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);

// The key press named as in a script ("F1", "Ctrl+End", ...), if the name is known.
std::optional<RawKey> KeyByName(std::string_view name);

}  // namespace screen
