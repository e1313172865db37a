// The program-wide state shared by all screens; every field lives for the whole run.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "shared/key_loop.h"
#include "shared/screen_id.h"

namespace shared {

// The measurement table's rows and their texts, as a report or a close request sees them.
struct TableRows {
  int count = 0;
  std::array<std::array<std::string, 2>, 6> text;  // no braces: they crash clang 14 here
  bool operator==(const TableRows&) const = default;
};

// What a table cell shows, position by position (see CellGrid::shown): the seven positions whose
// characters make the cell's text in both tables (their grids' readWidth). The prints that draw
// a table set every position before the editor edits any.
using ShownCell = std::array<char, 7>;

struct LabSession {
  // The key loops' own state, apart from the lab's data; it goes from screen to screen with
  // the session because the saver returns to the editor that left for it.
  KeyLoopState keys;
  int menuItem = 0;  // 1-4

  // Measurements: row r, column c (0-based here): c = 0 time t, c = 1 distance L.
  int rowCount = 0;  // 1-6 once the table has been opened
  // The texts' arrays have no braces: the strings start empty anyway, and clang 14 (the fuzz
  // build) crashes on a braced array of arrays of strings here.
  std::array<std::array<std::string, 2>, 6> cellText;
  // What each cell shows, its seven positions (see CellGrid::shown).
  ShownCell cellShown[6][2]{};  // a plain array: no indexing function in the page
  std::array<std::array<float, 2>, 6> cellValue{};
  // Rows opened from a report's table: the table's first opening shows them all.
  int startRows = 0;
  // The rows the last offered report was made from (none before the first results).
  std::optional<TableRows> reportRows;

  // Errors: row 0 ruler (m), row 1 stopwatch (s); column 0 instrumental, column 1 reading.
  std::array<std::array<std::string, 2>, 2> errorText;
  // What each cell shows. It goes from screen to screen with the session because the table
  // comes back after its input error message with its cells as the pupil left them.
  ShownCell errorShown[2][2]{};
  std::array<std::array<float, 2>, 2> errorValue{};
  // The texts of the last End in this run: they stand in for a settings file that cannot be
  // read afterwards, so accepted values hold for the rest of the run.
  std::array<std::array<std::string, 2>, 2> acceptedErrorText;
  bool errorsAccepted = false;
  // The settings file last read was damaged, or holds bytes the program would not write (a
  // teacher's comment, decimal commas): its bytes go to ZAVELIN.DAT.bak before the next save
  // replaces it.
  bool settingsDamaged = false;
};

}  // namespace shared
