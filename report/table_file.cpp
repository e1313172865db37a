/*
 * Turns the bytes of a report's CSV back into the texts of the table's cells. ParseTableFile cuts
 * off one line at a time, checks the header first and then each row from left to right, and stops
 * at the first fault. A fault found in a row replaces the whole result, so no rows read before it
 * are handed on.
 */
#include "report/table_file.h"

#include "texts/catalogue.h"

namespace report {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Splits off the next line (without its CR LF or LF); false at the end of the bytes.
bool NextLine(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const std::size_t end = rest.find('\n');
  line = rest.substr(0, end);
  // A final line end leaves nothing behind it and so makes no extra row; a blank line elsewhere
  // counts as a line and fails as BadRow.
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

// Empty fields are kept, so "1;;2;" gives four.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t semicolon = line.find(';');
    fields.push_back(line.substr(0, semicolon));
    if (semicolon == std::string_view::npos) return fields;
    line.remove_prefix(semicolon + 1);
  }
}

bool IsHeader(std::string_view line) {
  for (const texts::Catalogue* c : texts::All()) {
    if (line == c->report.csvHeader) return true;
  }
  return false;
}

// The cell's text for a field, or false when no cell could hold it.
bool CellText(std::string_view field, std::string& cell) {
  // The 0 goes before the length is checked, so "0,123456" fits as the seven characters ".123456".
  if (field.size() >= 2 && field[0] == '0' && (field[1] == ',' || field[1] == '.')) {
    field.remove_prefix(1);
  }
  if (field.empty() || field.size() > static_cast<std::size_t>(kTableCellWidth)) return false;
  cell.clear();
  for (char c : field) {
    if (c == ',') c = '.';
    if (!IsDigit(c) && c != '.') return false;
    cell.push_back(c);
  }
  return true;
}

// The acceleration column: digits with at most one decimal separator.
bool IsNumber(std::string_view field) {
  int digits = 0, separators = 0;
  for (char c : field) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == ',' || c == '.') {
      ++separators;
    } else {
      return false;
    }
  }
  return digits > 0 && separators <= 1;
}

}  // namespace

TableFile ParseTableFile(std::string_view bytes) {
  TableFile out;
  if (bytes.empty()) {
    out.fault = TableFault::Empty;
    return out;
  }
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  std::string_view line;
  if (!NextLine(bytes, line) || !IsHeader(line)) {
    out.fault = TableFault::NotATable;
    return out;
  }
  while (NextLine(bytes, line)) {
    const int row = static_cast<int>(out.rows.size()) + 1;
    // Checked before the fields, so any seventh line gives TooManyRows, whatever it holds.
    if (row > kTableMaxRows) {
      out = {TableFault::TooManyRows, row, 0, {}};
      return out;
    }
    const std::vector<std::string_view> fields = Fields(line);
    // The number is compared as text: "01" is not row 1.
    if (fields.size() != 4 || fields[0] != std::to_string(row)) {
      out = {TableFault::BadRow, row, 0, {}};
      return out;
    }
    std::array<std::string, 2> cells;
    for (int column = 1; column <= 2; ++column) {
      if (!CellText(fields[column], cells[column - 1])) {
        out = {TableFault::BadCell, row, column, {}};
        return out;
      }
    }
    if (!IsNumber(fields[3])) {
      out = {TableFault::BadAcceleration, row, 0, {}};
      return out;
    }
    out.rows.push_back(std::move(cells));
  }
  if (out.rows.empty()) out.fault = TableFault::NoRows;
  return out;
}

}  // namespace report
