#include "results/report_documents.h"

#include <optional>
#include <utility>

#include "report/pdf_writer.h"
#include "report/text_writers.h"

namespace results {

using screen::DocumentKind;

namespace {

// The maker of every document of a report: one type for all of them, so that the program
// carries the function wrapper's code once (the browser's page stays small). Each holds its own
// copy of the model, a few rows of text; the catalogues live as long as the program.
struct Maker {
  DocumentKind kind = DocumentKind::kHtml;
  std::optional<report::LabReport> model;  // none: the page that there is nothing to report yet
  const texts::Catalogue::Report* texts = nullptr;

  std::string operator()(std::string& error) const {
    if (!model) return kind == DocumentKind::kHtml ? report::EmptyReportHtml(*texts) : "";
    switch (kind) {
      case DocumentKind::kPdf:
        return report::ReportPdf(*model, error, *texts);
      case DocumentKind::kCsv:
        return report::ReportCsv(*model, *texts);
      case DocumentKind::kHtml:
        return report::ReportHtml(*model, *texts);
    }
    return {};
  }
};

screen::Document Made(DocumentKind kind, std::optional<report::LabReport> model,
                      const texts::Catalogue::Report& t) {
  return {kind, Maker{kind, std::move(model), &t}};
}

}  // namespace

screen::Documents ReportDocuments(const report::LabReport& r, const texts::Catalogue::Report& t) {
  return {Made(DocumentKind::kPdf, r, t), Made(DocumentKind::kCsv, r, t),
          Made(DocumentKind::kHtml, r, t)};
}

screen::Documents NoReportDocuments(const texts::Catalogue::Report& t) {
  return {Made(DocumentKind::kHtml, std::nullopt, t)};
}

}  // namespace results
