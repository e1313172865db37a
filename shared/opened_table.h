// A lab continued from its report: the report's CSV read back into the measurement table, and
// what closing the program would lose.
#pragma once

#include <string>

#include "report/table_file.h"
#include "screen/backend.h"
#include "shared/lab_session.h"

namespace shared {

// The shown rows of the measurement table (the rows beyond rowCount hold nothing).
TableRows ShownRows(const LabSession& session);
// True when a shown cell holds a text.
bool HoldsTypedValue(const TableRows& rows);
// True when every shown row that holds a text is the same row of `report`, texts and all: a
// saved report of those rows loses nothing when the program ends.
bool Covers(const TableRows& report, const TableRows& now);

// Reads `path` through `files` (a regular file, at most kMaxDataFileBytes, links as the file
// system allows them) and, when it is a report's table, puts its rows into the session as if
// they had been typed: the table's first opening shows them. Empty on success; otherwise why
// not, in the program's language, and the session is left as it was.
std::string OpenTableFile(screen::FileSystem& files, const std::string& path, LabSession& session);
// The same for bytes already read (the browser's chosen or dropped file).
std::string OpenTableBytes(std::string_view bytes, LabSession& session);

// The reason texts, in the program's language.
std::string TableFaultReason(const report::TableFile& table);
std::string FileStatusReason(screen::FileStatus status);

}  // namespace shared
