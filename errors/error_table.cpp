#include "errors/error_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "errors/error_settings.h"
#include "screen/cp866.h"
#include "shared/cell_editor.h"
#include "shared/routines.h"
#include "shared/table_keys.h"
#include "shared/table_messages.h"

namespace errors {

using screen::At;
using screen::LineEnd;
using screen::Screen;
using shared::CellEditor;
using shared::LabSession;
using shared::ScreenId;
using shared::ShowInputError;

namespace {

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
      s.MoveTextCursor(shared::TextRowOf(r), ErrorCellStartColumn(c));
      s.PrintText(session.errorText[r - 1][c - 1], LineEnd::Yes);
    }
  }
}

}  // namespace

const shared::CellGrid kErrorGrid = {
    [](const LabSession&) { return 2; },
    {ErrorCellStartColumn(1), ErrorCellStartColumn(2)},
    6,
    7,
    shared::BackspaceRule::LastOfText,
    [](LabSession& session, int row, int column) -> std::string& {
      return session.errorText[row - 1][column - 1];
    },
    {48, 58, 68},
};

ScreenId ShowErrorTable(Screen& s, LabSession& session) {
  s.ClearScreen();
  DrawTableLines(s);
  FileOutcome loaded = LoadErrorSettings(s, session);
  // A pupil without a file of their own starts from the class's values, until their first End.
  if (loaded.Missing() && !session.errorsAccepted && s.ClassFile()) {
    loaded = LoadClassSettings(s, session);
  }
  if (loaded.Ok()) return RepaintErrorTable(s, session);
  // None of a class file that cannot be read stays in the cells.
  if (loaded.classFile) DrawTableLines(s);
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
  shared::TitlePanel(s);
  shared::StatusPanel(s);
  shared::PrintAt(s, 22, 5, "Пeрeмeщeниe - ", LineEnd::No);
  s.PrintText("\x1a\x1b\x18\x19", LineEnd::No);
  shared::PrintUtf8(s, ".      Oчиcтить ячeйку - Space.   Koнeц ввoдa - End", LineEnd::Yes);
  shared::PrintAt(s, 23, 5,
                  "Удaлить - Backspace. Вoзврaт к тaблицe дaнныx - ESC.  Выxoд в мeню - F10",
                  LineEnd::Yes);
  CellEditor editor(kErrorGrid);
  editor.DrawCursor(s, screen::Ink::Current());
  return ErrorKeyLoop(s, session, editor);
}

namespace {

std::optional<ScreenId> End(Screen& s, LabSession& session, CellEditor& editor) {
  return AcceptErrorTable(s, session, editor);
}

std::optional<ScreenId> Esc(Screen&, LabSession&, CellEditor&) {
  return ScreenId::ShowMeasurementTable;
}

constexpr shared::TableKeys kErrorKeys = {
    .resume = ScreenId::ResumeErrorTable,
    .help = ScreenId::HelpErrors,
    .end = End,
    .esc = Esc,
};

}  // namespace

ScreenId ErrorKeyLoop(Screen& s, LabSession& session, CellEditor& editor) {
  return shared::TableKeyLoop(s, session, editor, kErrorKeys);
}

ScreenId AcceptErrorTable(Screen& s, LabSession& session, const CellEditor& editor) {
  for (int c = 1; c <= 2; ++c) {
    for (int r = 1; r <= 2; ++r) {
      const std::string& text = session.errorText[r - 1][c - 1];
      if (std::count(text.begin(), text.end(), '.') > 1) {
        shared::Beep(s);
        ShowInputError(s, r, c);
        editor.DrawCursor(s, shared::kHiddenCursor);
        return ScreenId::RepaintErrorTable;
      }
      session.errorValue[r - 1][c - 1] = screen::ParseNumber(text);
    }
  }
  session.acceptedErrorText = session.errorText;
  session.errorsAccepted = true;
  const FileOutcome saved = SaveErrorSettings(s, session);
  if (!saved.Ok()) return SaveFailure(s, saved);
  return ScreenId::ShowResults;
}

}  // namespace errors
