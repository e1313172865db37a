#include "measurements/measurement_table.h"

#include <algorithm>
#include <string>

#include "measurements/measurement_keys.h"
#include "measurements/table_texts.h"
#include "shared/routines.h"

namespace measurements {

using screen::Colour;

using screen::At;
using screen::LineEnd;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

namespace {

// A cell's text padded with blanks to the cell's width.
std::string Padded(const std::string& text) {
  std::string cell = text.substr(0, kCellWidth);
  cell.resize(kCellWidth, ' ');
  return cell;
}

}  // namespace

const shared::CellGrid kMeasurementGrid = {
    [](const LabSession& session) { return session.rowCount; },
    {39, 47},
    kCellWidth,
    kCellWidth,
    shared::BackspaceRule::LastShown,
    [](LabSession& session, int row, int column) -> std::string& {
      return session.cellText[row - 1][column - 1];
    },
    [](LabSession& session, int row, int column) -> shared::ShownCell& {
      return session.cellShown[row - 1][column - 1];
    },
    {38, 46, 54},
};

ScreenId OpenMeasurementTable(Screen& s, LabSession& session) {
  // One row, or the rows of a report's table the program started with, on their first showing.
  session.rowCount = std::max(1, session.startRows);
  session.startRows = 0;
  s.SetSoftKeyText(1, "");
  s.SetSoftKeyText(10, "");
  s.SetSoftKeyText(3, "list ");
  return ShowMeasurementTable(s, session);
}

ScreenId ShowMeasurementTable(Screen& s, LabSession& session) {
  // Two clears: the first stands for entering the display mode afresh (every pixel at
  // attribute 0, the cursor at row 1, column 1; the facade has one mode, so that is a clear),
  // the second is the table's own clear after its colours. It changes no pixel: SetColors only
  // changes the colour that attribute 0 shows.
  s.ClearScreen();
  s.SetColors(Colour::DarkGrey, Colour::LightGrey);
  s.ClearScreen();
  return RepaintMeasurementTable(s, session);
}

ScreenId RepaintMeasurementTable(Screen& s, LabSession& session) {
  PaintMeasurementTable(s, session);
  shared::CellEditor editor(kMeasurementGrid);
  return MeasurementKeyLoop(s, session, editor);
}

void PaintMeasurementTable(Screen& s, LabSession& session) {
  shared::StatusPanel(s);
  const texts::Catalogue::Table& t = shared::Texts().table;
  shared::Print(s, t.moveHelp, LineEnd::No);
  shared::Print(s, t.editHelp, LineEnd::No);

  shared::TitlePanel(s);
  shared::Print(s, t.title, LineEnd::No);

  shared::PrintAt(s, 5, 1, kTopBorder, LineEnd::Yes);
  shared::PrintAt(s, 6, 1, kHeadingStart, LineEnd::No);
  const std::string_view headings[] = {t.numberHeading, t.timeHeading, t.distanceHeading};
  for (int k = 0; k < 3; ++k) {
    shared::PrintUtf8(s, texts::InCell(headings[k], kHeadingWidths[k], texts::Align::Centre),
                      LineEnd::No);
    shared::PrintUtf8(s, kBar, k == 2 ? LineEnd::Yes : LineEnd::No);
  }
  for (int r = 1; r <= session.rowCount; ++r) {
    PrintSeparator(s, TextRowOf(r) - 1);
    PrintDataLine(s, session, r);
  }
  PrintBottomBorder(s, TextRowOf(session.rowCount) + 1);
  TableFrame(s, session);
  shared::CellEditor(kMeasurementGrid).DrawCursor(s, screen::Ink::Current());
}

void TableFrame(Screen& s, const LabSession& session) {
  const auto bottom = static_cast<float>(93 + 28 * session.rowCount);
  const screen::Ink fg = screen::Ink::Current();
  s.DrawLine(At(220, 63), At(428, 63), Colour::White);
  s.DrawLine(At(428, 63), At(428, bottom), Colour::White);
  s.DrawLine(At(221, 64), At(427, 64), Colour::White);
  s.DrawLine(At(427, 64), At(427, bottom - 1), Colour::White);
  s.DrawLine(At(219, 63), At(219, bottom), fg);
  s.DrawLine(At(219, bottom), At(427, bottom), fg);
  s.DrawLine(At(220, 64), At(220, bottom - 1), fg);
}

void PrintSeparator(Screen& s, int textRow) {
  shared::PrintAt(s, textRow, 1, kSeparator, LineEnd::Yes);
}

void PrintBottomBorder(Screen& s, int textRow) {
  shared::PrintAt(s, textRow, 1, kBottomBorder, LineEnd::Yes);
}

void PrintDataLine(Screen& s, LabSession& session, int row) {
  const auto& texts = session.cellText[row - 1];
  const int textRow = TextRowOf(row);
  shared::PrintAt(s, textRow, 1, kDataLineStart, LineEnd::No);
  s.PrintNumber(static_cast<float>(row), LineEnd::No);
  shared::PrintUtf8(s, kNumberEnd, LineEnd::No);
  for (int c = 1; c <= 2; ++c) {
    shared::PrintOverCells(s, session, kMeasurementGrid, textRow,
                           kMeasurementGrid.columnStart[c - 1], Padded(texts[c - 1]));
    shared::PrintUtf8(s, kBar, c == 2 ? LineEnd::Yes : LineEnd::No);
  }
}

}  // namespace measurements
