// The report as one A4 portrait page of PDF, drawn with Cairo and laid out with Pango in the
// DejaVu fonts, which the file embeds. Not part of the browser build.
#pragma once

#include <string>

#include "report/lab_report.h"

namespace report {

// The file of one of the report's fonts (DejaVuSans.ttf, DejaVuSans-Bold.ttf): in `folder`
// (the folder the build named), or, where that folder lacks it, as this system's fontconfig
// finds DejaVu Sans in that weight (other distributions keep the same files elsewhere); empty
// when neither has it.
std::string ReportFontFile(const std::string& folder, const std::string& name, bool bold);

// The PDF's bytes, its headings from the report texts `t`; empty, with `error` filled, when it
// cannot be made (a font file missing).
std::string ReportPdf(const LabReport& r, std::string& error,
                      const texts::Catalogue::Report& t = text::Texts());

}  // namespace report
