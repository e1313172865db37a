// The lab's result: the acceleration of every experiment, a = 2L / t^2, their mean and the
// absolute error of the mean, all rounded to thousandths.
#pragma once

#include <array>
#include <string>

#include "shared/lab_session.h"

namespace results {

// One showing of the results screen; entries 0 .. count - 1 belong to the experiments.
struct AccelerationResults {
  int count = 0;
  std::array<float, 6> acceleration{};
  std::array<std::string, 6> accelerationText{};
  float sumAcceleration = 0;
  float sumDistance = 0;
  float sumTime = 0;
  float meanDistance = 0;  // sumDistance / count
  float meanTime = 0;      // sumTime / count
  float meanAcceleration = 0;
  float absoluteError = 0;
};

// floor(1000 x + 0.5) / 1000, evaluated in extended precision and stored as a float.
float RoundToThousandths(float x);

// Computes the results from rowCount, cellValue and errorValue. Every formula is evaluated
// in extended precision from float operands and stored as a float; a stored result is
// never inf or nan (an overflow stores the largest finite float).
AccelerationResults ComputeResults(const shared::LabSession& session);

}  // namespace results
