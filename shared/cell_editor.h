// The one cell editor of the two tables. Each table describes its grid once (a CellGrid); the
// editor moves the cursor over it, types into a cell, clears a cell and removes a cell's last
// character, with the cursor's place as its own state for one visit of the table. What each
// cell shows is kept beside its text (the grid's `shown`), so that the editor never reads the
// screen: a cell's text is what its positions show, without the blanks.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "screen/screen.h"
#include "shared/lab_session.h"

namespace shared {

// The colour that hides the cursor underline: the background of the tables.
constexpr screen::Colour kHiddenCursor = screen::Colour::LightGrey;

// Text row of table row `row` (1-based), in both tables.
constexpr int TextRowOf(int row) {
  return 2 * row + 6;
}

// How Backspace finds the character it removes.
enum class BackspaceRule {
  LastShown,   // the last non-blank position the cell shows; the text is what it shows after
  LastOfText,  // the text's last character; the position after the shortened text is blanked
};

// One table's grid: its rows, its two columns of cells and how a cell is typed and read.
struct CellGrid {
  int (*rows)(const LabSession& session);  // rows shown now
  std::array<int, 2> columnStart;          // text column of each column's first position
  int typedWidth;                          // positions typed before moving to the next cell
  int readWidth;                           // positions whose characters make the cell's text
  BackspaceRule backspace;
  std::string& (*text)(LabSession& session, int row, int column);  // a cell's text, 1-based
  // What the cell's readWidth positions show, blanks included. Mostly the text padded, but
  // typing after Del can leave blanks inside a cell, and a long text read from the settings file
  // runs on into the cell beside it.
  ShownCell& (*shown)(LabSession& session, int row, int column);
  std::array<int, 3> bars;  // text columns of the table's lines left of, between and right of
                            // the two columns: a cell is what lies between its two lines
};

// Prints `cp866` from `column` of `textRow` (as Screen::PrintText, cut at the last column, the
// text cursor left after it) and notes what it puts on the cells of `grid` there, on the rows
// shown. Every print that reaches a table's cells goes through here.
void PrintOverCells(screen::Screen& s, LabSession& session, const CellGrid& grid, int textRow,
                    int column, std::string_view cp866);

class CellEditor {
 public:
  // The cursor on the first cell.
  explicit CellEditor(const CellGrid& grid) : grid_(&grid) { ToFirstCell(); }

  void ToFirstCell();
  // The underline of the typing position in `colour` (kHiddenCursor hides it).
  void DrawCursor(screen::Screen& s, screen::Ink colour) const;
  // The keys that move the cursor: true when `key` is one of them. The four arrows (an arrow at
  // the border changes nothing); Tab, the next cell in reading order (as Right, then the next
  // row's first cell, and from the last cell the first); Shift+Tab the cell before. The typing
  // position goes to the start of the new cell. Enter is none of them.
  bool Move(screen::Screen& s, const LabSession& session, screen::Key key);
  // A pointer press on a cell moves the cursor there, with the typing position at the cell's
  // start, and shows it; a press anywhere else changes nothing. True on a cell.
  bool PointAt(screen::Screen& s, const LabSession& session, screen::PointerPress press);
  // Overwrites the typing position with `c` (a key that types a point becomes "."), takes the
  // cell's text from what it shows and moves on: after the last typed position to the next cell
  // in reading order, and from the last cell to the first. Returns the character as typed, or
  // `c` when the typing position is past the cell's typed width and nothing is typed.
  char Type(screen::Screen& s, LabSession& session, char c);
  // Space: empties the cursor cell; typing restarts at its first position.
  void Clear(screen::Screen& s, LabSession& session);
  // Backspace: removes the cell's last character by the grid's rule; nothing on an empty cell.
  void Backspace(screen::Screen& s, LabSession& session);

  // The cursor cell (table row and column, 1-based) and the typing position (text row and
  // column); the typing row is always the cell's.
  int CellRow() const { return cellRow_; }
  int CellColumn() const { return cellColumn_; }
  int CursorTextRow() const { return cursorTextRow_; }
  int CursorTextColumn() const { return cursorTextColumn_; }
  // The same typing column one row up: the cursor's row was the last and is gone.
  void RowUp();

 private:
  int CellStart() const { return grid_->columnStart[cellColumn_ - 1]; }
  std::string& CursorText(LabSession& session) const {
    return grid_->text(session, cellRow_, cellColumn_);
  }
  // What the cursor cell shows.
  ShownCell& CursorShown(LabSession& session) const {
    return grid_->shown(session, cellRow_, cellColumn_);
  }
  void ToCellStart();
  void MoveTo(screen::Screen& s, int row, int column);
  const CellGrid* grid_;
  int cellRow_ = 1;
  int cellColumn_ = 1;
  int cursorTextRow_ = TextRowOf(1);
  int cursorTextColumn_ = 0;
};

}  // namespace shared
