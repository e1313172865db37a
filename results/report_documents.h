// The lab report as the finished documents a backend stores or offers: its PDF, its CSV and its
// HTML page, all written from one model of the report in one language's texts, each only when
// a backend asks for its bytes.
#pragma once

#include "report/lab_report.h"
#include "screen/document.h"
#include "texts/catalogue.h"

namespace results {

// The report `r` as a PDF, a CSV and an HTML page, with the headings of `t`.
screen::Documents ReportDocuments(const report::LabReport& r, const texts::Catalogue::Report& t);

// Before the first results: only the page that says there is nothing to report yet.
screen::Documents NoReportDocuments(const texts::Catalogue::Report& t);

}  // namespace results
