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
using shared::SettingsStore;
using shared::ShowInputError;

namespace {

// Rows 5 to 13 at column 13: the borders, and between them the rows of texts in their cells
// (the first 34 wide, the others 9, the file name's 19).
constexpr const char* kBorders[] = {
    "┌──────────────────────────────────┬─────────┬─────────┐",
    "├──────────────────────────────────┼─────────┼─────────┤",
    "├──────────────────────────────────┼─────────┼─────────┤",
    "├──────────────────────────────────┼─────────┴─────────┤",
    "└──────────────────────────────────┴───────────────────┘",
};

// A row of texts: a bar, then each cell closed by a bar.
std::string TextRow(std::initializer_list<std::string> cells) {
  std::string row = "│";
  for (const std::string& c : cells) row += c + "│";
  return row;
}

// The first column's texts after a blank, the headings centred, the units right in the cells;
// the value cells empty.
void DrawTableLines(Screen& s, LabSession& session) {
  constexpr texts::Align Left = texts::Align::Left, Centre = texts::Align::Centre,
                         Right = texts::Align::Right;
  using texts::InCell;
  const texts::Catalogue::Errors& t = shared::Texts().errors;
  auto label = [](std::string_view text) { return InCell(" " + std::string(text), 34, Left); };
  const std::string rows[] = {
      kBorders[0],
      TextRow({label(t.nameHeading), InCell(t.instrumentalHeading, 9, Centre),
               InCell(t.readingHeading, 9, Centre)}),
      kBorders[1],
      TextRow({label(t.ruler), InCell(t.metre, 9, Right), InCell(t.metre, 9, Right)}),
      kBorders[2],
      TextRow({label(t.stopwatch), InCell(t.second, 9, Right), InCell(t.second, 9, Right)}),
      kBorders[3],
      TextRow({label(t.fileRow), InCell(" " + std::string(kSettingsFileName), 19, Left)}),
      kBorders[4],
  };
  int row = 5;
  for (const std::string& line : rows) {
    shared::PrintOverCells(s, session, kErrorGrid, row++, 13, screen::ToCp866(line));
  }
}

}  // namespace

ScreenId ShowErrorTable(Screen& s, LabSession& session, SettingsStore& settings) {
  s.ClearScreen();
  DrawTableLines(s, session);
  FileOutcome loaded = LoadErrorSettings(s, session, settings);
  // A pupil without a file of their own starts from the class's values, until their first End.
  if (loaded.Missing() && !session.errorsAccepted && settings.ClassFile()) {
    loaded = LoadClassSettings(s, session, settings);
  }
  if (loaded.Ok()) return RepaintErrorTable(s, session, settings);
  // None of a class file that cannot be read stays in the cells.
  if (loaded.classFile) DrawTableLines(s, session);
  const ScreenId next = LoadFailure(s, session, settings, loaded);
  if (session.errorsAccepted) {
    // The values of this run's last End hold while the file cannot be read.
    DrawTableLines(s, session);
    session.errorText = session.acceptedErrorText;
    ShowErrorTexts(s, session);
  }
  return next;
}

ScreenId ResumeErrorTable(Screen& s, LabSession& session, SettingsStore& settings) {
  s.ClearScreen();
  DrawTableLines(s, session);
  ShowErrorTexts(s, session);
  return RepaintErrorTable(s, session, settings);
}

ScreenId RepaintErrorTable(Screen& s, LabSession& session, SettingsStore& settings) {
  shared::PanelFrame(s, 100, 63, 440, 7);
  const texts::Catalogue::Errors& t = shared::Texts().errors;
  shared::Print(s, t.title, LineEnd::Yes);
  shared::TitlePanel(s);
  shared::StatusPanel(s);
  shared::Print(s, t.moveHelp, LineEnd::Yes);
  shared::Print(s, t.editHelp, LineEnd::Yes);
  CellEditor editor(kErrorGrid);
  editor.DrawCursor(s, screen::Ink::Current());
  return ErrorKeyLoop(s, session, settings, editor);
}

namespace {

std::optional<ScreenId> Esc(Screen&, LabSession&, CellEditor&) {
  return ScreenId::ShowMeasurementTable;
}

}  // namespace

ScreenId ErrorKeyLoop(Screen& s, LabSession& session, SettingsStore& settings, CellEditor& editor) {
  const shared::TableKeys keys = {
      .resume = ScreenId::ResumeErrorTable,
      .help = ScreenId::HelpErrors,
      .end = [&settings](Screen& screen, LabSession& lab, CellEditor& cells)
          -> std::optional<ScreenId> { return AcceptErrorTable(screen, lab, settings, cells); },
      .esc = Esc,
  };
  return shared::TableKeyLoop(s, session, editor, keys);
}

ScreenId AcceptErrorTable(Screen& s, LabSession& session, SettingsStore& settings,
                          const CellEditor& editor) {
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
  const FileOutcome saved = SaveErrorSettings(session, settings);
  if (!saved.Ok()) return SaveFailure(s, settings, saved);
  return ScreenId::ShowResults;
}

}  // namespace errors
