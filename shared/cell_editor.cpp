#include "shared/cell_editor.h"

#include <algorithm>

#include "shared/routines.h"

namespace shared {

using screen::At;
using screen::LineEnd;
using screen::Screen;
namespace keys = screen::keys;

namespace {

// A cell's text: the characters its positions show, without the blanks.
std::string NonBlank(const ShownCell& shown) {
  std::string text;
  for (char c : shown) {
    if (c != ' ') text.push_back(c);
  }
  return text;
}

}  // namespace

void PrintOverCells(Screen& s, LabSession& session, const CellGrid& grid, int textRow, int column,
                    std::string_view cp866) {
  s.MoveTextCursor(textRow, column);
  s.PrintText(cp866, LineEnd::No);
  // The table row on `textRow`, if any (TextRowOf). The cells lie left of the last column,
  // where the print is cut.
  const int row = textRow / 2 - 3;
  if (textRow % 2 != 0 || row < 1 || row > grid.rows(session)) return;
  for (int cell = 0; cell < 2; ++cell) {
    ShownCell& shown = grid.shown(session, row, cell + 1);
    for (int k = 0; k < grid.readWidth; ++k) {
      const auto at = static_cast<std::size_t>(grid.columnStart[cell] + k - column);
      if (at < cp866.size()) shown[k] = cp866[at];
    }
  }
}

void CellEditor::ToFirstCell() {
  cellRow_ = 1;
  cellColumn_ = 1;
  ToCellStart();
}

void CellEditor::RowUp() {
  --cellRow_;
  cursorTextRow_ = TextRowOf(cellRow_);
}

void CellEditor::ToCellStart() {
  cursorTextColumn_ = CellStart();
  cursorTextRow_ = TextRowOf(cellRow_);
}

void CellEditor::DrawCursor(Screen& s, screen::Ink colour) const {
  const auto x = static_cast<float>(8 * cursorTextColumn_);
  const auto y = static_cast<float>(14 * cursorTextRow_);
  s.DrawLine(At(x - 8, y), At(x - 1, y), colour);
}

bool CellEditor::Move(Screen& s, const LabSession& session, screen::Key key) {
  const int rows = grid_->rows(session);
  int row = cellRow_, column = cellColumn_;
  if (key == keys::kDown) {
    row = std::min(cellRow_ + 1, rows);
  } else if (key == keys::kUp) {
    row = std::max(cellRow_ - 1, 1);
  } else if (key == keys::kLeft) {
    column = 1;
  } else if (key == keys::kRight) {
    column = 2;
  } else if (key == keys::kTab) {
    column = cellColumn_ == 1 ? 2 : 1;
    if (column == 1) row = cellRow_ < rows ? cellRow_ + 1 : 1;
  } else if (key == keys::kShiftTab) {
    column = cellColumn_ == 2 ? 1 : 2;
    if (column == 2) row = cellRow_ > 1 ? cellRow_ - 1 : rows;
  } else {
    return false;
  }
  if (row != cellRow_ || column != cellColumn_) MoveTo(s, row, column);
  return true;
}

void CellEditor::MoveTo(Screen& s, int row, int column) {
  DrawCursor(s, kHiddenCursor);
  cellRow_ = row;
  cellColumn_ = column;
  ToCellStart();
}

bool CellEditor::PointAt(Screen& s, const LabSession& session, screen::PointerPress press) {
  // A cell reaches from the middle of the line above its text row to the middle of the line
  // below, and from the middle of its left line to the middle of its right one, so that the
  // cells of a table touch and a finger need not hit the digits.
  constexpr int kHalfCellHeight = 7, kHalfCellWidth = 4;
  for (int row = 1; row <= grid_->rows(session); ++row) {
    const int top = 14 * (TextRowOf(row) - 2) + kHalfCellHeight;
    if (press.y < top || press.y >= top + 28) continue;
    for (int column = 1; column <= 2; ++column) {
      const int left = 8 * (grid_->bars[column - 1] - 1) + kHalfCellWidth;
      const int right = 8 * (grid_->bars[column] - 1) + kHalfCellWidth;
      if (press.x < left || press.x >= right) continue;
      MoveTo(s, row, column);
      DrawCursor(s, screen::Ink::Current());
      return true;
    }
  }
  return false;
}

char CellEditor::Type(Screen& s, LabSession& session, char c) {
  if (cursorTextColumn_ >= CellStart() + grid_->typedWidth) return c;
  c = TypedAsPoint(c);
  PrintOverCells(s, session, *grid_, cursorTextRow_, cursorTextColumn_, std::string_view(&c, 1));
  CursorText(session) = NonBlank(CursorShown(session));
  ++cursorTextColumn_;
  if (cursorTextColumn_ < CellStart() + grid_->typedWidth) return c;
  // On to the next cell in reading order; from the last cell back to the first.
  if (cellColumn_ == 1) {
    cellColumn_ = 2;
  } else {
    cellColumn_ = 1;
    cellRow_ = cellRow_ < grid_->rows(session) ? cellRow_ + 1 : 1;
  }
  ToCellStart();
  return c;
}

void CellEditor::Clear(Screen& s, LabSession& session) {
  DrawCursor(s, kHiddenCursor);
  CursorText(session).clear();
  PrintOverCells(s, session, *grid_, cursorTextRow_, CellStart(),
                 std::string(grid_->readWidth, ' '));
  cursorTextColumn_ = CellStart();
}

void CellEditor::Backspace(Screen& s, LabSession& session) {
  std::string& text = CursorText(session);
  if (text.empty()) return;
  DrawCursor(s, kHiddenCursor);
  const int start = CellStart();
  if (grid_->backspace == BackspaceRule::LastShown) {
    // Blank the last character the cell shows. That is position length - 1 unless typing
    // left blanks inside the cell; either way the text stays what the cell shows.
    const ShownCell& shown = CursorShown(session);
    int last = grid_->readWidth - 1;
    while (last > 0 && shown[last] == ' ') --last;
    PrintOverCells(s, session, *grid_, cursorTextRow_, start + last, " ");
    text = NonBlank(shown);
    cursorTextColumn_ = start + last;
    return;
  }
  text.pop_back();
  const int n = static_cast<int>(text.size());
  // A text loaded from a hand-edited file can be longer than the cell: nothing outside the
  // cell is blanked, and the typing position stays on a typed position, so typing on goes to
  // the next cell instead of over the unit letter and the bars.
  if (n < grid_->readWidth) {
    PrintOverCells(s, session, *grid_, cursorTextRow_, start + n, " ");
  }
  cursorTextColumn_ = start + std::min(n, grid_->typedWidth - 1);
}

}  // namespace shared
