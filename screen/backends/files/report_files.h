// The lab report as files on the disk: its PDF and its CSV, written together as output files
// (screen/backends/files/output_file.h), so that both land or neither does.
#pragma once

#include <string>

#include "report/lab_report.h"
#include "screen/backends/files/output_file.h"

namespace screen {

// Writes FOLDER/NAME.pdf and FOLDER/NAME.csv, replacing regular files of this user of those
// names.
OutputResult WriteReportFiles(const report::LabReport& r, const std::string& folder,
                              const std::string& name);

// Writes FOLDER/incline-lab-report-STAMP.pdf and .csv, never over anything at either name (a
// second report in the same second gets -2, -3, ... up to -99). `path` of the result is the PDF's.
OutputResult SaveNewReport(const report::LabReport& r, const std::string& folder,
                           const std::string& stamp);

}  // namespace screen
