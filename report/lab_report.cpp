/*
 * Turns measured experiments and their errors into the texts, numbers and axes of a finished
 * report. MakeLabReport formats the input and gathers the maxima and the sum over the experiments,
 * then derives the random error and its verdict from the sum, and the axes from the maxima. The
 * number helpers write a decimal comma: DecimalText with a fixed number of places, ValueText with
 * as few as the value needs. Nothing is kept between calls.
 */
#include "report/lab_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace report {

namespace {

// An axis from 0 past `dataMax` in 1, 2, 2.5 or 5 times a power of ten, about five ticks.
Axis MakeAxis(double dataMax) {
  // For dataMax 1.05 the raw step is 0.21 and the magnitude 0.1; steps of 0.1 and 0.2 are too
  // small, so 0.25 is taken, the count is 5 and the axis ends at 1.25.
  Axis axis;
  // Written as a negation so that NaN is caught too; zero would break the logarithm below.
  if (!(dataMax > 0) || !std::isfinite(dataMax)) dataMax = 1;
  const double raw = dataMax / 5;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  // Kept when raw is over 5 magnitudes: for dataMax 40 raw is 8 and the step 10.
  double step = 10 * magnitude;
  for (double m : {1.0, 2.0, 2.5, 5.0}) {
    if (m * magnitude >= raw * (1 - 1e-9)) {
      step = m * magnitude;
      break;
    }
  }
  // The small allowance stops rounding noise from adding an interval when the data end on a tick.
  const double count = std::max(1.0, std::ceil(dataMax / step - 1e-9));
  axis.step = step;
  axis.max = count * step;
  int decimals = 0;
  // Finds the places needed to write the step: 0.25 scales to 2.5, then 25, so its labels get two
  // decimals.
  while (decimals < 9) {
    const double scaled = step * std::pow(10.0, decimals);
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
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", std::clamp(v, 0, 99));
  return buffer;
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
  const double scale = std::pow(10.0, decimals);
  // A tiny nudge, so that a value stored as 0.0434999... from 0.0435 rounds as written.
  double scaled = std::round(value * scale * (1 + 1e-12));
  // Rounding -0.0002 to three places gives minus zero, which equals 0 and is replaced here.
  if (scaled == 0) scaled = 0;  // no "-0,000"
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, scaled / scale);
  std::string text = buffer;
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// For 0.1f the loop tries 0, then 0.1, which reads back the same, so the text is 0,1 and not the
// longer digits of its double value.
std::string ValueText(float value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  // The fewest decimals that read back as the same float.
  char buffer[400];
  for (int decimals = 0; decimals <= 50; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  std::string text = buffer;
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

LabReport MakeLabReport(const ReportInput& input) {
  LabReport r;
  r.dateText = TwoDigits(input.day) + "." + TwoDigits(input.month) + "." +
               std::to_string(input.year) + " " + TwoDigits(input.hour) + ":" +
               TwoDigits(input.minute);
  char iso[40];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:00", std::clamp(input.year, 0, 9999),
                std::clamp(input.month, 1, 12), std::clamp(input.day, 1, 31),
                std::clamp(input.hour, 0, 23), std::clamp(input.minute, 0, 59));
  r.isoDate = iso;

  const int n = static_cast<int>(input.experiments.size());
  double maxX = 0, maxY = 0, sum = 0;
  for (int i = 0; i < n; ++i) {
    const auto& e = input.experiments[i];
    LabReport::Row row;
    row.number = i + 1;
    row.time = ValueText(e.time);
    row.distance = ValueText(e.distance);
    row.acceleration = DecimalText(e.acceleration, 3);
    // With x = t²/2 the law L = a · x is a straight line of slope a; t = 2 gives x = 2. The cast
    // makes the product double.
    row.x = static_cast<double>(e.time) * e.time / 2;
    row.y = e.distance;
    if (std::isfinite(row.x)) maxX = std::max(maxX, row.x);
    maxY = std::max(maxY, row.y);
    sum += e.acceleration;
    r.rows.push_back(row);
  }

  r.rulerInstrumental = ValueText(input.rulerInstrumental);
  r.rulerReading = ValueText(input.rulerReading);
  r.stopwatchInstrumental = ValueText(input.stopwatchInstrumental);
  r.stopwatchReading = ValueText(input.stopwatchReading);

  r.mean = input.meanAcceleration;
  r.meanText = DecimalText(input.meanAcceleration, 3);
  r.absoluteErrorText = DecimalText(input.absoluteError, 3);
  r.relativeErrorText = input.meanAcceleration != 0
                            ? DecimalText(100.0 * input.absoluteError / input.meanAcceleration, 1)
                            : "—";

  const std::string instrument = "(Δa = " + r.absoluteErrorText + " " + text::kUnit + ")";
  if (n >= 2) {
    // For 0.40, 0.42 and 0.44 the average is 0.42, s = 0.02 and t = 4.30; 4.30 · 0.02 / √3 =
    // 0.0497, rounded to 0.050. This average serves the deviations only; the reported mean comes
    // from the input.
    const double average = sum / n;
    double squares = 0;
    for (const auto& e : input.experiments)
      squares += (e.acceleration - average) * (e.acceleration - average);
    r.hasSpread = true;
    r.standardDeviation = std::sqrt(squares / (n - 1));
    r.studentCoefficient = StudentCoefficient(n);
    const double random = r.studentCoefficient * r.standardDeviation / std::sqrt(n);
    r.randomError = std::round(random * 1000) / 1000;
    r.randomErrorText = DecimalText(r.randomError, 3);
    r.spreadLines = {
        "Выборочное стандартное отклонение значений a: s = " + DecimalText(r.standardDeviation, 3) +
            " " + text::kUnit,
        "Коэффициент Стьюдента (n = " + std::to_string(n) +
            ", доверительная вероятность 95 %): t = " + DecimalText(r.studentCoefficient, 2),
        "Случайная погрешность среднего t · s / √n = " + r.randomErrorText + " " + text::kUnit,
    };
    // Whole thousandths make the equal case reachable: 0.0496 and 0.0502 both count as 50.
    const long long randomThousandths = std::llround(r.randomError * 1000);
    const long long instrumentThousandths = std::llround(input.absoluteError * 1000.0);
    if (randomThousandths < instrumentThousandths) {
      r.spreadSentence = "Случайная погрешность меньше приборной " + instrument +
                         ": разброс опытов мал, точность результата определяют приборы.";
    } else if (randomThousandths > instrumentThousandths) {
      r.spreadSentence = "Случайная погрешность больше приборной " + instrument +
                         ": опыты разошлись сильнее, чем допускают приборы; проверьте опыты, "
                         "точки которых лежат в стороне от прямой на графике.";
    } else {
      r.spreadSentence = "Случайная погрешность равна приборной " + instrument + ".";
    }
  } else {
    r.spreadSentence =
        "Проведён один опыт, а один опыт не даёт разброса: случайную погрешность можно "
        "оценить, только повторив опыт хотя бы ещё раз.";
  }

  // A little room past the farthest point; the line ends where it leaves the box.
  r.x = MakeAxis(maxX * 1.05);
  // With no positive maximum MakeAxis falls back to 1, giving an axis from 0 to 1 in steps of 0.2.
  r.y = MakeAxis(maxY * 1.05);
  return r;
}

}  // namespace report
