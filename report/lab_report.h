// The lab report: one model of its content, made from the numbers the results were computed
// from, and read by every writer (the PDF page, the HTML page with its SVG graph, the CSV), so
// that they all show the same numbers. Knows nothing of screens or the display.
#pragma once

#include <string>
#include <vector>

namespace report {

// What the report is made from: the experiments as measured, the instrument errors and the
// results exactly as computed for the results screen, and the time of the computation.
struct ReportInput {
  struct Experiment {
    float time = 0;          // t, s
    float distance = 0;      // L, m
    float acceleration = 0;  // a = 2L / t^2, m/s^2, rounded to thousandths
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
    std::string time, distance, acceleration;  // "2,5", "0,8", "0,256"
    double x = 0, y = 0;                       // on the graph: t^2 / 2 (s^2), L (m)
  };
  std::vector<Row> rows;

  // The instrument errors as accepted.
  std::string rulerInstrumental, rulerReading, stopwatchInstrumental, stopwatchReading;

  // The result, as on the results screen (with a leading zero and a decimal comma).
  double mean = 0;
  std::string meanText, absoluteErrorText;
  std::string relativeErrorText;  // "16,8" (percent), "—" when the mean is 0

  // The spread of the experiments (n >= 2): the sample standard deviation of the a values,
  // Student's coefficient for n - 1 degrees of freedom at 95 % and the random error of the mean
  // t * s / sqrt(n), rounded to thousandths.
  bool hasSpread = false;
  double standardDeviation = 0;
  double studentCoefficient = 0;
  double randomError = 0;  // rounded to thousandths
  std::string randomErrorText;
  std::vector<std::string> spreadLines;  // s, t and t * s / sqrt(n); none for n = 1
  std::string spreadSentence;  // the comparison with the instrument error, or the n = 1 line

  // The graph L against t^2 / 2 with the line L = mean * t^2 / 2.
  Axis x, y;
};

// Student's coefficient t(n - 1) at 95 % confidence for n = 2..6 experiments; 0 otherwise.
double StudentCoefficient(int n);

// The number with `decimals` digits after a decimal comma, rounded half away from zero; a
// leading zero before the comma ("0,256") and no minus sign on a zero.
std::string DecimalText(double value, int decimals);
// The shortest text that reads back as the same float, with a decimal comma ("0,0005", "2,5").
std::string ValueText(float value);

LabReport MakeLabReport(const ReportInput& input);

// The report's own texts, shared by the writers.
namespace text {
inline constexpr const char* kDocumentTitle =
    "Отчёт о лабораторной работе: ускорение шарика на наклонном жёлобе";
inline constexpr const char* kWork = "Лабораторная работа";
inline constexpr const char* kTitle =
    "Определение ускорения шарика, скатывающегося по наклонному жёлобу";
inline constexpr const char* kDate = "Дата и время опытов:";
inline constexpr const char* kPupil = "Ученик (ученица):";
inline constexpr const char* kClass = "Класс:";
inline constexpr const char* kMeasurements = "1. Результаты измерений";
inline constexpr const char* kColumnNumber = "№ опыта";
inline constexpr const char* kColumnTime = "t, с";
inline constexpr const char* kColumnDistance = "L, м";
inline constexpr const char* kColumnAcceleration = "a = 2L/t², м/с²";
inline constexpr const char* kErrors = "2. Погрешности приборов";
inline constexpr const char* kRuler = "Линейка: приборная погрешность";
inline constexpr const char* kRulerReading = "погрешность отсчёта";
inline constexpr const char* kStopwatch = "Секундомер: приборная погрешность";
inline constexpr const char* kStopwatchReading = "погрешность отсчёта";
inline constexpr const char* kResult = "3. Результат";
inline constexpr const char* kErrorRule =
    "Δa = a · (ΔL / L̄ + 2Δt / t̄), где ΔL и Δt — суммы приборной погрешности и погрешности "
    "отсчёта, L̄ и t̄ — средние по опытам.";
inline constexpr const char* kRelative = "Относительная погрешность ε = Δa / a =";
inline constexpr const char* kSpread = "4. Разброс опытов (дополнительно к расчёту программы)";
inline constexpr const char* kGraph = "5. График зависимости L от t²/2";
inline constexpr const char* kGraphNote =
    "Точки — опыты; прямая L = a · t²/2 проведена через начало координат с наклоном, равным "
    "среднему ускорению a.";
inline constexpr const char* kAxisX = "t²/2, с²";
inline constexpr const char* kAxisY = "L, м";
inline constexpr const char* kUnit = "м/с²";
inline constexpr const char* kMark = "Оценка:";
inline constexpr const char* kSignature = "Подпись учителя:";
inline constexpr const char* kNothing =
    "Отчёт появится, когда программа рассчитает результаты опытов.";
}  // namespace text

}  // namespace report
