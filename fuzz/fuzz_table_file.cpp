// Reads arbitrary bytes as a report's CSV: nothing crashes, and a table that is taken holds one
// to six rows of texts a cell can hold, which the session then shows as they are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "report/table_file.h"
#include "shared/lab_session.h"
#include "shared/opened_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const report::TableFile table = report::ParseTableFile(bytes);
  if (table.fault != report::TableFault::None) {
    if (!table.rows.empty()) std::abort();
    shared::LabSession session;
    if (shared::OpenTableBytes(bytes, session).empty() || session.rowCount != 0) std::abort();
    return 0;
  }
  if (table.rows.empty() || table.rows.size() > 6) std::abort();
  for (const auto& row : table.rows) {
    for (const auto& cell : row) {
      if (cell.empty() || cell.size() > 7) std::abort();
      for (char c : cell) {
        if (!(c == '.' || (c >= '0' && c <= '9'))) std::abort();
      }
    }
  }
  shared::LabSession session;
  if (!shared::OpenTableBytes(bytes, session).empty()) std::abort();
  if (session.rowCount != static_cast<int>(table.rows.size())) std::abort();
  return 0;
}
