#include "results/acceleration.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "screen/number_text.h"

namespace results {

namespace {

// Stores an extended-precision result as a float, rounding to nearest. Nothing stored is
// inf or nan: an overflow gives the largest finite value, a result without a value 0.
float Store(long double x) {
  if (std::isnan(x)) return 0;
  if (x > FLT_MAX) return FLT_MAX;
  if (x < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(x);
}

}  // namespace

float RoundToThousandths(float x) {
  return Store(std::floor(1000.0L * x + 0.5L) / 1000.0L);
}

AccelerationResults ComputeResults(const shared::LabSession& session) {
  AccelerationResults r;
  r.count = std::clamp(session.rowCount, 1, 6);
  for (int i = 0; i < r.count; ++i) {
    const float t = session.cellValue[i][0];
    const float distance = session.cellValue[i][1];
    const long double t2 = static_cast<long double>(t) * t;
    float a = Store(distance / t2 * 2);
    a = RoundToThousandths(a);
    r.acceleration[i] = a;
    r.accelerationText[i] = screen::NumberText(a);
    r.sumAcceleration = Store(static_cast<long double>(r.sumAcceleration) + a);
    r.sumDistance = Store(static_cast<long double>(distance) + r.sumDistance);
    r.sumTime = Store(static_cast<long double>(t) + r.sumTime);
  }
  r.meanAcceleration = Store(std::floor(1000.0L * r.sumAcceleration / r.count + 0.5L) / 1000.0L);
  const auto& e = session.errorValue;
  const long double distanceError = static_cast<long double>(e[0][0]) + e[0][1];
  const long double timeError = static_cast<long double>(e[1][0]) + e[1][1];
  // The relative errors are taken against the mean distance and the mean time: an
  // instrument's error does not shrink when the measurement is repeated.
  r.meanDistance = Store(static_cast<long double>(r.sumDistance) / r.count);
  r.meanTime = Store(static_cast<long double>(r.sumTime) / r.count);
  const long double relative = distanceError / r.meanDistance + timeError * 2 / r.meanTime;
  r.absoluteError = Store(std::floor(relative * 1000 * r.meanAcceleration + 0.5L) / 1000.0L);
  return r;
}

}  // namespace results
