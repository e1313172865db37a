/*
 * Writes the report as text: the CSV that ParseTableFile can read back, and an HTML fragment of a
 * style block and one article with the graph as inline SVG. Both are built by appending to one
 * string in page order, from the strings already formatted in LabReport. The graph's positions
 * come from the same LayOutGraph that the PDF uses, here in the units of the SVG's own box.
 * Strings from the report pass through Escape, while the catalogue's texts go in as they stand and
 * must therefore be valid HTML.
 */
#include "report/text_writers.h"

#include "numbers/decimal.h"
#include "report/graph_layout.h"

namespace report {

using numbers::FixedText;

namespace {

// Each character is looked at once, so the ampersand of a replacement is not escaped again. The
// four special characters are ASCII, so the bytes of longer UTF-8 characters pass through
// unchanged.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// For SVG coordinates. They must not go through DecimalText, since SVG takes only a point as the
// decimal separator and a language may use a comma.
std::string Number(double v) {
  return FixedText(v, 2);
}

// The page's look: one sheet when printed, on A4 or on Letter (whichever the printer holds:
// the page names no size), with room to spare for six experiments on the shorter Letter.
constexpr const char* kStyle = R"(<style>
@page { margin: 12mm 15mm; }
.lab-report { box-sizing: border-box; max-width: 180mm; margin: 0 auto; color: #000;
  background: #fff; font: 9.5pt/1.28 "DejaVu Sans", "Noto Sans", Arial, sans-serif; }
.lab-report h1 { font-size: 13.5pt; margin: 0 0 2mm; text-align: center; }
.lab-report .work { font-size: 9pt; color: #444; text-align: center; margin: 0 0 1mm;
  letter-spacing: 0.08em; text-transform: uppercase; }
.lab-report h2 { font-size: 10.5pt; margin: 2.2mm 0 0.6mm; }
.lab-report p { margin: 0 0 0.6mm; text-align: left; max-width: none; padding: 0; }
.lab-report .fill { display: inline-block; border-bottom: 0.3mm solid #000; }
.lab-report table { border-collapse: collapse; margin: 0.6mm 0; }
.lab-report th, .lab-report td { border: 0.3mm solid #000; padding: 0.2mm 4mm;
  text-align: center; }
.lab-report th { background: #e8e8e8; font-weight: 600; }
.lab-report .result { font-size: 13pt; font-weight: 700; border: 0.5mm solid #000;
  display: inline-block; padding: 0.6mm 3mm; margin: 0.6mm 3mm 0.6mm 0; }
.lab-report .note { font-size: 8pt; color: #333; }
.lab-report .fit { font-weight: 700; }
.lab-report svg { display: block; width: 100%; height: 62mm; break-inside: avoid; }
.lab-report .sign { margin-top: 2.5mm; border-top: 0.3mm solid #000; padding-top: 1.5mm;
  display: flex; justify-content: space-between; }
.lab-report svg text { font-family: "DejaVu Sans", "Noto Sans", Arial, sans-serif; }
</style>
)";

}  // namespace

// The byte-order mark, the header, the semicolons and the row numbers are what ParseTableFile
// checks, so the two must change together. Semicolons part the fields because the numbers may hold
// commas, as in "1;2,10;0,80;0,363".
std::string ReportCsv(const LabReport& r, const texts::Catalogue::Report& t) {
  std::string out = std::string("\xEF\xBB\xBF") + t.csvHeader + "\r\n";
  for (const auto& row : r.rows) {
    out += std::to_string(row.number) + ";" + row.time + ";" + row.distance + ";" +
           row.acceleration + "\r\n";
  }
  return out;
}

// Uses the same style and article class as the full report, so it can be shown in its place.
std::string EmptyReportHtml(const texts::Catalogue::Report& t) {
  return std::string(kStyle) + "<article class=\"lab-report\"><p>" + t.nothing + "</p></article>\n";
}

std::string ReportHtml(const LabReport& r, const texts::Catalogue::Report& t) {
  std::string h = kStyle;
  h += "<article class=\"lab-report\">\n";
  h += std::string("<p class=\"work\">") + t.work + "</p>\n";
  h += std::string("<h1>") + t.title + "</h1>\n";
  h += std::string("<p>") + t.date + " " + Escape(r.dateText) + "</p>\n";
  h += std::string("<p>") + t.pupil + " <span class=\"fill\" style=\"width:85mm\">&nbsp;</span> " +
       t.schoolClass + " <span class=\"fill\" style=\"width:22mm\">&nbsp;</span></p>\n";

  h += std::string("<h2>") + t.measurements + "</h2>\n<table>\n<tr><th>" + t.columnNumber +
       "</th><th>" + t.columnTime + "</th><th>" + t.columnDistance + "</th><th>" +
       t.columnAcceleration + "</th></tr>\n";
  for (const auto& row : r.rows) {
    h += "<tr><td>" + std::to_string(row.number) + "</td><td>" + Escape(row.time) + "</td><td>" +
         Escape(row.distance) + "</td><td>" + Escape(row.acceleration) + "</td></tr>\n";
  }
  h += "</table>\n";

  h += std::string("<h2>") + t.errors + "</h2>\n";
  // The values are escaped before they are filled in, which leaves the catalogue's own line
  // untouched.
  h += "<p>" +
       texts::Fill(t.rulerLine, {{"instrumental", Escape(r.rulerInstrumental)},
                                 {"reading", Escape(r.rulerReading)}}) +
       "</p>\n";
  h += "<p>" +
       texts::Fill(t.stopwatchLine, {{"instrumental", Escape(r.stopwatchInstrumental)},
                                     {"reading", Escape(r.stopwatchReading)}}) +
       "</p>\n";

  h += std::string("<h2>") + t.result + "</h2>\n";
  h += "<p><span class=\"result\">a = (" + Escape(r.meanText) + " ± " + Escape(r.errorText) + ") " +
       t.unit + "</span> " + t.relative + " " + Escape(r.relativeErrorText) + " %</p>\n";
  h += "<p>" + Escape(r.programLine) + "</p>\n";
  h += std::string("<p class=\"note\">") + t.errorRule;
  if (r.hasSpread) h += std::string(" ") + t.combinedRule;
  h += "</p>\n";

  h += std::string("<h2>") + t.spread + "</h2>\n";
  // For one experiment there are no such lines, and the section is only the sentence below.
  for (const auto& line : r.spreadLines) h += "<p>" + Escape(line) + "</p>\n";
  h += "<p>" + Escape(r.spreadSentence);
  if (!r.causesSentence.empty()) h += " " + Escape(r.causesSentence);
  h += "</p>\n";

  // The graph in a 600 x 300 box of its own units.
  h += std::string("<h2>") + t.graph + "</h2>\n";
  // The plot covers 70 to 570 across and 20 to 260 down. The rest of the box holds the tick labels
  // on the left and, below, the tick labels and the axis name.
  const GraphLayout g = LayOutGraph(r, 70, 20, 500, 240);
  const double bottom = g.top + g.height;
  h += "<svg viewBox=\"0 0 600 300\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" "
       "aria-label=\"" +
       std::string(t.graphLabel) + "\">\n";
  // One line serves as both grid line and tick mark, running 4 units past the plot. The line at k
  // = 0 is the axis itself, so it is black and thicker; this needs the first tick to be 0.
  for (std::size_t k = 0; k < g.xTicks.size(); ++k) {
    const std::string x = Number(g.xTicks[k]);
    h += "<line x1=\"" + x + "\" y1=\"" + Number(g.top) + "\" x2=\"" + x + "\" y2=\"" +
         Number(bottom + 4) + "\" stroke=\"" + (k == 0 ? "#000" : "#ccc") + "\" stroke-width=\"" +
         (k == 0 ? "1.2" : "0.6") + "\"/>\n";
    // SVG places text by its baseline, where the PDF's Text takes the top edge, so the offsets
    // here differ from those in DrawGraph.
    h += "<text x=\"" + x + "\" y=\"" + Number(bottom + 17) +
         "\" font-size=\"12\" text-anchor=\"middle\">" + Escape(r.x.tickLabels[k]) + "</text>\n";
  }
  for (std::size_t k = 0; k < g.yTicks.size(); ++k) {
    const std::string y = Number(g.yTicks[k]);
    h += "<line x1=\"" + Number(g.left - 4) + "\" y1=\"" + y + "\" x2=\"" +
         Number(g.left + g.width) + "\" y2=\"" + y + "\" stroke=\"" + (k == 0 ? "#000" : "#ccc") +
         "\" stroke-width=\"" + (k == 0 ? "1.2" : "0.6") + "\"/>\n";
    // Lowering the baseline by 4 brings the middle of the 12-unit digits level with the tick.
    h += "<text x=\"" + Number(g.left - 8) + "\" y=\"" + Number(g.yTicks[k] + 4) +
         "\" font-size=\"12\" text-anchor=\"end\">" + Escape(r.y.tickLabels[k]) + "</text>\n";
  }
  h += "<text x=\"" + Number(g.left + g.width) + "\" y=\"" + Number(bottom + 34) +
       "\" font-size=\"13\" text-anchor=\"end\">" + t.axisX + "</text>\n";
  h += "<text x=\"" + Number(g.left - 8) + "\" y=\"" + Number(g.top - 8) +
       "\" font-size=\"13\" text-anchor=\"end\">" + t.axisY + "</text>\n";
  // SVG paints in document order: the dashed mean line comes first, and the fitted line, the bars
  // and the points are laid over it in turn.
  h += "<line x1=\"" + Number(g.left) + "\" y1=\"" + Number(bottom) + "\" x2=\"" +
       Number(g.meanEnd.x) + "\" y2=\"" + Number(g.meanEnd.y) +
       "\" stroke=\"#595959\" stroke-width=\"1\" stroke-dasharray=\"5 4\"/>\n";
  h += "<line x1=\"" + Number(g.left) + "\" y1=\"" + Number(bottom) + "\" x2=\"" +
       Number(g.lineEnd.x) + "\" y2=\"" + Number(g.lineEnd.y) +
       "\" stroke=\"#1f4fbf\" stroke-width=\"1.8\"/>\n";
  std::string bars;
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    const GraphPoint& p = g.points[i];
    const GraphLayout::Bars& b = g.bars[i];
    // Capital H and V run to an absolute position, while the small v6 and h6 below are relative.
    // For a point at (100, 50) with a bar from 90 to 110 this gives "M90.00 50.00H110.00", and its
    // left cap "M90.00 47.00v6" runs from 47 to 53.
    bars += "M" + Number(b.left) + " " + Number(p.y) + "H" + Number(b.right) + "M" + Number(p.x) +
            " " + Number(b.bottom) + "V" + Number(b.top);
    for (double x : {b.left, b.right}) bars += "M" + Number(x) + " " + Number(p.y - 3) + "v6";
    for (double y : {b.bottom, b.top}) bars += "M" + Number(p.x - 3) + " " + Number(y) + "h6";
  }
  // A single path holds the bars of all the points; with no fill, only its strokes show.
  h += "<path class=\"bars\" d=\"" + bars +
       "\" stroke=\"#000\" stroke-width=\"0.8\" fill=\"none\"/>\n";
  for (const auto& p : g.points) {
    h += "<circle cx=\"" + Number(p.x) + "\" cy=\"" + Number(p.y) +
         "\" r=\"4\" fill=\"#c0201a\" stroke=\"#000\" stroke-width=\"0.6\"/>\n";
  }
  for (const auto& l : g.labels) {
    // The baseline is 14 units under the point for a label below it and 6 units over it for one
    // above, so the text clears the circle of radius 4 either way.
    h += "<text x=\"" + Number(l.at.x + 7) + "\" y=\"" +
         Number(l.below ? l.at.y + 14 : l.at.y - 6) + "\" font-size=\"11\">" + Escape(l.text) +
         "</text>\n";
  }
  h += "</svg>\n";
  h += "<p class=\"fit\">" + Escape(r.fitLine) + "</p>\n";
  h += std::string("<p class=\"note\">") + t.graphNote + "</p>\n";
  h += std::string("<p class=\"sign\"><span>") + t.mark +
       " <span class=\"fill\" style=\"width:35mm\">&nbsp;</span></span><span>" + t.signature +
       " <span class=\"fill\" style=\"width:55mm\">&nbsp;</span></span></p>\n";
  h += "</article>\n";
  return h;
}

}  // namespace report
