/*
 * Runs the editing loop of a table: poll, count idleness, then act on a pointer press or a key.
 * TableKeyLoop keeps going while HandleTableKey returns nothing, and passes on the first screen it
 * is given. The cursor is redrawn after every key that stays in the table.
 */
#include "shared/table_keys.h"

#include "shared/routines.h"

namespace shared {

using screen::Key;
using screen::Screen;
using screen::keys::kBackspace;
using screen::keys::kDel;
using screen::keys::kEnd;
using screen::keys::kEsc;
using screen::keys::kF1;
using screen::keys::kF10;
using screen::keys::kIns;
using screen::keys::kSpace;

ScreenId TableKeyLoop(Screen& s, LabSession& session, CellEditor& editor, const TableKeys& keys) {
  for (;;) {
    // The wait is limited to the idle polls still left, so the loop gets its turn to start the
    // saver.
    const screen::Input input = s.PollInput(IdlePollsLeft(session.keys));
    // Stored first, because CountIdlePoll reads the key from the session.
    session.keys.lastKey = input.key;
    if (CountIdlePoll(session.keys, keys.resume, input.pointer.has_value())) {
      return ScreenId::IdleSaver;
    }
    if (input.pointer) {
      editor.PointAt(s, session, *input.pointer);
      continue;
    }
    if (session.keys.lastKey.IsNone()) continue;
    if (auto next = HandleTableKey(s, session, editor, keys, session.keys.lastKey)) return *next;
  }
}

std::optional<ScreenId> HandleTableKey(Screen& s, LabSession& session, CellEditor& editor,
                                       const TableKeys& keys, Key key) {
  // The table's own keys first; a key without a hook is ignored like any other.
  const TableKeyHook* hook = key == kEnd   ? &keys.end
                             : key == kEsc ? &keys.esc
                             : key == kIns ? &keys.ins
                             : key == kDel ? &keys.del
                                           : nullptr;
  // An unset hook tests false, so its key falls through to the tests below. A hook that returns
  // nothing ends in the cursor redraw instead.
  if (hook && *hook) {
    if (auto next = (*hook)(s, session, editor)) return next;
  } else if (editor.Move(s, session, key)) {
  } else if (IsNumberKey(key)) {
    // The old cursor is hidden before the text changes; the last step draws it at the new typing
    // position.
    editor.DrawCursor(s, kHiddenCursor);
    // The loop's last key is the key as typed: the point for the keys that type one.
    session.keys.lastKey = Key::Char(editor.Type(s, session, key.Character()));
  } else if (key == kSpace) {
    editor.Clear(s, session);
  } else if (key == kF1) {
    return keys.help;
  } else if (key == kF10) {
    s.ClearScreen();
    return ScreenId::ShowMainMenu;
  } else if (key == kBackspace) {
    editor.Backspace(s, session);
  }
  // Ignored keys arrive here as well, while keys that leave the table have already returned.
  editor.DrawCursor(s, screen::Ink::Current());
  return std::nullopt;
}

}  // namespace shared
