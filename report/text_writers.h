// The report's writers that need no drawing library: the CSV of the measurements and the HTML
// page with an inline SVG graph (the browser prints it). Each writes its headings from the
// report texts `t` it is given (by default the catalogue of the program's language).
#pragma once

#include <string>

#include "report/lab_report.h"

namespace report {

// UTF-8 with a byte-order mark, ';' between fields, decimal commas, CR LF line ends: the header
// "№;t, с;L, м;a, м/с²" and one row per experiment.
std::string ReportCsv(const LabReport& r, const texts::Catalogue::Report& t = text::Texts());

// One <article class="lab-report"> with its own style sheet, laid out as one A4 page.
std::string ReportHtml(const LabReport& r, const texts::Catalogue::Report& t = text::Texts());
// The same article holding only the line that there is nothing to report yet.
std::string EmptyReportHtml(const texts::Catalogue::Report& t = text::Texts());

}  // namespace report
