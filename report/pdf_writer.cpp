/*
 * Draws a finished report as one A4 page and returns the PDF as a string of bytes. ReportPdf asks
 * ReportFontMap for the fonts, opens a Cairo PDF surface that writes through AppendBytes, and lets
 * DrawPage fill the page. DrawPage works downwards with a running y, to which the height returned
 * by Page::Text is added; DrawTable moves that y itself, while DrawGraph is handed the space it
 * may use. Page also remembers the width of its latest text, so LastWidth must be read before the
 * next Text call. Nothing is computed here but positions: the numbers come ready from LabReport.
 */
#include "report/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "report/graph_layout.h"
#include "report/text_writers.h"

#ifndef INCLINE_REPORT_FONT_DIR
// This is only the first place looked in, as ReportFontFile falls back on the system's fontconfig.
// A build can define another folder.
#define INCLINE_REPORT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace report {

namespace {

// Cairo's PDF surface measures in points of 1/72 inch: 210 mm / 25.4 * 72 = 595.276.
constexpr double kPageWidth = 595.276;  // A4 in points
constexpr double kPageHeight = 841.89;
constexpr double kLeft = 56;
// The right margin equals the left one, which leaves 595.276 - 112 = 483.276 points.
constexpr double kContentWidth = kPageWidth - 2 * kLeft;
// Indexed by weight, 0 regular and 1 bold; ReportFontMap relies on this order.
constexpr const char* kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Cairo calls this with each piece of the file. The closure is the string in ReportPdf, which must
// stay alive until the surface is finished, because the last pieces are written only then.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The page's text and lines, from the top down.
class Page {
 public:
  // Both pointers are borrowed: ReportPdf frees them after the page is drawn.
  Page(cairo_t* cr, PangoContext* context) : cr_(cr), context_(context) {}

  // A paragraph at (x, y), wrapped to `width`; returns its height.
  double Text(const std::string& text, double x, double y, double width, double size,
              bool bold = false, PangoAlignment align = PANGO_ALIGN_LEFT, double grey = 0,
              bool draw = true) {
    // The layout is a GObject, so it is released by g_object_unref and not by delete.
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_layout_new(context_),
                                                                   g_object_unref);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "DejaVu Sans");
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is not scaled by any dots-per-inch setting, so a size of 10.5 is 10.5
    // points on the page.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    // The layout has taken its own copy of the description, so this one can go.
    pango_font_description_free(font);
    // A width of 0 means one unwrapped line with x as its anchor; a positive width makes a box
    // that starts at x.
    if (width > 0) {
      pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
      pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    }
    pango_layout_set_alignment(layout.get(), align);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_size(layout.get(), &w, &h);
    double left = x;
    // Without a box Pango has nothing to align in, so x is taken as the centre or the right end
    // and the start follows from the measured width: a text 40 wide centred on 100 starts at 80.
    if (width <= 0 && align == PANGO_ALIGN_CENTER) left = x - w / double(PANGO_SCALE) / 2;
    if (width <= 0 && align == PANGO_ALIGN_RIGHT) left = x - w / double(PANGO_SCALE);
    // With draw off the text is only measured, which DrawPage uses to reserve room before it
    // places the graph.
    if (draw) {
      cairo_set_source_rgb(cr_, grey, grey, grey);
      cairo_move_to(cr_, left, y);
      pango_cairo_show_layout(cr_, layout.get());
    }
    lastWidth_ = w / double(PANGO_SCALE);
    return h / double(PANGO_SCALE);
  }
  double LastWidth() const { return lastWidth_; }

  void Line(double x0, double y0, double x1, double y1, double width, double grey = 0) {
    // Colour and line width stay set on the context afterwards, so code that paints through cr
    // directly has to set its own.
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }

 private:
  cairo_t* cr_;
  PangoContext* context_;
  double lastWidth_ = 0;
};

// Takes y as the table's top edge and leaves it at the bottom edge.
void DrawTable(Page& page, cairo_t* cr, const LabReport& r, const texts::Catalogue::Report& t,
               double& y) {
  const double widths[] = {70, 80, 80, 130};
  double total = 0;
  for (double w : widths) total += w;
  const double x0 = kLeft;
  const double rowHeight = 17;
  const char* headers[] = {t.columnNumber, t.columnTime, t.columnDistance, t.columnAcceleration};
  // The header's shade is painted before the texts and rules, since later painting covers earlier.
  cairo_set_source_rgb(cr, 0.91, 0.91, 0.91);
  cairo_rectangle(cr, x0, y, total, rowHeight);
  cairo_fill(cr);
  // The header counts as row 0, so three experiments make four rows, 68 points high, and row i
  // shows r.rows[i - 1].
  const int rows = static_cast<int>(r.rows.size()) + 1;
  for (int i = 0; i < rows; ++i) {
    double x = x0;
    for (int c = 0; c < 4; ++c) {
      std::string cell;
      if (i == 0) {
        cell = headers[c];
      } else {
        const auto& row = r.rows[i - 1];
        cell = c == 0   ? std::to_string(row.number)
               : c == 1 ? row.time
               : c == 2 ? row.distance
                        : row.acceleration;
      }
      page.Text(cell, x, y + 2.5, widths[c], 10, i == 0, PANGO_ALIGN_CENTER);
      x += widths[c];
    }
    y += rowHeight;
  }
  // By now y has moved past every row, so the top edge is worked out backwards from it.
  const double top = y - rows * rowHeight;
  for (int i = 0; i <= rows; ++i)
    page.Line(x0, top + i * rowHeight, x0 + total, top + i * rowHeight, 0.7);
  double x = x0;
  page.Line(x, top, x, y, 0.7);
  for (double w : widths) {
    x += w;
    page.Line(x, top, x, y, 0.7);
  }
}

void DrawGraph(Page& page, cairo_t* cr, const LabReport& r, const texts::Catalogue::Report& t,
               double top, double height) {
  // The plot is set in from the space given: 48 points on the left for the tick labels, 22 on the
  // right for the arrowhead, 16 above, and the remaining 34 below for the labels and the axis
  // name.
  const GraphLayout g = LayOutGraph(r, kLeft + 48, top + 16, kContentWidth - 70, height - 50);
  // Page y grows downwards, so the axes' zero is at the largest y of the plot.
  const double bottom = g.top + g.height;
  const double right = g.left + g.width;
  for (std::size_t k = 0; k < g.xTicks.size(); ++k) {
    // No grid line is drawn for tick 0, where the axis itself runs. The labels are taken by the
    // same index, so each tick needs its label in r.x.
    if (k > 0) page.Line(g.xTicks[k], g.top, g.xTicks[k], bottom, 0.4, 0.8);
    page.Line(g.xTicks[k], bottom, g.xTicks[k], bottom + 4, 0.8);
    page.Text(r.x.tickLabels[k], g.xTicks[k], bottom + 6, 0, 9, false, PANGO_ALIGN_CENTER);
  }
  for (std::size_t k = 0; k < g.yTicks.size(); ++k) {
    if (k > 0) page.Line(g.left, g.yTicks[k], right, g.yTicks[k], 0.4, 0.8);
    page.Line(g.left - 4, g.yTicks[k], g.left, g.yTicks[k], 0.8);
    // Here x is the label's right end, 7 points clear of the axis; the 6 points up bring the
    // text's middle near its tick.
    page.Text(r.y.tickLabels[k], g.left - 7, g.yTicks[k] - 6, 0, 9, false, PANGO_ALIGN_RIGHT);
  }
  // The axes run 8 points past the plot and so end inside their arrowheads, which reach from 4 to
  // 12 points past it.
  page.Line(g.left, bottom, right + 8, bottom, 1.1);
  page.Line(g.left, bottom, g.left, g.top - 8, 1.1);
  // Arrowheads on the axes.
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Both triangles go into one path and are filled together.
  cairo_move_to(cr, right + 12, bottom);
  cairo_line_to(cr, right + 4, bottom - 3);
  cairo_line_to(cr, right + 4, bottom + 3);
  cairo_close_path(cr);
  cairo_move_to(cr, g.left, g.top - 12);
  cairo_line_to(cr, g.left - 3, g.top - 4);
  cairo_line_to(cr, g.left + 3, g.top - 4);
  cairo_close_path(cr);
  cairo_fill(cr);
  page.Text(t.axisX, right + 12, bottom + 18, 0, 10.5, true, PANGO_ALIGN_RIGHT);
  page.Text(t.axisY, g.left + 8, g.top - 16, 0, 10.5, true);

  // The mean's line dashed, the fitted line solid over it.
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  cairo_set_line_width(cr, 0.9);
  const double dash[] = {4, 3};
  cairo_set_dash(cr, dash, 2, 0);
  // Both lines start at the graph's zero, because both have the form L = k * t^2 / 2 with no
  // constant term.
  cairo_move_to(cr, g.left, bottom);
  cairo_line_to(cr, g.meanEnd.x, g.meanEnd.y);
  cairo_stroke(cr);
  // The dash pattern stays on the context until it is cleared; left on, it would also break up the
  // fitted line, the error bars and the rules drawn later.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 0.12, 0.31, 0.75);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, g.left, bottom);
  cairo_line_to(cr, g.lineEnd.x, g.lineEnd.y);
  cairo_stroke(cr);
  // Error bars with short caps.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.7);
  // bars[i] belongs to points[i]. The bars and caps of all points are gathered into one path, each
  // piece begun by a move so that none are joined, and stroked once after the loop.
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    const GraphPoint& p = g.points[i];
    const GraphLayout::Bars& b = g.bars[i];
    cairo_move_to(cr, b.left, p.y);
    cairo_line_to(cr, b.right, p.y);
    cairo_move_to(cr, p.x, b.bottom);
    cairo_line_to(cr, p.x, b.top);
    for (double x : {b.left, b.right}) {
      cairo_move_to(cr, x, p.y - 2.5);
      cairo_line_to(cr, x, p.y + 2.5);
    }
    for (double yy : {b.bottom, b.top}) {
      cairo_move_to(cr, p.x - 2.5, yy);
      cairo_line_to(cr, p.x + 2.5, yy);
    }
  }
  cairo_stroke(cr);
  for (const auto& p : g.points) {
    // An arc is joined to the current point by a straight line, so without a new sub-path
    // neighbouring circles would be linked by strokes.
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, 3.6, 0, 6.283185307179586);
  }
  cairo_set_source_rgb(cr, 0.75, 0.13, 0.10);
  // The path is kept so that the stroke below can outline the same circles.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  for (const auto& l : g.labels) {
    // Text takes the top edge of the text, so a label above its point needs the larger offset, 14
    // points against 2 below.
    page.Text(l.text, l.at.x + 6, l.below ? l.at.y + 2 : l.at.y - 14, 0, 8.5);
  }
}

// Places the sections from the top down and the signature strip from the bottom up; the graph
// takes up what is left between them.
void DrawPage(cairo_t* cr, PangoContext* context, const LabReport& r,
              const texts::Catalogue::Report& t) {
  Page page(cr, context);
  double y = 44;
  y += page.Text(t.work, kPageWidth / 2, y, 0, 10, false, PANGO_ALIGN_CENTER, 0.35) + 2;
  y += page.Text(t.title, kLeft, y, kContentWidth, 15, true, PANGO_ALIGN_CENTER) + 8;
  page.Text(std::string(t.date) + " " + r.dateText, kLeft, y, 0, 10.5);
  y += 22;
  page.Text(t.pupil, kLeft, y, 0, 10.5);
  // The rule to write on starts 4 points after the word, whatever its length in the chosen
  // language.
  const double pupilEnd = kLeft + page.LastWidth() + 4;
  page.Line(pupilEnd, y + 13, kLeft + 330, y + 13, 0.6);
  page.Text(t.schoolClass, kLeft + 345, y, 0, 10.5);
  page.Line(kLeft + 345 + page.LastWidth() + 4, y + 13, kLeft + kContentWidth, y + 13, 0.6);
  y += 20;
  page.Line(kLeft, y, kLeft + kContentWidth, y, 1.2);
  y += 8;

  y += page.Text(t.measurements, kLeft, y, 0, 11.5, true) + 4;
  DrawTable(page, cr, r, t, y);
  y += 8;

  y += page.Text(t.errors, kLeft, y, 0, 11.5, true) + 3;
  y += page.Text(texts::Fill(t.rulerLine,
                             {{"instrumental", r.rulerInstrumental}, {"reading", r.rulerReading}}),
                 kLeft, y, kContentWidth, 10.5);
  y += page.Text(texts::Fill(t.stopwatchLine, {{"instrumental", r.stopwatchInstrumental},
                                               {"reading", r.stopwatchReading}}),
                 kLeft, y, kContentWidth, 10.5) +
       8;

  y += page.Text(t.result, kLeft, y, 0, 11.5, true) + 5;
  const std::string result = "a = (" + r.meanText + " ± " + r.errorText + ") " + t.unit;
  // The text is drawn before its frame, since the frame's size comes from the measured text: 10
  // points of room at each side, 4 above and 4 below.
  const double h = page.Text(result, kLeft + 10, y + 4, 0, 15, true);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, kLeft, y, page.LastWidth() + 20, h + 8);
  cairo_stroke(cr);
  // LastWidth is read before this call changes it, so it is still the result's width. The frame
  // ends 20 points past that width, and this text starts 16 further on.
  page.Text(std::string(t.relative) + " " + r.relativeErrorText + " %",
            kLeft + page.LastWidth() + 36, y + 8, 0, 10.5);
  // The frame is h + 8 high, which leaves a gap of 4.
  y += h + 12;
  y += page.Text(r.programLine, kLeft, y, kContentWidth, 10.5) + 2;
  // The rule for combining errors is added only where there is a spread to combine, that is for
  // two or more experiments.
  const std::string rule =
      std::string(t.errorRule) + (r.hasSpread ? std::string(" ") + t.combinedRule : "");
  y += page.Text(rule, kLeft, y, kContentWidth, 8.5, false, PANGO_ALIGN_LEFT, 0.25) + 6;

  y += page.Text(t.spread, kLeft, y, 0, 11.5, true) + 3;
  for (const auto& line : r.spreadLines) y += page.Text(line, kLeft, y, kContentWidth, 10.5);
  y += page.Text(r.spreadSentence, kLeft, y, kContentWidth, 10.5);
  if (!r.causesSentence.empty()) y += page.Text(r.causesSentence, kLeft, y, kContentWidth, 10.5);
  y += 8;

  y += page.Text(t.graph, kLeft, y, 0, 11.5, true);
  // Counted from the page's bottom edge, so the signature strip stays in place however long the
  // text above is.
  const double footer = kPageHeight - 58;
  // The graph takes what the lines under it leave.
  const double under =
      page.Text(r.fitLine, 0, 0, kContentWidth, 10.5, true, PANGO_ALIGN_LEFT, 0, false) +
      page.Text(t.graphNote, 0, 0, kContentWidth, 8.5, false, PANGO_ALIGN_LEFT, 0, false);
  // If the text ends at y = 500 and the lines under the graph need 40, the graph gets 783.89 - 6 -
  // 40 - 500 = 237.89 points; with more room it stops at 300. The sizes, widths and weights
  // measured above must match those drawn below, or the lines would run into the footer.
  const double graphHeight = std::min(300.0, footer - 6 - under - y);
  DrawGraph(page, cr, r, t, y, graphHeight);
  y += graphHeight;
  y += page.Text(r.fitLine, kLeft, y, kContentWidth, 10.5, true);
  page.Text(t.graphNote, kLeft, y, kContentWidth, 8.5, false, PANGO_ALIGN_LEFT, 0.25);

  page.Line(kLeft, footer, kLeft + kContentWidth, footer, 0.6);
  page.Text(t.mark, kLeft, footer + 8, 0, 10.5);
  page.Line(kLeft + page.LastWidth() + 4, footer + 21, kLeft + 160, footer + 21, 0.6);
  page.Text(t.signature, kLeft + 220, footer + 8, 0, 10.5);
  page.Line(kLeft + 220 + page.LastWidth() + 4, footer + 21, kLeft + kContentWidth, footer + 21,
            0.6);
}

}  // namespace

std::string ReportFontFile(const std::string& folder, const std::string& name, bool bold) {
  const std::string path = folder + "/" + name;
  // The file must be readable by this process, not merely present.
  if (::access(path.c_str(), R_OK) == 0) return path;
  // The system's own configuration, loaded for this one question and dropped again.
  FcConfig* system = FcInitLoadConfigAndFonts();
  if (!system) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Fontconfig expects the configuration's rules and then the defaults to be applied to a pattern
  // before it is matched.
  FcConfigSubstitute(system, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(system, pattern, &result);
  std::string found;
  FcChar8* file = nullptr;
  // A match of another family (fontconfig always offers something) is not the report's font.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The file name belongs to the match, so it is copied before the match is destroyed.
    const std::string matched = reinterpret_cast<const char*>(file);
    // The path must end in a slash and the exact name, so a file whose longer name merely ends in
    // DejaVuSans.ttf is refused. The size test keeps the start of the comparison from going below
    // zero.
    if (matched.size() > name.size() &&
        matched.compare(matched.size() - name.size() - 1, std::string::npos, "/" + name) == 0) {
      found = matched;
    }
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(system);
  return found;
}

// The font map over the DejaVu files alone, made once and kept for the process: making and
// dropping one per report leaves fontconfig's patterns behind each time.
static PangoFontMap* ReportFontMap(std::string& error) {
  static PangoFontMap* map = nullptr;
  static std::string missing;
  // A failure is kept as well as a success: once a font was missing, each later call returns null
  // with the same text and does not search again. After a success the text is empty, so this
  // clears error.
  if (map || !missing.empty()) {
    error = missing;
    return map;
  }
  // The fonts come from their files only, so that the page looks the same on every computer.
  FcConfig* config = FcConfigCreate();
  for (const bool bold : {false, true}) {
    const std::string name = kFontFiles[bold ? 1 : 0];
    const std::string path = ReportFontFile(INCLINE_REPORT_FONT_DIR, name, bold);
    if (path.empty() ||
        !FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
      FcConfigDestroy(config);
      // Names the path when a file was found but could not be added, and the bare file name when
      // none was found.
      error = missing = "font " + (path.empty() ? name : path) + " missing";
      return nullptr;
    }
  }
  // The FreeType kind is asked for by name because the cast below needs a font map built on
  // fontconfig, and the default kind differs between platforms.
  map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);  // the font map holds its own reference
  return map;
}

std::string ReportPdf(const LabReport& r, std::string& error, const texts::Catalogue::Report& t) {
  PangoFontMap* fontMap = ReportFontMap(error);
  if (!fontMap) return {};

  std::string bytes;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, t.documentTitle);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Incline Lab");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, r.isoDate.c_str());
  cairo_t* cr = cairo_create(surface);
  PangoContext* context = pango_font_map_create_context(fontMap);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinting would fit glyphs and their advances to whole pixels; with it off, text keeps its true
  // widths, as suits a page printed at any resolution.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  // Brings the Pango context in line with the Cairo context it will draw on, so it comes before
  // the first layout is made.
  pango_cairo_update_context(cr, context);

  DrawPage(cr, context, r, t);
  cairo_show_page(cr);

  g_object_unref(context);
  cairo_destroy(cr);
  // Finishing writes the rest of the file into bytes, so the status is read only afterwards and
  // also covers errors in those last writes.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // What was written so far is dropped on an error, so callers can take an empty result as
  // failure.
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return {};
  }
  return bytes;
}

}  // namespace report
