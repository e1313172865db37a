#include "measurements/cell_editing.h"

#include "measurements/measurement_table.h"
#include "measurements/measurement_validation.h"
#include "measurements/table_rows.h"
#include "shared/routines.h"

namespace measurements {

using shared::CellCursor;

using screen::LineEnd;
using screen::Screen;
using shared::IsChar;
using shared::IsExtended;
using shared::LabSession;
using shared::ScreenId;
namespace scan = screen::scan;

namespace {

constexpr int kHidden = 7;

int CellStart(const LabSession& session) {
  return session.columnStart[session.cellColumn - 1];
}

std::string& CursorCellText(LabSession& session) {
  return session.cellText[session.cellRow - 1][session.cellColumn - 1];
}

// After an arrow: the typing position is the first position of the new cursor cell.
void TypeFromCellStart(LabSession& session) {
  session.cursorTextColumn = CellStart(session);
  session.cursorTextRow = TextRowOf(session.cellRow);
}

}  // namespace

ScreenId MeasurementKeyLoop(Screen& s, LabSession& session) {
  for (;;) {
    session.lastKey = s.PollKey();
    if (shared::CountIdlePoll(session, kResumeCode)) return ScreenId::IdleSaver;
    if (session.lastKey.empty()) continue;
    if (auto next = HandleMeasurementKey(s, session)) return *next;
  }
}

std::optional<ScreenId> HandleMeasurementKey(Screen& s, LabSession& session) {
  const std::string& key = session.lastKey;
  if (IsExtended(key, scan::kDown)) {
    if (session.cellRow < session.rowCount) {
      CellCursor(s, session, kHidden);
      ++session.cellRow;
      TypeFromCellStart(session);
    }
  } else if (IsExtended(key, scan::kUp)) {
    if (session.cellRow > 1) {
      CellCursor(s, session, kHidden);
      --session.cellRow;
      TypeFromCellStart(session);
    }
  } else if (IsExtended(key, scan::kLeft)) {
    if (session.cellColumn > 1) {
      CellCursor(s, session, kHidden);
      --session.cellColumn;
      TypeFromCellStart(session);
    }
  } else if (IsExtended(key, scan::kRight)) {
    if (session.cellColumn < 2) {
      CellCursor(s, session, kHidden);
      ++session.cellColumn;
      TypeFromCellStart(session);
    }
  } else if (shared::IsNumberKey(key)) {
    CellCursor(s, session, kHidden);
    TypeIntoCell(s, session, key[0]);
  } else if (IsExtended(key, scan::kIns)) {
    AppendRow(s, session);
  } else if (IsExtended(key, scan::kDel)) {
    DeleteRow(s, session);
  } else if (IsExtended(key, scan::kEnd)) {
    return ValidateMeasurements(s, session);
  } else if (IsChar(key, ' ')) {
    ClearCell(s, session);
  } else if (IsExtended(key, scan::kF1)) {
    return ScreenId::HelpMeasurement;
  } else if (IsExtended(key, scan::kF10)) {
    s.ClearScreen();
    return ScreenId::ShowMainMenu;
  } else if (IsChar(key, '\b')) {
    DeleteLastCharacter(s, session);
  }
  CellCursor(s, session, s.Foreground());
  return std::nullopt;
}

std::string ReadCellText(const Screen& s, const LabSession& session, int textRow, int column) {
  return shared::ReadBackCell(s, textRow, session.columnStart[column - 1], kCellWidth);
}

void TypeIntoCell(Screen& s, LabSession& session, char c) {
  if (session.cursorTextColumn >= CellStart(session) + kCellWidth) return;
  if (shared::TypedAsPoint(c) != c) {
    c = '.';
    session.lastKey.assign(1, c);
  }
  s.MoveTextCursor(session.cursorTextRow, session.cursorTextColumn);
  s.PrintText(std::string(1, c), LineEnd::No);
  CursorCellText(session) = ReadCellText(s, session, session.cursorTextRow, session.cellColumn);
  ++session.cursorTextColumn;

  // Past the seventh position: on to the L cell, the next row's t cell, or row 1's t cell.
  if (session.cursorTextColumn == CellStart(session) + kCellWidth && session.cellColumn < 2) {
    ++session.cursorTextColumn;  // over the bar
    ++session.cellColumn;
  }
  if (session.cursorTextColumn == CellStart(session) + kCellWidth && session.cellColumn == 2 &&
      session.cellRow < session.rowCount) {
    session.cursorTextColumn = session.columnStart[0];
    session.cellColumn = 1;
    ++session.cellRow;
    session.cursorTextRow += 2;
  }
  if (session.cursorTextColumn == CellStart(session) + kCellWidth && session.cellColumn == 2 &&
      session.cellRow == session.rowCount) {
    session.cursorTextColumn = session.columnStart[0];
    session.cellColumn = 1;
    session.cellRow = 1;
    session.cursorTextRow = TextRowOf(1);
  }
}

void ClearCell(Screen& s, LabSession& session) {
  CellCursor(s, session, kHidden);
  CursorCellText(session).clear();
  s.MoveTextCursor(session.cursorTextRow, CellStart(session));
  s.PrintText(std::string(kCellWidth, ' '), LineEnd::No);
  session.cursorTextColumn = CellStart(session);
}

void DeleteLastCharacter(Screen& s, LabSession& session) {
  std::string& text = CursorCellText(session);
  if (text.empty()) return;
  CellCursor(s, session, kHidden);
  // Blank the last character the cell shows. That is position length - 1 unless typing left
  // blanks inside the cell (after Del the typing position can lie past the end of the new
  // cursor row's shorter text); either way the text stays what the cell shows.
  const int start = CellStart(session);
  int last = kCellWidth - 1;
  while (last > 0 && s.CharacterAt(session.cursorTextRow, start + last) == ' ') --last;
  s.MoveTextCursor(session.cursorTextRow, start + last);
  s.PrintText(" ", LineEnd::No);
  text = ReadCellText(s, session, session.cursorTextRow, session.cellColumn);
  session.cursorTextColumn = start + last;
}

}  // namespace measurements
