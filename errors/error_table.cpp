#include "errors/error_table.h"

#include <algorithm>
#include <string>

#include "errors/error_settings.h"
#include "screen/cp866.h"
#include "shared/cell_cursor.h"
#include "shared/routines.h"
#include "shared/table_messages.h"

namespace errors {

using screen::At;
using screen::LineEnd;
using screen::Screen;
using shared::CellCursor;
using shared::LabSession;
using shared::ScreenId;
using shared::ShowInputError;
namespace scan = screen::scan;

namespace {

// The idle-saver code of this screen.
constexpr int kScreenCode = 2;
// Typed characters a cell takes; its text is read back from one position more.
constexpr int kTypedPositions = 6;
constexpr int kReadPositions = 7;

// Rows 5 to 13 at column 13; row 6 is built by HeadingLine.
constexpr const char* kTableLines[] = {
    "┌──────────────────────────────────┬─────────┬─────────┐",
    nullptr,
    "├──────────────────────────────────┼─────────┼─────────┤",
    "│ Измeритeльнaя линeйкa            │        м│        м│",
    "├──────────────────────────────────┼─────────┼─────────┤",
    "│ Сeкундoмeр                       │        c│        c│",
    "├──────────────────────────────────┼─────────┴─────────┤",
    "│ Имя фaйлa пoгрeшнocтeй           │ ZAVELIN.DAT       │",
    "└──────────────────────────────────┴───────────────────┘",
};

// Row 6, whose column headings begin with the font's glyph for code 127.
std::string HeadingLine() {
  return screen::ToCp866("│ Haзвaниe измeритeльнoгo прибoрa  │   ") + '\x7f' +
         screen::ToCp866(" и   │   ") + '\x7f' + screen::ToCp866(" o   │");
}

std::string& CursorText(LabSession& session) {
  return session.errorText[session.cellRow - 1][session.cellColumn - 1];
}

void HideCursor(Screen& s, const LabSession& session) {
  CellCursor(s, session, 7);
}

// The typing position to the first position of the cursor cell.
void ToCellStart(LabSession& session) {
  session.cursorTextColumn = ErrorCellStartColumn(session.cellColumn);
  session.cursorTextRow = ErrorCellTextRow(session.cellRow);
}

void DrawTableLines(Screen& s) {
  int row = 5;
  for (const char* line : kTableLines) {
    s.MoveTextCursor(row++, 13);
    if (line) {
      shared::PrintUtf8(s, line, LineEnd::Yes);
    } else {
      s.PrintText(HeadingLine(), LineEnd::Yes);
    }
  }
}

void ShowCellTexts(Screen& s, const LabSession& session) {
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 2; ++c) {
      s.MoveTextCursor(ErrorCellTextRow(r), ErrorCellStartColumn(c));
      s.PrintText(session.errorText[r - 1][c - 1], LineEnd::Yes);
    }
  }
}

}  // namespace

ScreenId ShowErrorTable(Screen& s, LabSession& session) {
  s.ClearScreen();
  DrawTableLines(s);
  const FileOutcome loaded = LoadErrorSettings(s, session);
  if (loaded.Ok()) return RepaintErrorTable(s, session);
  const ScreenId next = LoadFailure(s, session, loaded);
  if (session.errorsAccepted) {
    // The values of this run's last End hold while the file cannot be read.
    DrawTableLines(s);
    session.errorText = session.acceptedErrorText;
    ShowCellTexts(s, session);
  }
  return next;
}

ScreenId ResumeErrorTable(Screen& s, LabSession& session) {
  s.ClearScreen();
  DrawTableLines(s);
  ShowCellTexts(s, session);
  return RepaintErrorTable(s, session);
}

ScreenId RepaintErrorTable(Screen& s, LabSession& session) {
  shared::PanelFrame(s, 100, 63, 440, 7);
  shared::PrintAt(s, 3, 32, "PАСЧET ПOГPEШHOСTИ", LineEnd::Yes);
  shared::PanelFrame(s, 200, 20, 240, 1);
  shared::PanelFrame(s, 20, 286, 600, 2);
  shared::PrintAt(s, 22, 5, "Пeрeмeщeниe - ", LineEnd::No);
  s.PrintText("\x1a\x1b\x18\x19", LineEnd::No);
  shared::PrintUtf8(s, ".      Oчиcтить ячeйку - Space.   Koнeц ввoдa - End", LineEnd::Yes);
  shared::PrintAt(s, 23, 5,
                  "Удaлить - Backspace. Вoзврaт к тaблицe дaнныx - ESC.  Выxoд в мeню - F10",
                  LineEnd::Yes);
  session.cellColumn = 1;
  session.cellRow = 1;
  ToCellStart(session);
  CellCursor(s, session, s.Foreground());
  return ErrorKeyLoop(s, session);
}

ScreenId ErrorKeyLoop(Screen& s, LabSession& session) {
  for (;;) {
    session.lastKey = s.PollKey();
    if (shared::CountIdlePoll(session, kScreenCode)) return ScreenId::IdleSaver;
    const std::string& key = session.lastKey;
    if (key.empty()) continue;
    if (shared::IsExtended(key, scan::kDown)) {
      if (session.cellRow < 2) {
        HideCursor(s, session);
        ++session.cellRow;
        ToCellStart(session);
      }
    } else if (shared::IsExtended(key, scan::kUp)) {
      if (session.cellRow > 1) {
        HideCursor(s, session);
        --session.cellRow;
        ToCellStart(session);
      }
    } else if (shared::IsExtended(key, scan::kLeft)) {
      if (session.cellColumn > 1) {
        HideCursor(s, session);
        --session.cellColumn;
        ToCellStart(session);
      }
    } else if (shared::IsExtended(key, scan::kRight)) {
      if (session.cellColumn < 2) {
        HideCursor(s, session);
        ++session.cellColumn;
        ToCellStart(session);
      }
    } else if (shared::IsNumberKey(key)) {
      HideCursor(s, session);
      TypeIntoErrorCell(s, session, key[0]);
    } else if (shared::IsExtended(key, scan::kEnd)) {
      return AcceptErrorTable(s, session);
    } else if (shared::IsChar(key, ' ')) {
      ClearErrorCell(s, session);
    } else if (shared::IsExtended(key, scan::kF1)) {
      return ScreenId::HelpErrors;
    } else if (shared::IsExtended(key, scan::kF10)) {
      s.ClearScreen();
      return ScreenId::ShowMainMenu;
    } else if (shared::IsChar(key, '\x1b')) {
      return ScreenId::ShowMeasurementTable;
    } else if (shared::IsChar(key, '\b')) {
      DeleteLastErrorCharacter(s, session);
    }
    CellCursor(s, session, s.Foreground());
  }
}

void TypeIntoErrorCell(Screen& s, LabSession& session, char character) {
  if (shared::TypedAsPoint(character) != character) {
    character = '.';
    session.lastKey = ".";
  }
  s.MoveTextCursor(session.cursorTextRow, session.cursorTextColumn);
  s.PrintText(std::string(1, character), LineEnd::Yes);
  CursorText(session) = shared::ReadBackCell(
      s, session.cursorTextRow, ErrorCellStartColumn(session.cellColumn), kReadPositions);
  ++session.cursorTextColumn;
  if (session.cursorTextColumn == ErrorCellStartColumn(1) + kTypedPositions) {
    session.cursorTextColumn = ErrorCellStartColumn(2);
    session.cellColumn = 2;
  }
  if (session.cursorTextColumn == ErrorCellStartColumn(2) + kTypedPositions) {
    // On to the next cell in reading order; after the stopwatch's reading error back to
    // the first cell, so the cursor never leaves the four value cells.
    session.cellColumn = 1;
    session.cellRow = session.cellRow == 1 ? 2 : 1;
    ToCellStart(session);
  }
}

void ClearErrorCell(Screen& s, LabSession& session) {
  HideCursor(s, session);
  const int start = ErrorCellStartColumn(session.cellColumn);
  s.MoveTextCursor(session.cursorTextRow, start);
  s.PrintText(std::string(kReadPositions, ' '), LineEnd::Yes);
  session.cursorTextColumn = start;
  CursorText(session).clear();
}

void DeleteLastErrorCharacter(Screen& s, LabSession& session) {
  std::string& text = CursorText(session);
  if (text.empty()) return;
  HideCursor(s, session);
  text.pop_back();
  const int n = static_cast<int>(text.size());
  const int start = ErrorCellStartColumn(session.cellColumn);
  // A text loaded from a hand-edited file can be longer than the six typed positions:
  // nothing outside the cell is blanked, and the typing position stays on a typed position,
  // so typing on goes to the next cell instead of over the unit letter and the bars.
  if (n < kReadPositions) {
    s.MoveTextCursor(session.cursorTextRow, start + n);
    s.PrintText(" ", LineEnd::Yes);
  }
  session.cursorTextColumn = start + std::min(n, kTypedPositions - 1);
}

ScreenId AcceptErrorTable(Screen& s, LabSession& session) {
  for (int c = 1; c <= 2; ++c) {
    for (int r = 1; r <= 2; ++r) {
      const std::string& text = session.errorText[r - 1][c - 1];
      if (std::count(text.begin(), text.end(), '.') > 1) {
        shared::Beep(s);
        ShowInputError(s, r, c);
        HideCursor(s, session);
        return ScreenId::RepaintErrorTable;
      }
      session.errorValue[r - 1][c - 1] = Screen::ParseNumber(text);
    }
  }
  session.acceptedErrorText = session.errorText;
  session.errorsAccepted = true;
  const FileOutcome saved = SaveErrorSettings(s, session);
  if (!saved.Ok()) return SaveFailure(s, saved);
  return ScreenId::ShowResults;
}

}  // namespace errors
