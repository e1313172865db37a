// Reading a report's CSV back into the measurement table: the program's own file, in either
// language, and nothing else. A pure function of the file's bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// What a cell of the measurement table holds at most, and the keys that type into it: digits
// and the point (a comma types a point too).
constexpr int kTableCellWidth = 7;
constexpr int kTableMaxRows = 6;

// Why a file is not a report's table.
enum class TableFault {
  None,
  Empty,            // no bytes at all
  NotATable,        // the first line is not the report's header (another program's file, binary)
  NoRows,           // the header and nothing else
  TooManyRows,      // a seventh row
  BadRow,           // `row`: not four fields, or not the row's own number
  BadCell,          // `row`, `column` (1 t, 2 L): not a text the cell could hold
  BadAcceleration,  // `row`: the fourth field is no number
};

struct TableFile {
  TableFault fault = TableFault::None;
  int row = 0;     // 1-based, for the row faults
  int column = 0;  // 1 t, 2 L, for BadCell
  // The cells' texts as the table shows them: t and L of each row, in order.
  std::vector<std::array<std::string, 2>> rows;
};

// Reads the CSV the report writes: an optional UTF-8 byte-order mark, the header of any
// language's catalogue, then one to six rows "N;t;L;a" numbered from 1, lines ended by CR LF
// or LF (the last one may have none). The t and L texts become what typing them would put in
// the cell: a decimal comma becomes a point, and a 0 before the point is left out, as the
// program writes its numbers (0,80 -> .80; 2,10 -> 2.10). Each must then be one to seven
// digits and points. Anything else is refused with the first fault found.
TableFile ParseTableFile(std::string_view bytes);

}  // namespace report
