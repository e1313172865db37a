// The lab report: one model of its content, made from the numbers the results were computed
// from, and read by every writer (the PDF page, the HTML page with its SVG graph, the CSV), so
// that they all show the same numbers. Knows nothing of screens or the display.
#pragma once

#include <string>
#include <vector>

#include "texts/catalogue.h"

namespace report {

// What the report is made from: the experiments as measured, the instrument errors and the
// results exactly as computed for the results screen, and the time of the computation.
struct ReportInput {
  struct Experiment {
    float time = 0;          // t, s
    float distance = 0;      // L, m
    float acceleration = 0;  // a = 2L / t^2, m/s^2, rounded to thousandths
    // The cells as the pupil typed them ("2.10", ".8"); empty where unknown.
    std::string timeText, distanceText;
  };
  std::vector<Experiment> experiments;                    // 1..6
  float rulerInstrumental = 0, rulerReading = 0;          // m
  float stopwatchInstrumental = 0, stopwatchReading = 0;  // s
  float meanAcceleration = 0;                             // m/s^2, rounded to thousandths
  float absoluteError = 0;                                // m/s^2, rounded to thousandths
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
};

// One axis of the graph: from 0 to `max` with a tick every `step`.
struct Axis {
  double max = 1;
  double step = 0.2;
  std::vector<double> ticks;            // 0, step, ..., max
  std::vector<std::string> tickLabels;  // "0", "0,5", ...
};

struct LabReport {
  std::string dateText;  // "05.03.1999 09:05"
  std::string isoDate;   // "1999-03-05T09:05:00" (the PDF's creation date)

  struct Row {
    int number = 0;
    std::string time, distance;     // as typed, with the decimal separator: "2,10", "0,8"
    std::string acceleration;       // as on the results screen: "0,256"
    double x = 0, y = 0;            // on the graph: t^2 / 2 (s^2), L (m)
    double xError = 0, yError = 0;  // the error bars' half lengths: t * dt, dL
  };
  std::vector<Row> rows;

  // The instrument errors as accepted.
  std::string rulerInstrumental, rulerReading, stopwatchInstrumental, stopwatchReading;

  // The result in the box, school-rounded: for n >= 2 the mean with the instrument and the
  // random errors combined, for n = 1 the mean with the instrument error.
  double mean = 0;                  // the mean of 2L / t^2, unrounded
  double instrumentError = 0;       // a * (dL / L + 2 dt / t) over the means, unrounded
  double combinedError = 0;         // sqrt(instrument^2 + random^2); the instrument error for n = 1
  std::string meanText, errorText;  // "0,26", "0,04"
  std::string relativeErrorText;  // "17" (percent, two significant figures), "—" for a zero mean
  // The program's own result exactly as the results screen shows it ("0,256", "0,043"), and the
  // line that states it with its school-rounded form.
  std::string programMeanText, programErrorText;
  std::string programLine;

  // The spread of the experiments (n >= 2): the sample standard deviation of the a values,
  // Student's coefficient for n - 1 degrees of freedom at 95 % and the random error of the mean
  // t * s / sqrt(n).
  bool hasSpread = false;
  double standardDeviation = 0;
  double studentCoefficient = 0;
  double randomError = 0;                // unrounded
  std::string randomErrorText;           // school-rounded
  std::vector<std::string> spreadLines;  // s, t and t * s / sqrt(n); none for n = 1
  std::string spreadSentence;            // which error sets the accuracy, or the n = 1 line
  std::string causesSentence;  // the usual causes, when the random error is the larger; or empty

  // The least-squares line L = k * t^2 / 2 through the origin, its standard error (n >= 2) and
  // the line under the graph that states them.
  double fitSlope = 0, fitError = 0;
  std::string fitLine;

  // The graph L against t^2 / 2 with the fitted line and, dashed, L = mean * t^2 / 2.
  Axis x, y;
};

// A result rounded as at school: the error to one significant figure, two where that figure
// would be a 1 (from 0,95 up to 1,5 units of a place: 0,0095 is 0,010, 0,15 stays 0,15), and the
// value to the same decimal place. An error above zero never rounds to zero.
struct Rounded {
  std::string value, error;
  int decimals = 0;
};
Rounded SchoolRounded(double value, double error);
// The number to two significant figures ("17", "4,4", "0,045").
std::string TwoFigures(double value);
// A measurement as typed ("2.10", " .8") with the decimal separator and a 0 before a leading
// point ("2,10", "0,8"); ValueText(value) when the text is not a plain decimal of that value.
std::string TypedText(const std::string& typed, float value);

// Student's coefficient t(n - 1) at 95 % confidence for n = 2..6 experiments; 0 otherwise.
double StudentCoefficient(int n);

// The number with `decimals` digits after the language's decimal separator (a comma in
// Russian), rounded half away from zero; a leading zero before it ("0,256") and no minus sign
// on a zero.
std::string DecimalText(double value, int decimals);
// The shortest text that reads back as the same float, with the language's decimal separator
// ("0,0005", "2,5").
std::string ValueText(float value);

LabReport MakeLabReport(const ReportInput& input);

// The report's own texts, shared by the writers: the catalogue's, in the program's language.
namespace text {
inline const texts::Catalogue::Report& Texts() {
  return texts::Current().report;
}
}  // namespace text

}  // namespace report
