// The key loop of the two tables. The keys they share act the same in both: the arrows, Tab
// and Shift+Tab move the cursor, a pointer press on a cell puts it there, the number keys
// type, Space empties a cell, Backspace removes a character, F1 shows
// the table's help and F10 goes back to the menu; Enter and every other key do nothing. What
// End, Esc, Ins and Del do is each table's own (its hooks); a table without a hook for one of
// them ignores that key.
#pragma once

#include <functional>
#include <optional>

#include "screen/screen.h"
#include "shared/cell_editor.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace shared {

// A table's own part of the loop. A hook returns the next screen when its key leaves the
// table, or nothing when the table stays; it may carry what its table needs besides the
// session (the error table's End saves through the settings store).
using TableKeyHook = std::function<std::optional<ScreenId>(screen::Screen& s, LabSession& session,
                                                           CellEditor& editor)>;
struct TableKeys {
  ScreenId resume;  // the entry that takes the pupil back after the idle saver
  ScreenId help;    // F1
  TableKeyHook end = nullptr;
  TableKeyHook esc = nullptr;
  TableKeyHook ins = nullptr;
  TableKeyHook del = nullptr;
};

// Polls keys and pointer presses until a key leaves the table; empty polls count towards the
// idle saver.
ScreenId TableKeyLoop(screen::Screen& s, LabSession& session, CellEditor& editor,
                      const TableKeys& keys);

// Acts on `key`. Returns the next screen when the key leaves the table; otherwise shows the
// cursor at the typing position and returns nothing. A key that types stores the character as
// typed in session.keys.lastKey (the point, for the keys that type one).
std::optional<ScreenId> HandleTableKey(screen::Screen& s, LabSession& session, CellEditor& editor,
                                       const TableKeys& keys, screen::Key key);

}  // namespace shared
