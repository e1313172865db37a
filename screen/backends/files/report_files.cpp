/*
 * Builds the PDF and the CSV in memory first, then passes them in one call to the output-file
 * functions, which either replace files of a given name or choose a new one. When no PDF can be
 * made, the result says why and the disk is not touched.
 */
#include "screen/backends/files/report_files.h"

#include "report/pdf_writer.h"
#include "report/text_writers.h"

namespace screen {

namespace {

// The report's two files, or why the PDF cannot be made.
OutputResult MakeReport(const report::LabReport& r, std::string& pdf, std::string& csv) {
  OutputResult made;
  pdf = report::ReportPdf(r, made.detail);
  // An empty PDF is the sign of failure; ReportPdf's detail then goes back with kOther.
  if (pdf.empty()) {
    made.reason = OutputReason::kOther;
    return made;
  }
  csv = report::ReportCsv(r);
  // A fresh result, so nothing left in made.detail travels with a success.
  return {};
}

}  // namespace

OutputResult WriteReportFiles(const report::LabReport& r, const std::string& folder,
                              const std::string& name) {
  std::string pdf, csv;
  const OutputResult made = MakeReport(r, pdf, csv);
  if (!made.Ok()) return made;
  return ReplaceOutputFiles(folder, name, {{".pdf", pdf}, {".csv", csv}});
}

OutputResult SaveNewReport(const report::LabReport& r, const std::string& folder,
                           const std::string& stamp) {
  std::string pdf, csv;
  const OutputResult made = MakeReport(r, pdf, csv);
  if (!made.Ok()) return made;
  return SaveNewOutputFiles(folder, "incline-lab-report-" + stamp, {{".pdf", pdf}, {".csv", csv}});
}

}  // namespace screen
