#include "report/lab_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numbers/decimal.h"

namespace report {

using numbers::FixedText;
using numbers::PaddedNumber;
using numbers::ReadFloat;

namespace {

// 10^e: exact up to 10^22, and the nearest double to 10^-e for e down to -22 (one division of
// exact numbers); further out as near as a repeated product comes. The program's own loop: no
// pow and log10 from the C library (the page is smaller without them).
double Power10(int e) {
  double p = 1;
  for (int k = e < 0 ? -e : e; k > 0; --k) p *= 10;
  return e < 0 ? 1 / p : p;
}

// The power of ten at or below a positive finite value, with a little room below each power:
// the e with 10^e * (1 - slack) <= value < 10^(e + 1) * (1 - slack).
int PowerAtOrBelow(double value, double slack) {
  int e = 0;
  while (e < 308 && value >= Power10(e + 1) * (1 - slack)) ++e;
  while (e > -320 && value < Power10(e) * (1 - slack)) --e;
  return e;
}

// An axis from 0 past `dataMax` in 1, 2, 2.5 or 5 times a power of ten, about five ticks.
Axis MakeAxis(double dataMax) {
  Axis axis;
  if (!(dataMax > 0) || !std::isfinite(dataMax)) dataMax = 1;
  const double raw = dataMax / 5;
  const double magnitude = Power10(PowerAtOrBelow(raw, 0));
  double step = 10 * magnitude;
  for (double m : {1.0, 2.0, 2.5, 5.0}) {
    if (m * magnitude >= raw * (1 - 1e-9)) {
      step = m * magnitude;
      break;
    }
  }
  const double count = std::max(1.0, std::ceil(dataMax / step - 1e-9));
  axis.step = step;
  axis.max = count * step;
  int decimals = 0;
  while (decimals < 9) {
    const double scaled = step * Power10(decimals);
    if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) break;
    ++decimals;
  }
  for (int k = 0; k <= static_cast<int>(count); ++k) {
    axis.ticks.push_back(k * step);
    axis.tickLabels.push_back(DecimalText(k * step, decimals));
  }
  return axis;
}

std::string TwoDigits(int v) {
  return PaddedNumber(std::clamp(v, 0, 99), 2);
}

}  // namespace

// The 95 % coefficients by number of experiments, stored from n = 2: 12.71 for two, 2.57 for six.
// Outside 2 to 6 the result is 0.
double StudentCoefficient(int n) {
  static constexpr double kT[] = {12.71, 4.30, 3.18, 2.78, 2.57};
  return n >= 2 && n <= 6 ? kT[n - 2] : 0;
}

std::string DecimalText(double value, int decimals) {
  if (!std::isfinite(value)) return "—";
  const double scale = Power10(decimals);
  // A tiny nudge, so that a value stored as 0.0434999... from 0.0435 rounds as written.
  double scaled = std::round(value * scale * (1 + 1e-12));
  if (scaled == 0) scaled = 0;  // no "-0,000"
  std::string text = FixedText(scaled / scale, decimals);
  std::replace(text.begin(), text.end(), '.', text::Texts().decimalSeparator);
  return text;
}

std::string ValueText(float value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  // The fewest decimals that read back as the same float.
  std::string text;
  for (int decimals = 0; decimals <= 50; ++decimals) {
    text = FixedText(value, decimals);
    if (ReadFloat(text) == value) break;
  }
  std::replace(text.begin(), text.end(), '.', text::Texts().decimalSeparator);
  return text;
}

namespace {

// The power of ten of the first significant figure of a positive value.
// A value stored a hair under a power (0,000999999999 for 0,001) counts as that power.
int FirstFigureExponent(double value) {
  return PowerAtOrBelow(value, 1e-12);
}

// DecimalText, also for a negative number of decimals (rounded to tens, hundreds, ...).
std::string PlaceText(double value, int decimals) {
  if (decimals >= 0) return DecimalText(value, decimals);
  const double unit = Power10(-decimals);
  return DecimalText(std::round(value / unit) * unit, 0);
}

}  // namespace

Rounded SchoolRounded(double value, double error) {
  Rounded r;
  // No error at all, or only the computation's own dust (rows all alike): the value to
  // thousandths and a plain 0.
  if (!(error > 1e-9 * std::fabs(value)) || !std::isfinite(error)) {
    r.decimals = 3;
    r.value = DecimalText(value, 3);
    r.error = "0";
    return r;
  }
  const int e = FirstFigureExponent(error);
  // Two figures where one would be a 1: from 0,95 (which rounds up to 1,0, at the same place as
  // 0,95's own second figure) up to 1,5 of a place, 1,5 itself included (0,15 stays 0,15); above
  // it one figure (0,00018 is 0,0002).
  const bool one = error / Power10(e) <= 1.5 * (1 + 1e-9);
  r.decimals = one ? 1 - e : -e;
  r.value = PlaceText(value, r.decimals);
  r.error = PlaceText(error, r.decimals);
  return r;
}

std::string TwoFigures(double value) {
  if (value == 0 || !std::isfinite(value)) return DecimalText(value, 0);
  int e = FirstFigureExponent(std::fabs(value));
  // 9,96 rounds up to 10: two figures of the next place.
  if (std::fabs(std::round(value * Power10(1 - e) * (1 + 1e-12))) >= 100) ++e;
  return PlaceText(value, 1 - e);
}

std::string TypedText(const std::string& typed, float value) {
  std::size_t i = 0;
  while (i < typed.size() && (typed[i] == ' ' || typed[i] == '\t')) ++i;
  std::string sign;
  if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) {
    if (typed[i] == '-') sign = "-";
    ++i;
  }
  std::string whole, fraction;
  while (i < typed.size() && typed[i] >= '0' && typed[i] <= '9') whole += typed[i++];
  if (i < typed.size() && typed[i] == '.') {
    ++i;
    while (i < typed.size() && typed[i] >= '0' && typed[i] <= '9') fraction += typed[i++];
  }
  while (i < typed.size() && typed[i] == ' ') ++i;
  // Only a plain decimal is shown as typed: no exponent, nothing after it.
  if (i != typed.size() || (whole.empty() && fraction.empty())) return ValueText(value);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.empty()) whole = "0";
  std::string plain = sign + whole + (fraction.empty() ? "" : "." + fraction);
  if (ReadFloat(plain) != value) return ValueText(value);
  if (!fraction.empty()) plain = sign + whole + text::Texts().decimalSeparator + fraction;
  return plain;
}

LabReport MakeLabReport(const ReportInput& input) {
  LabReport r;
  r.dateText = TwoDigits(input.day) + "." + TwoDigits(input.month) + "." +
               std::to_string(input.year) + " " + TwoDigits(input.hour) + ":" +
               TwoDigits(input.minute);
  r.isoDate = PaddedNumber(std::clamp(input.year, 0, 9999), 4) + "-" +
              PaddedNumber(std::clamp(input.month, 1, 12), 2) + "-" +
              PaddedNumber(std::clamp(input.day, 1, 31), 2) + "T" +
              PaddedNumber(std::clamp(input.hour, 0, 23), 2) + ":" +
              PaddedNumber(std::clamp(input.minute, 0, 59), 2) + ":00";

  const double rulerError =
      static_cast<double>(input.rulerInstrumental) + input.rulerReading;  // dL, m
  const double stopwatchError =
      static_cast<double>(input.stopwatchInstrumental) + input.stopwatchReading;  // dt, s

  // The report's own figures come from the measurements themselves, a = 2L / t^2 unrounded:
  // rounding to thousandths first would decide the digits the rounding rule keeps.
  const int n = static_cast<int>(input.experiments.size());
  std::vector<double> a;
  double maxX = 0, maxY = 0, sumA = 0, sumT = 0, sumL = 0, sumXL = 0, sumXX = 0;
  for (int i = 0; i < n; ++i) {
    const auto& e = input.experiments[i];
    LabReport::Row row;
    row.number = i + 1;
    row.time = TypedText(e.timeText, e.time);
    row.distance = TypedText(e.distanceText, e.distance);
    row.acceleration = DecimalText(e.acceleration, 3);
    row.x = static_cast<double>(e.time) * e.time / 2;
    row.y = e.distance;
    row.xError = std::fabs(static_cast<double>(e.time)) * stopwatchError;
    row.yError = rulerError;
    if (std::isfinite(row.x)) maxX = std::max(maxX, row.x + row.xError);
    maxY = std::max(maxY, row.y + row.yError);
    const double value = row.x > 0 ? row.y / row.x : 0;
    a.push_back(value);
    sumA += value;
    sumT += e.time;
    sumL += e.distance;
    sumXL += row.x * row.y;
    sumXX += row.x * row.x;
    r.rows.push_back(row);
  }

  r.rulerInstrumental = ValueText(input.rulerInstrumental);
  r.rulerReading = ValueText(input.rulerReading);
  r.stopwatchInstrumental = ValueText(input.stopwatchInstrumental);
  r.stopwatchReading = ValueText(input.stopwatchReading);

  const texts::Catalogue::Report& t = text::Texts();
  r.mean = n > 0 ? sumA / n : 0;
  // The instrument error as the results screen works it out: against the mean L and the mean t.
  if (n > 0 && sumL > 0 && sumT > 0) {
    r.instrumentError = r.mean * (rulerError / (sumL / n) + 2 * stopwatchError / (sumT / n));
  }
  r.programMeanText = DecimalText(input.meanAcceleration, 3);
  r.programErrorText = DecimalText(input.absoluteError, 3);
  const Rounded instrument = SchoolRounded(r.mean, r.instrumentError);
  r.programLine = texts::Fill(t.programResult, {{"mean", r.programMeanText},
                                                {"error", r.programErrorText},
                                                {"roundedMean", instrument.value},
                                                {"roundedError", instrument.error}});

  r.combinedError = r.instrumentError;
  if (n >= 2) {
    double squares = 0;
    for (double v : a) squares += (v - r.mean) * (v - r.mean);
    r.hasSpread = true;
    r.standardDeviation = std::sqrt(squares / (n - 1));
    r.studentCoefficient = StudentCoefficient(n);
    r.randomError = r.studentCoefficient * r.standardDeviation / std::sqrt(n);
    r.combinedError = std::hypot(r.instrumentError, r.randomError);
    const Rounded random = SchoolRounded(r.mean, r.randomError);
    r.randomErrorText = random.error;
    r.spreadLines = {
        texts::Fill(t.spreadDeviation, {{"s", TwoFigures(r.standardDeviation)}}),
        texts::Fill(t.spreadStudent,
                    {{"n", std::to_string(n)}, {"t", DecimalText(r.studentCoefficient, 2)}}),
        texts::Fill(t.spreadRandom, {{"random", r.randomErrorText}}),
    };
    // The two errors compared as printed, each rounded by the rule.
    const std::string instrumentText = SchoolRounded(r.mean, r.instrumentError).error;
    const char* sentence = r.randomErrorText == instrumentText ? t.spreadEqual
                           : r.randomError < r.instrumentError ? t.spreadSmaller
                                                               : t.spreadLarger;
    r.spreadSentence =
        texts::Fill(sentence, {{"instrument", instrumentText}, {"random", r.randomErrorText}});
    if (sentence == t.spreadLarger) r.causesSentence = t.spreadCauses;
  } else {
    r.spreadSentence = t.spreadOne;
  }
  const Rounded box = SchoolRounded(r.mean, r.combinedError);
  r.meanText = box.value;
  r.errorText = box.error;
  r.relativeErrorText = r.mean != 0 ? TwoFigures(100.0 * r.combinedError / r.mean) : "—";

  // L = k * x through the origin by least squares, x = t^2 / 2.
  if (sumXX > 0) {
    r.fitSlope = sumXL / sumXX;
    if (n >= 2) {
      double residuals = 0;
      for (const auto& row : r.rows) {
        const double residual = row.y - r.fitSlope * row.x;
        residuals += residual * residual;
      }
      r.fitError = std::sqrt(residuals / (n - 1) / sumXX);
      const Rounded fit = SchoolRounded(r.fitSlope, r.fitError);
      r.fitLine = texts::Fill(t.fitLine, {{"k", fit.value}, {"error", fit.error}});
    } else {
      r.fitLine = texts::Fill(t.fitLineOne, {{"k", DecimalText(r.fitSlope, 3)}});
    }
  }

  // A little room past the farthest point; the line ends where it leaves the box.
  r.x = MakeAxis(maxX * 1.05);
  r.y = MakeAxis(maxY * 1.05);
  return r;
}

}  // namespace report
