/*
 * Turns the bytes of a report's table into session rows, and every failure into a text for the
 * pupil. A file's bytes pass through OpenTableBytes to the parser, and the session is written only
 * once the parse has found no fault. An empty string therefore means success throughout, and any
 * other string is the reason. The remaining functions work on copies of the table's texts, so that
 * a report's rows can be compared with the rows shown now.
 */
#include "shared/opened_table.h"

#include "texts/catalogue.h"

namespace shared {

namespace {

const texts::Catalogue::Program::OpenReasons& Reasons() {
  return texts::Current().program.openReasons;
}

}  // namespace

TableRows ShownRows(const LabSession& session) {
  TableRows rows;
  rows.count = session.rowCount;
  // The second bound keeps the index inside the six-row array whatever rowCount holds.
  for (int r = 0; r < session.rowCount && r < 6; ++r) rows.text[r] = session.cellText[r];
  return rows;
}

bool HoldsTypedValue(const TableRows& rows) {
  for (int r = 0; r < rows.count && r < 6; ++r) {
    if (!rows.text[r][0].empty() || !rows.text[r][1].empty()) return true;
  }
  return false;
}

bool Covers(const TableRows& report, const TableRows& now) {
  for (int r = 0; r < now.count && r < 6; ++r) {
    // A row with both cells empty has nothing to lose, so it needs no counterpart. With a report
    // of two rows, an empty third row still counts as covered, while a text in it gives false.
    if (now.text[r][0].empty() && now.text[r][1].empty()) continue;
    if (r >= report.count || now.text[r] != report.text[r]) return false;
  }
  return true;
}

std::string OpenTableFile(screen::FileSystem& files, const std::string& path, LabSession& session) {
  namespace fs = screen::file_status;
  screen::FileStatus status = files.OpenRead(path);
  std::string bytes;
  if (status == fs::kOk) {
    char buffer[4096];
    for (;;) {
      std::size_t got = 0;
      status = files.Read(buffer, sizeof buffer, got);
      // A successful read of zero bytes is the end of the file and leaves the status at kOk. A
      // failed read leaves its own code, which the check after Close turns into a reason, so a
      // partly read file is never parsed.
      if (status != fs::kOk || got == 0) break;
      bytes.append(buffer, got);
    }
    files.Close();
  }
  if (status != fs::kOk) return FileStatusReason(status);
  return OpenTableBytes(bytes, session);
}

std::string OpenTableBytes(std::string_view bytes, LabSession& session) {
  const report::TableFile table = report::ParseTableFile(bytes);
  if (table.fault != report::TableFault::None) return TableFaultReason(table);
  const int n = static_cast<int>(table.rows.size());
  for (int r = 0; r < 6; ++r) {
    // Rows past the end of the file are emptied, or texts from the earlier table would remain: a
    // file of two rows clears indexes 2 to 5.
    session.cellText[r] = r < n ? table.rows[r] : std::array<std::string, 2>{};
  }
  session.rowCount = n;
  session.startRows = n;
  return {};
}

std::string TableFaultReason(const report::TableFile& table) {
  using report::TableFault;
  const std::string row = std::to_string(table.row);
  switch (table.fault) {
    case TableFault::None:
      return {};
    case TableFault::Empty:
      return std::string(Reasons().empty);
    case TableFault::NotATable:
      return std::string(Reasons().notATable);
    case TableFault::NoRows:
      return std::string(Reasons().noRows);
    case TableFault::TooManyRows:
      return std::string(Reasons().tooManyRows);
    case TableFault::BadRow:
      return texts::Fill(Reasons().badRow, {{"row", row}});
    case TableFault::BadCell:
      return texts::Fill(Reasons().badCell,
                         {{"row", row}, {"column", table.column == 1 ? "t" : "L"}});
    case TableFault::BadAcceleration:
      return texts::Fill(Reasons().badAcceleration, {{"row", row}});
  }
  return {};
}

std::string FileStatusReason(screen::FileStatus status) {
  namespace fs = screen::file_status;
  switch (status) {
    case fs::kNotFound:
    case fs::kFolderMissing:
      return std::string(Reasons().noFile);
    case fs::kPermission:
    case fs::kPathAccess:
      return std::string(Reasons().noAccess);
    case fs::kNotRegular:
      return std::string(Reasons().notRegular);
    case fs::kTooLarge:
      return std::string(Reasons().tooLarge);
    case fs::kForeignLink:
      return std::string(Reasons().foreignLink);
    case fs::kLinkLoop:
      return std::string(Reasons().linkLoop);
    // A status without a text of its own is shown by its number.
    default:
      return texts::Fill(Reasons().other, {{"code", std::to_string(status)}});
  }
}

}  // namespace shared
