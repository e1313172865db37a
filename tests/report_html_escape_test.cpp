// The HTML report takes its fields as text, never as markup: a field holding & < > " reads back
// as those characters, and every & in the page begins a character reference.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "report/lab_report.h"
#include "report/text_writers.h"

namespace {

// The first & that begins no character reference (&name; or &#digits;), or npos.
std::size_t BareAmpersand(const std::string& html) {
  for (std::size_t at = html.find('&'); at != std::string::npos; at = html.find('&', at + 1)) {
    std::size_t end = at + 1;
    if (end < html.size() && html[end] == '#') ++end;
    const std::size_t first = end;
    while (end < html.size() && std::isalnum(static_cast<unsigned char>(html[end]))) ++end;
    if (end == first || end >= html.size() || html[end] != ';') return at;
  }
  return std::string::npos;
}

}  // namespace

TEST(ReportHtml, FieldsWithMarkupCharactersAreEscaped) {
  report::ReportInput in;
  in.experiments = {{2.5f, 0.8f, 0.256f, "2.5", ".8"}, {2.5f, 0.8f, 0.256f, "2.5", ".8"}};
  in.rulerInstrumental = 0.0005f;
  in.stopwatchInstrumental = 0.2f;
  in.meanAcceleration = 0.256f;
  in.absoluteError = 0.04f;
  report::LabReport r = report::MakeLabReport(in);
  const std::string hostile = "R&D <b>\"5\"</b> &amp";
  const std::string escaped = "R&amp;D &lt;b&gt;&quot;5&quot;&lt;/b&gt; &amp;amp";
  r.dateText = hostile;
  r.rows[0].time = hostile;
  r.rulerReading = hostile;
  r.spreadSentence = hostile;
  const std::string html = report::ReportHtml(r);

  EXPECT_EQ(BareAmpersand(html), std::string::npos)
      << html.substr(BareAmpersand(html) < html.size() ? BareAmpersand(html) : 0, 40);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  std::size_t shown = 0;
  for (std::size_t at = html.find(escaped); at != std::string::npos;
       at = html.find(escaped, at + 1)) {
    ++shown;
  }
  EXPECT_EQ(shown, 4u) << "each of the four fields, escaped";
  EXPECT_EQ(BareAmpersand(report::EmptyReportHtml()), std::string::npos);
}
