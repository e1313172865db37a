#include "results/acceleration.h"

#include <algorithm>
#include <cstdint>

#include "numbers/extended.h"
#include "screen/number_text.h"

namespace results {

using numbers::Extended;

namespace {

Extended X(float x) {
  return Extended::FromFloat(x);
}

Extended X(int n) {
  return Extended::FromInt(static_cast<std::uint64_t>(n));
}

// floor(y + 0.5) / 1000, stored as a float.
float RoundedDown(Extended y) {
  return (Floor(y + X(0.5F)) / X(1000)).ToFloat();
}

}  // namespace

float RoundToThousandths(float x) {
  return RoundedDown(X(1000) * X(x));
}

// Every formula is evaluated in the 80-bit extended format's precision from the stored floats,
// each step rounded, in the order written; a stored result is rounded to a float (ToFloat keeps
// it finite: the largest float past it).
AccelerationResults ComputeResults(const shared::LabSession& session) {
  AccelerationResults r;
  r.count = std::clamp(session.rowCount, 1, 6);
  for (int i = 0; i < r.count; ++i) {
    const float t = session.cellValue[i][0];
    const float distance = session.cellValue[i][1];
    const Extended t2 = X(t) * X(t);
    float a = (X(distance) / t2 * X(2)).ToFloat();
    a = RoundToThousandths(a);
    r.acceleration[i] = a;
    r.accelerationText[i] = screen::NumberText(a);
    r.sumAcceleration = (X(r.sumAcceleration) + X(a)).ToFloat();
    r.sumDistance = (X(distance) + X(r.sumDistance)).ToFloat();
    r.sumTime = (X(t) + X(r.sumTime)).ToFloat();
  }
  r.meanAcceleration = RoundedDown(X(1000) * X(r.sumAcceleration) / X(r.count));
  const auto& e = session.errorValue;
  const Extended distanceError = X(e[0][0]) + X(e[0][1]);
  const Extended timeError = X(e[1][0]) + X(e[1][1]);
  // The relative errors are taken against the mean distance and the mean time: an
  // instrument's error does not shrink when the measurement is repeated.
  r.meanDistance = (X(r.sumDistance) / X(r.count)).ToFloat();
  r.meanTime = (X(r.sumTime) / X(r.count)).ToFloat();
  const Extended relative = distanceError / X(r.meanDistance) + timeError * X(2) / X(r.meanTime);
  r.absoluteError = RoundedDown(relative * X(1000) * X(r.meanAcceleration));
  return r;
}

}  // namespace results
