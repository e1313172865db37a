/*
 * Runs the measurement table's input: MeasurementKeyLoop polls and sorts out idle time and pointer
 * presses, and HandleMeasurementKey acts on the key left in the session. An empty optional keeps
 * the loop going, a ScreenId ends it.
 */
#include "measurements/cell_editing.h"

#include "measurements/measurement_table.h"
#include "measurements/measurement_validation.h"
#include "measurements/table_rows.h"
#include "shared/routines.h"

namespace measurements {

using screen::Screen;
using shared::CellEditor;
using shared::IsChar;
using shared::IsExtended;
using shared::LabSession;
using shared::ScreenId;
namespace scan = screen::scan;

ScreenId MeasurementKeyLoop(Screen& s, LabSession& session, CellEditor& editor) {
  for (;;) {
    const screen::Input input = s.PollInput(shared::IdlePollsLeft(session));
    session.lastKey = input.key;
    // Every poll is counted, pointer presses included, before anything is acted on.
    if (shared::CountIdlePoll(session, ScreenId::ShowMeasurementTable, input.pointer.has_value())) {
      return ScreenId::IdleSaver;
    }
    if (input.pointer) {
      editor.PointAt(s, session, *input.pointer);
      continue;
    }
    if (session.lastKey.empty()) continue;
    if (auto next = HandleMeasurementKey(s, session, editor)) return *next;
  }
}

std::optional<ScreenId> HandleMeasurementKey(Screen& s, LabSession& session, CellEditor& editor) {
  const std::string& key = session.lastKey;
  // The empty body is deliberate: a key that Move accepts needs only the cursor redraw at the end.
  if (editor.Move(s, session, key)) {
  } else if (shared::IsNumberKey(key)) {
    // Hide the cursor at the old position first, because typing can shift it.
    editor.DrawCursor(s, shared::kHiddenCursor);
    editor.Type(s, session, key[0]);
  } else if (IsExtended(key, scan::kIns)) {
    AppendRow(s, session);
  } else if (IsExtended(key, scan::kDel)) {
    DeleteRow(s, session, editor);
  } else if (IsExtended(key, scan::kEnd)) {
    return ValidateMeasurements(s, session);
  } else if (IsChar(key, ' ')) {
    editor.Clear(s, session);
  } else if (IsExtended(key, scan::kF1)) {
    return ScreenId::HelpMeasurement;
  } else if (IsExtended(key, scan::kF10)) {
    // ShowMainMenu draws without clearing, so the table has to be wiped here.
    s.ClearScreen();
    return ScreenId::ShowMainMenu;
  } else if (IsChar(key, '\b')) {
    editor.Backspace(s, session);
  }
  // Unknown keys also end up here; keys that leave the table return earlier.
  editor.DrawCursor(s, s.Foreground());
  return std::nullopt;
}

}  // namespace measurements
