#include "shared/table_keys.h"

#include "shared/routines.h"

namespace shared {

using screen::Screen;
namespace scan = screen::scan;

ScreenId TableKeyLoop(Screen& s, LabSession& session, CellEditor& editor, const TableKeys& keys) {
  for (;;) {
    const screen::Input input = s.PollInput(IdlePollsLeft(session.keys));
    session.keys.lastKey = input.key;
    if (CountIdlePoll(session.keys, keys.resume, input.pointer.has_value())) {
      return ScreenId::IdleSaver;
    }
    if (input.pointer) {
      editor.PointAt(s, session, *input.pointer);
      continue;
    }
    if (session.keys.lastKey.empty()) continue;
    if (auto next = HandleTableKey(s, session, editor, keys, session.keys.lastKey)) return *next;
  }
}

std::optional<ScreenId> HandleTableKey(Screen& s, LabSession& session, CellEditor& editor,
                                       const TableKeys& keys, const std::string& key) {
  // The table's own keys first; a key without a hook is ignored like any other.
  const TableKeyHook* hook = IsExtended(key, scan::kEnd)   ? &keys.end
                             : IsChar(key, '\x1b')         ? &keys.esc
                             : IsExtended(key, scan::kIns) ? &keys.ins
                             : IsExtended(key, scan::kDel) ? &keys.del
                                                           : nullptr;
  if (hook && *hook) {
    if (auto next = (*hook)(s, session, editor)) return next;
  } else if (editor.Move(s, session, key)) {
  } else if (IsNumberKey(key)) {
    editor.DrawCursor(s, kHiddenCursor);
    editor.Type(s, session, key[0]);
  } else if (IsChar(key, ' ')) {
    editor.Clear(s, session);
  } else if (IsExtended(key, scan::kF1)) {
    return keys.help;
  } else if (IsExtended(key, scan::kF10)) {
    s.ClearScreen();
    return ScreenId::ShowMainMenu;
  } else if (IsChar(key, '\b')) {
    editor.Backspace(s, session);
  }
  editor.DrawCursor(s, screen::Ink::Current());
  return std::nullopt;
}

}  // namespace shared
