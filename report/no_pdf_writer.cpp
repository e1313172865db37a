// The browser build's stand-in for the PDF writer: the page prints the report's HTML itself, so
// no PDF is ever asked for there, and none can be made without the drawing library.
#include "report/pdf_writer.h"

namespace report {

std::string ReportFontFile(const std::string&, const std::string&, bool) {
  return {};
}

std::string ReportPdf(const LabReport&, std::string& error, const texts::Catalogue::Report&) {
  error = "no PDF in this build";
  return {};
}

}  // namespace report
