// The lab report's content model against worked examples: the texts every writer prints, the
// spread of the experiments with Student's coefficients, and the graph's axes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/graph_layout.h"
#include "report/lab_report.h"
#include "report/text_writers.h"

namespace {

using report::ReportInput;

// Every row gets t = 2.5 and L = 0.8 whatever its acceleration, so the accelerations, the mean and
// the error are inputs here and need not follow from t and L. The one-digit month, day, hour and
// minute show that the date text pads with zeros.
ReportInput Input(const std::vector<float>& a, float mean, float error) {
  ReportInput in;
  for (float v : a) in.experiments.push_back({2.5f, 0.8f, v});
  in.rulerInstrumental = 0.001f;
  in.rulerReading = 0.0005f;
  in.stopwatchInstrumental = 0.01f;
  in.stopwatchReading = 0.2f;
  in.meanAcceleration = mean;
  in.absoluteError = error;
  in.year = 1999;
  in.month = 3;
  in.day = 5;
  in.hour = 9;
  in.minute = 5;
  return in;
}

enum class Word { None, Smaller, Larger, Equal };

TEST(ReportContent, WorkedExamples) {
  // The two experiments show that nothing is rounded on the way: s = 0.04879 and 12.71 * s / √2 =
  // 0.4385, printed 0,438. With the printed s of 0,049 it would be 0,440, and with deviations from
  // the rounded mean 0,222 it would be 0,439.
  const struct Case {
    const char* what;
    std::vector<float> a;
    float mean, error;
    const char* relative;
    const char* deviation;  // s, or "" for no spread
    const char* student;
    const char* random;
    Word word;
  } cases[] = {
      {"one experiment", {0.5f}, 0.5f, 0.106f, "21,2", "", "", "", Word::None},
      {"two experiments",
       {0.256f, 0.187f},
       0.222f,
       0.034f,
       "15,3",
       "0,049",
       "12,71",
       "0,438",
       Word::Larger},
      {"six experiments",
       {0.256f, 0.250f, 0.260f, 0.248f, 0.255f, 0.251f},
       0.253f,
       0.043f,
       "17,0",
       "0,004",
       "2,57",
       "0,005",
       Word::Smaller},
      {"identical rows", std::vector<float>(6, 0.256f), 0.256f, 0.043f, "16,8", "0,000", "2,57",
       "0,000", Word::Smaller},
      {"one outlier",
       {0.256f, 0.256f, 0.256f, 0.256f, 0.256f, 0.400f},
       0.28f,
       0.047f,
       "16,8",
       "0,059",
       "2,57",
       "0,062",
       Word::Larger},
      {"random error as large as the instrument's",
       {0.250f, 0.252f},
       0.251f,
       0.013f,
       "5,2",
       "0,001",
       "12,71",
       "0,013",
       Word::Equal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const report::LabReport r = report::MakeLabReport(Input(c.a, c.mean, c.error));
    EXPECT_EQ(r.dateText, "05.03.1999 09:05");
    // The sizes are asserted, not just expected, because the loop below indexes `rows` by the
    // experiments given.
    ASSERT_EQ(r.rows.size(), c.a.size());
    for (std::size_t i = 0; i < c.a.size(); ++i) {
      EXPECT_EQ(r.rows[i].number, static_cast<int>(i) + 1);
      EXPECT_EQ(r.rows[i].time, "2,5");
      EXPECT_EQ(r.rows[i].distance, "0,8");
      EXPECT_EQ(r.rows[i].acceleration, report::DecimalText(c.a[i], 3));
      // 2.5² / 2 = 3.125 is exact in binary, so the graph's x can be compared without a tolerance.
      EXPECT_DOUBLE_EQ(r.rows[i].x, 3.125);
    }
    EXPECT_EQ(r.relativeErrorText, c.relative);
    EXPECT_EQ(r.hasSpread, c.a.size() >= 2);
    // One experiment has no n - 1 to divide by, so there are no spread lines, only a sentence
    // saying so. The `continue` keeps the checks below from indexing the empty list.
    if (c.word == Word::None) {
      EXPECT_TRUE(r.spreadLines.empty());
      EXPECT_NE(r.spreadSentence.find("один опыт не даёт разброса"), std::string::npos);
      continue;
    }
    ASSERT_EQ(r.spreadLines.size(), 3u);
    EXPECT_NE(r.spreadLines[0].find("s = " + std::string(c.deviation) + " м/с²"), std::string::npos)
        << r.spreadLines[0];
    EXPECT_NE(r.spreadLines[1].find("t = " + std::string(c.student)), std::string::npos)
        << r.spreadLines[1];
    EXPECT_EQ(r.randomErrorText, c.random);
    EXPECT_NE(r.spreadLines[2].find("t · s / √n = " + std::string(c.random) + " м/с²"),
              std::string::npos);
    // The word follows the printed thousandths. For 0.250 and 0.252 the random error is 12.71 *
    // 0.001 = 0.01271, a little below the instrument's 0.013, yet both print as 0,013 and the
    // sentence has to call them equal.
    const char* word = c.word == Word::Smaller  ? "меньше приборной"
                       : c.word == Word::Larger ? "больше приборной"
                                                : "равна приборной";
    EXPECT_NE(r.spreadSentence.find(word), std::string::npos) << r.spreadSentence;
    EXPECT_NE(r.spreadSentence.find("(Δa = " + report::DecimalText(c.error, 3) + " м/с²)"),
              std::string::npos)
        << r.spreadSentence;
  }
}

TEST(ReportContent, NumbersHaveADecimalCommaAndALeadingZero) {
  EXPECT_EQ(report::DecimalText(0.256f, 3), "0,256");
  EXPECT_EQ(report::DecimalText(0.25f, 3), "0,250");
  EXPECT_EQ(report::DecimalText(100.0 * 0.043f / 0.256f, 1), "16,8");
  // A small negative number that rounds to nothing must not keep its minus sign.
  EXPECT_EQ(report::DecimalText(-0.0001, 3), "0,000");
  // A half goes up: 12.5 lies exactly between two whole numbers, and rounding to the even one
  // would give 12.
  EXPECT_EQ(report::DecimalText(12.5, 0), "13");
  // ValueText takes no number of places: it shows the digits of the value as typed, without
  // trailing zeros and without the noise of a float that holds 0.0005 only nearly.
  EXPECT_EQ(report::ValueText(0.0005f), "0,0005");
  EXPECT_EQ(report::ValueText(0.2f), "0,2");
  EXPECT_EQ(report::ValueText(2.5f), "2,5");
  EXPECT_EQ(report::ValueText(12.0f), "12");
  EXPECT_EQ(report::ValueText(0.0f), "0");
  EXPECT_EQ(report::StudentCoefficient(1), 0);
  // The argument is the number of experiments, not the degrees of freedom: 3 experiments take the
  // coefficient for 2 degrees. A single one has none and gives 0.
  EXPECT_EQ(report::StudentCoefficient(3), 4.30);
  EXPECT_EQ(report::StudentCoefficient(4), 3.18);
  EXPECT_EQ(report::StudentCoefficient(5), 2.78);
  const report::LabReport zero = report::MakeLabReport(Input({0.0f}, 0.0f, 0.0f));
  EXPECT_EQ(zero.relativeErrorText, "—");  // no percentage of nothing
}

// The axes start at zero and reach past every point and the line's end, with a tick at each
// labelled step; the line leaves from the origin with the mean as its slope.
TEST(ReportContent, GraphAxesHoldEveryPointAndTheLine) {
  const report::LabReport same =
      report::MakeLabReport(Input(std::vector<float>(6, 0.256f), 0.256f, 0.043f));
  // All six points lie at x = 3.125 and L = 0.8, so the axes end at the next labelled steps, 4 and
  // 1.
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
  // The arguments are left, top, width and height, so the plot spans 100 to 500 across and 50 to
  // 250 down. Picture y grows downwards, which is why the first y tick, zero, is at 250.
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
  // The line's end is on L = 0,222 · t²/2.
  const double endX = (g.lineEnd.x - 100) / 400 * r.x.max;
  // The picture coordinates are turned back into axis values, so the slope is checked in the units
  // of the experiment.
  const double endY = (250 - g.lineEnd.y) / 200 * r.y.max;
  EXPECT_NEAR(endY, 0.222 * endX, 1e-6);
  // The line runs until it meets the right edge or the top edge, whichever comes first.
  EXPECT_TRUE(g.lineEnd.x == 500 || g.lineEnd.y == 50);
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
      report::MakeLabReport(Input({0.256f, 0.256f, 0.256f, 0.256f, 0.256f, 0.400f}, 0.28f, 0.047f));
  const std::string html = report::ReportHtml(r);
  for (const char* expected :
       {"05.03.1999 09:05", "<td>0,400</td>", "a = (0,280 ± 0,047) м/с²", "16,8 %", "0,062",
        "0,0005 м", "0,2 с", "t²/2, с²", "L, м", "<svg", "больше приборной"}) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
  std::size_t circles = 0;
  for (std::size_t at = html.find("<circle"); at != std::string::npos;
       at = html.find("<circle", at + 1)) {
    ++circles;
  }
  // All six experiments have the same t and L, so their circles coincide; each must still be
  // drawn.
  EXPECT_EQ(circles, 6u);
  EXPECT_EQ(report::EmptyReportHtml().find("<svg"), std::string::npos);
}

}  // namespace
