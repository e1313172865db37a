// The lab report's content model against worked examples: the texts every writer prints, the
// spread of the experiments with Student's coefficients, and the graph's axes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "report/graph_layout.h"
#include "report/lab_report.h"
#include "report/text_writers.h"

namespace {

using report::ReportInput;

struct Errors {
  float rulerInstrumental, rulerReading, stopwatchInstrumental, stopwatchReading;
};
constexpr Errors kClassErrors{0.001f, 0.0005f, 0.01f, 0.2f};

// The experiments as typed (t, L), with the results screen's own figures for the program's line.
ReportInput Typed(const std::vector<std::pair<const char*, const char*>>& rows, Errors e,
                  float screenMean, float screenError) {
  ReportInput in;
  for (const auto& [t, l] : rows) {
    const float time = std::strtof(t, nullptr), distance = std::strtof(l, nullptr);
    const float a = std::round(2000.0 * distance / (static_cast<double>(time) * time)) / 1000;
    in.experiments.push_back({time, distance, a, t, l});
  }
  in.rulerInstrumental = e.rulerInstrumental;
  in.rulerReading = e.rulerReading;
  in.stopwatchInstrumental = e.stopwatchInstrumental;
  in.stopwatchReading = e.stopwatchReading;
  in.meanAcceleration = screenMean;
  in.absoluteError = screenError;
  in.year = 1999;
  in.month = 3;
  in.day = 5;
  in.hour = 9;
  in.minute = 5;
  return in;
}

ReportInput Input(const std::vector<float>& a, float mean, float error) {
  std::vector<std::pair<const char*, const char*>> rows(a.size(), {"2.5", ".8"});
  ReportInput in = Typed(rows, kClassErrors, mean, error);
  for (std::size_t i = 0; i < a.size(); ++i) in.experiments[i].acceleration = a[i];
  return in;
}

enum class Word { None, Smaller, Larger, Equal };

// The boxed result, the program's own line and the spread, worked by hand (docs/behaviour.md).
TEST(ReportContent, WorkedExamples) {
  const std::vector<std::pair<const char*, const char*>> spread = {{"2.48", ".8"}, {"2.52", ".8"},
                                                                   {"2.55", ".8"}, {"2.45", ".8"},
                                                                   {"2.60", ".8"}, {"2.50", ".8"}};
  const struct Case {
    const char* what;
    ReportInput in;
    const char* box;       // a = (... ± ...)
    const char* relative;  // ε, percent
    const char* program;   // the program's own result, as the screen shows it
    const char* random;    // "" for one experiment
    Word word;
    // Worked by hand from the unrounded a = 2L / t^2: the mean, the instrument error, the
    // sample deviation, the random error of the mean and the two combined, to the digits stated.
    double mean, instrument, deviation, randomError, combined;
    const char* programRounded;  // the program's result with the rounding rule
    const char* deviationLine;   // "s = ... м/с²", "t = ..."; "" for one experiment
    const char* studentLine;
  } cases[] = {
      // Δa = 0,256 · (0,0015 / 0,8 + 2 · 0,21 / 2,5) = 0,043488: one figure, 0,04.
      {"six identical rows",
       Typed(std::vector<std::pair<const char*, const char*>>(6, {"2.5", ".8"}), kClassErrors,
             0.256f, 0.043f),
       "a = (0,26 ± 0,04) м/с²", "17", "a = 0,256 ± 0,043 м/с²", "0", Word::Smaller, 0.25600,
       0.043488, 0, 0, 0.043488, "a = (0,26 ± 0,04) м/с²", "",
       "n = 6, доверительная вероятность 95 %): t = 2,57"},
      // Δa = 0,00088, t · s / √n = 2,57 · 0,0108 / √6 = 0,0113; √(Δa² + Δa_rand²) = 0,0113.
      {"six rows spread out", Typed(spread, {0.001f, 0.0005f, 0.001f, 0.001f}, 0.253f, 0.001f),
       "a = (0,253 ± 0,011) м/с²", "4,4", "a = 0,253 ± 0,001 м/с²", "0,011", Word::Larger, 0.25290,
       0.00088, 0.01058, 0.01110, 0.01113, "a = (0,2529 ± 0,0009) м/с²", "s = 0,011 м/с²",
       "n = 6, доверительная вероятность 95 %): t = 2,57"},
      // Δa = 0,4 · (0,0002 / 0,8 + 2 · 0,0002 / 2) = 0,00018: never printed as zero.
      {"one row, tiny errors", Typed({{"2", ".8"}}, {0.0001f, 0.0001f, 0.0001f, 0.0001f}, 0.4f, 0),
       "a = (0,4000 ± 0,0002) м/с²", "0,045", "a = 0,400 ± 0,000 м/с²", "", Word::None, 0.40000,
       0.00018, 0, 0, 0.00018, "a = (0,4000 ± 0,0002) м/с²", "", ""},
      // a = 0,256 and 0,187 27: Δa = 0,2217 · (0,0015 / 0,85 + 0,42 / 2,8) = 0,0336,
      // t · s / √n = 12,71 · 0,0486 / √2 = 0,437; combined 0,438.
      {"two rows far apart", Typed({{"2.5", ".8"}, {"3.1", ".9"}}, kClassErrors, 0.222f, 0.034f),
       "a = (0,2 ± 0,4) м/с²", "200", "a = 0,222 ± 0,034 м/с²", "0,4", Word::Larger, 0.22165,
       0.03364, 0.04857, 0.43656, 0.43785, "a = (0,22 ± 0,03) м/с²", "s = 0,049 м/с²",
       "n = 2, доверительная вероятность 95 %): t = 12,71"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const report::LabReport r = report::MakeLabReport(c.in);
    EXPECT_EQ(r.dateText, "05.03.1999 09:05");
    ASSERT_EQ(r.rows.size(), c.in.experiments.size());
    EXPECT_EQ("a = (" + r.meanText + " ± " + r.errorText + ") м/с²", c.box);
    EXPECT_EQ(r.relativeErrorText, c.relative);
    EXPECT_NE(r.programLine.find(c.program), std::string::npos) << r.programLine;
    EXPECT_NE(r.programLine.find(c.programRounded), std::string::npos) << r.programLine;
    EXPECT_NEAR(r.mean, c.mean, 5e-6);
    EXPECT_NEAR(r.instrumentError, c.instrument, 5e-6);
    EXPECT_NEAR(r.standardDeviation, c.deviation, 5e-6);
    EXPECT_NEAR(r.randomError, c.randomError, 5e-6);
    EXPECT_NEAR(r.combinedError, c.combined, 5e-6);
    EXPECT_EQ(r.hasSpread, c.word != Word::None);
    EXPECT_EQ(r.causesSentence.empty(), c.word != Word::Larger) << r.causesSentence;
    if (c.word == Word::None) {
      EXPECT_TRUE(r.spreadLines.empty());
      EXPECT_NE(r.spreadSentence.find("один опыт не даёт разброса"), std::string::npos);
      continue;
    }
    ASSERT_EQ(r.spreadLines.size(), 3u);
    if (*c.deviationLine) {
      EXPECT_NE(r.spreadLines[0].find(c.deviationLine), std::string::npos) << r.spreadLines[0];
    }
    EXPECT_NE(r.spreadLines[1].find(c.studentLine), std::string::npos) << r.spreadLines[1];
    EXPECT_EQ(r.randomErrorText, c.random);
    EXPECT_NE(r.spreadLines[2].find("t · s / √n = " + std::string(c.random) + " м/с²"),
              std::string::npos);
    const char* word = c.word == Word::Smaller  ? "Приборная погрешность"
                       : c.word == Word::Larger ? "Случайная погрешность ("
                                                : "примерно равны";
    EXPECT_EQ(r.spreadSentence.find(word), 0u) << r.spreadSentence;
    EXPECT_NE(r.spreadSentence.find(c.random), std::string::npos) << r.spreadSentence;
  }
  // The causes name the start, the stopwatch and the angle.
  const report::LabReport spreadOut =
      report::MakeLabReport(Typed(spread, {0.001f, 0.0005f, 0.001f, 0.001f}, 0.253f, 0.001f));
  for (const char* cause : {"пуск шарика", "секундомер", "угол наклона"}) {
    EXPECT_NE(spreadOut.causesSentence.find(cause), std::string::npos) << cause;
  }
}

// The error to one significant figure, two when that figure is 1, the value to its place.
TEST(ReportContent, SchoolRoundingAtItsEdges) {
  const struct {
    double value, error;
    const char *valueText, *errorText;
  } cases[] = {
      {0.253, 0.0095, "0,253", "0,010"},    // rounds up into a 1: two figures, same place
      {0.694, 0.15, "0,69", "0,15"},        // a first figure 1 keeps two
      {12.3, 1.5, "12,3", "1,5"},           // 1,5 units of a place, exactly: still two figures
      {0.256, 0.0015, "0,2560", "0,0015"},  // ΔL of the class's ruler, 1,5 thousandths
      {2.44, 0.96, "2,4", "1,0"},           // up to the next place
      {0.694, 0.245, "0,7", "0,2"},
      {0.256, 0.043488, "0,26", "0,04"},
      {0.4, 0.00018, "0,4000", "0,0002"},  // below 0,0005: still not zero; 1,8 is past 1,5
      {0.4, 0.0003, "0,4000", "0,0003"},
      {0.5, 0.0195, "0,50", "0,02"},
      {0.5, 0.014, "0,500", "0,014"},
      {0.253, 0.011104, "0,253", "0,011"},
      {0.4, 0.001, "0,4000", "0,0010"},  // 0,001 is a 1, however log10 rounds
      {123.4, 43, "120", "40"},          // errors of tens
      {0.256, 0, "0,256", "0"},          // no error at all
      {0.256, 1e-18, "0,256", "0"},      // rows all alike: the computation's dust
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const report::Rounded r = report::SchoolRounded(c.value, c.error);
    EXPECT_EQ(r.value, c.valueText);
    EXPECT_EQ(r.error, c.errorText);
  }
  EXPECT_EQ(report::TwoFigures(16.9875), "17");
  EXPECT_EQ(report::TwoFigures(0.045), "0,045");
  EXPECT_EQ(report::TwoFigures(4.389), "4,4");
  EXPECT_EQ(report::TwoFigures(9.96), "10");
  EXPECT_EQ(report::TwoFigures(197.6), "200");
}

// The cells as the pupil typed them, with the decimal comma; a text that is not a plain decimal
// of the value gives the value's own digits.
TEST(ReportContent, DigitsAsTyped) {
  const struct {
    const char* typed;
    float value;
    const char* shown;
  } cases[] = {
      {"2.10", 2.1f, "2,10"},  {".8", 0.8f, "0,8"},  {".80", 0.8f, "0,80"}, {" 2.5", 2.5f, "2,5"},
      {"02.50", 2.5f, "2,50"}, {"8.", 8, "8"},       {"3", 3, "3"},         {"2.5e0", 2.5f, "2,5"},
      {"", 2.5f, "2,5"},       {"2.6", 2.5f, "2,5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(report::TypedText(c.typed, c.value), c.shown) << c.typed;
  }
  const report::LabReport r =
      report::MakeLabReport(Typed({{"2.10", ".80"}, {"2.5", ".8"}}, kClassErrors, 0.309f, 0.05f));
  EXPECT_EQ(r.rows[0].time, "2,10");
  EXPECT_EQ(r.rows[0].distance, "0,80");
  EXPECT_EQ(r.rows[0].acceleration, "0,363");
  EXPECT_EQ(report::ReportCsv(r),
            "\xEF\xBB\xBF№;t, с;L, м;a, м/с²\r\n1;2,10;0,80;0,363\r\n2;2,5;0,8;0,256\r\n");
  const std::string html = report::ReportHtml(r);
  EXPECT_NE(html.find("<td>2,10</td><td>0,80</td>"), std::string::npos);
}

// L = k · t²/2 through the origin against a hand calculation: points (2; 0,8) and (4,5; 1,0)
// give k = 6,1 / 24,25 = 0,251546, residuals 0,296907 and −0,131959, and
// s_k = √(0,105567 / 1 / 24,25) = 0,065979.
TEST(ReportContent, LeastSquaresSlopeThroughTheOrigin) {
  const report::LabReport r =
      report::MakeLabReport(Typed({{"2", ".8"}, {"3", "1"}}, kClassErrors, 0.311f, 0.1f));
  EXPECT_NEAR(r.fitSlope, 0.251546, 1e-6);
  EXPECT_NEAR(r.fitError, 0.065979, 1e-6);
  EXPECT_NE(r.fitLine.find("a = (0,25 ± 0,07) м/с²"), std::string::npos) << r.fitLine;
  // One point: the slope through it, with no error to state.
  const report::LabReport one = report::MakeLabReport(Typed({{"2", ".8"}}, kClassErrors, 0.4f, 0));
  EXPECT_NEAR(one.fitSlope, 0.4, 1e-6);
  EXPECT_NE(one.fitLine.find("a = 0,400 м/с²"), std::string::npos) << one.fitLine;
  EXPECT_EQ(one.fitLine.find("±"), std::string::npos);
}

TEST(ReportContent, NumbersHaveADecimalCommaAndALeadingZero) {
  EXPECT_EQ(report::DecimalText(0.256f, 3), "0,256");
  EXPECT_EQ(report::DecimalText(0.25f, 3), "0,250");
  EXPECT_EQ(report::DecimalText(100.0 * 0.043f / 0.256f, 1), "16,8");
  EXPECT_EQ(report::DecimalText(-0.0001, 3), "0,000");
  EXPECT_EQ(report::DecimalText(12.5, 0), "13");
  // Halves away from zero as the number is written, also where its binary form falls a hair
  // short (1.005 is stored as 1.00499999999999989...).
  EXPECT_EQ(report::DecimalText(1.005, 2), "1,01");
  EXPECT_EQ(report::DecimalText(0.0435, 3), "0,044");
  EXPECT_EQ(report::DecimalText(0.2525, 3), "0,253");
  EXPECT_EQ(report::ValueText(0.0005f), "0,0005");
  EXPECT_EQ(report::ValueText(0.2f), "0,2");
  EXPECT_EQ(report::ValueText(2.5f), "2,5");
  EXPECT_EQ(report::ValueText(12.0f), "12");
  EXPECT_EQ(report::ValueText(0.0f), "0");
  EXPECT_EQ(report::StudentCoefficient(1), 0);
  EXPECT_EQ(report::StudentCoefficient(3), 4.30);
  EXPECT_EQ(report::StudentCoefficient(4), 3.18);
  EXPECT_EQ(report::StudentCoefficient(5), 2.78);
  ReportInput nothing = Input({0.0f}, 0.0f, 0.0f);
  nothing.experiments[0].distance = 0;
  const report::LabReport zero = report::MakeLabReport(nothing);
  EXPECT_EQ(zero.relativeErrorText, "—");  // no percentage of nothing
}

// The axes start at zero and reach past every point and the line's end, with a tick at each
// labelled step; the line leaves from the origin with the mean as its slope.
TEST(ReportContent, GraphAxesHoldEveryPointAndTheLine) {
  const report::LabReport same =
      report::MakeLabReport(Input(std::vector<float>(6, 0.256f), 0.256f, 0.043f));
  EXPECT_DOUBLE_EQ(same.x.max, 4);
  EXPECT_DOUBLE_EQ(same.x.step, 1);
  EXPECT_EQ(same.x.tickLabels, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_DOUBLE_EQ(same.y.max, 1);
  EXPECT_EQ(same.y.tickLabels,
            (std::vector<std::string>{"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}));

  ReportInput in = Input({0.256f, 0.187f}, 0.222f, 0.034f);
  in.experiments[1].time = 3.1f;
  in.experiments[1].distance = 0.9f;
  const report::LabReport r = report::MakeLabReport(in);
  const report::GraphLayout g = report::LayOutGraph(r, 100, 50, 400, 200);
  EXPECT_DOUBLE_EQ(g.xTicks.front(), 100);
  EXPECT_DOUBLE_EQ(g.xTicks.back(), 500);
  EXPECT_DOUBLE_EQ(g.yTicks.front(), 250);
  EXPECT_DOUBLE_EQ(g.yTicks.back(), 50);
  for (const auto& p : g.points) {
    EXPECT_GT(p.x, 100);
    EXPECT_LE(p.x, 500);
    EXPECT_LT(p.y, 250);
    EXPECT_GE(p.y, 50);
  }
  // The second point (t²/2 = 4,805 s², L = 0,9 m) on the axes' scale.
  EXPECT_NEAR(g.points[1].x, 100 + 400 * (3.1 * 3.1 / 2) / r.x.max, 1e-3);
  EXPECT_NEAR(g.points[1].y, 250 - 200 * 0.9 / r.y.max, 1e-3);
  // The fitted line ends on L = k · t²/2 and the dashed one on L = a · t²/2, each at an edge.
  for (const auto& [end, slope] :
       {std::pair{g.lineEnd, r.fitSlope}, std::pair{g.meanEnd, r.mean}}) {
    const double endX = (end.x - 100) / 400 * r.x.max;
    const double endY = (250 - end.y) / 200 * r.y.max;
    EXPECT_NEAR(endY, slope * endX, 1e-6);
    EXPECT_TRUE(std::fabs(end.x - 500) < 1e-9 || std::fabs(end.y - 50) < 1e-9);
  }
  EXPECT_NE(r.fitSlope, r.mean);
  // Error bars: ±t · Δt = ±3,1 · 0,21 s² across, ±ΔL = ±0,0015 m up and down.
  const auto& bars = g.bars[1];
  EXPECT_NEAR(bars.right - bars.left, 400 * 2 * 3.1 * 0.21 / r.x.max, 1e-3);
  EXPECT_NEAR(bars.bottom - bars.top, 200 * 2 * 0.0015 / r.y.max, 1e-3);
  EXPECT_NEAR((bars.left + bars.right) / 2, g.points[1].x, 1e-9);
}

TEST(ReportContent, CsvForASpreadsheetInARussianLocale) {
  ReportInput in = Input({0.256f, 0.187f}, 0.222f, 0.034f);
  in.experiments[1].time = 3.1f;
  in.experiments[1].distance = 0.9f;
  // The byte order mark tells a spreadsheet that the text is UTF-8, and the semicolon separates
  // the fields because the comma is taken by the decimals.
  EXPECT_EQ(report::ReportCsv(report::MakeLabReport(in)),
            "\xEF\xBB\xBF№;t, с;L, м;a, м/с²\r\n1;2,5;0,8;0,256\r\n2;3,1;0,9;0,187\r\n");
}

TEST(ReportContent, HtmlHoldsTheSameNumbersAndAnSvgGraph) {
  const report::LabReport r =
      report::MakeLabReport(Typed({{"2.48", ".8"},
                                   {"2.52", ".8"},
                                   {"2.55", ".8"},
                                   {"2.45", ".8"},
                                   {"2.60", ".8"},
                                   {"2.50", ".8"}},
                                  {0.001f, 0.0005f, 0.001f, 0.001f}, 0.253f, 0.001f));
  const std::string html = report::ReportHtml(r);
  for (const std::string& expected :
       {std::string("05.03.1999 09:05"), std::string("<td>2,60</td><td>0,8</td><td>0,237</td>"),
        std::string("a = (0,253 ± 0,011) м/с²"), std::string("4,4 %"),
        std::string("a = 0,253 ± 0,001 м/с²"), std::string("0,0005 м"), std::string("0,001 с"),
        std::string("t²/2, с²"), std::string("L, м"), std::string("<svg"),
        std::string("Случайная погрешность (0,011"), std::string("пуск шарика"), r.fitLine,
        std::string("stroke-dasharray"), std::string("class=\"bars\"")}) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
  EXPECT_NE(r.fitLine.find("a = (0,252 ± 0,004) м/с²"), std::string::npos) << r.fitLine;
  std::size_t circles = 0;
  for (std::size_t at = html.find("<circle"); at != std::string::npos;
       at = html.find("<circle", at + 1)) {
    ++circles;
  }
  EXPECT_EQ(circles, 6u);
  EXPECT_EQ(report::EmptyReportHtml().find("<svg"), std::string::npos);
}

}  // namespace
