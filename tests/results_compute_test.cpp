// The computation of the results: the worked examples, the rounding rule, and that no input
// makes a result inf or nan.
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/acceleration.h"
#include "screen/screen.h"
#include "tests/editor_rig.h"

using results::AccelerationResults;
using results::ComputeResults;
using results::RoundToThousandths;
using testing_support::SetMeasurements;

namespace {

struct Errors {
  float ruler[2];
  float stopwatch[2];
};
constexpr Errors kFirstCase = {{0.001f, 0.0005f}, {0.01f, 0.2f}};
constexpr Errors kNone = {{0, 0}, {0, 0}};

AccelerationResults Compute(std::initializer_list<std::pair<float, float>> rows, const Errors& e) {
  app::LabSession session;
  SetMeasurements(session, rows);
  session.errorValue = {{{e.ruler[0], e.ruler[1]}, {e.stopwatch[0], e.stopwatch[1]}}};
  return ComputeResults(session);
}

}  // namespace

TEST(ComputeResults, TheWorkedExamples) {
  struct Case {
    const char* what;
    AccelerationResults r;
    std::vector<float> accelerations;
    std::vector<std::string> texts;
    float mean, error;
  } cases[] = {
      {"t 1, L 1", Compute({{1, 1}}, kFirstCase), {2}, {" 2"}, 2, 0.843f},
      {"a half thousandth rounds up", Compute({{4, 0.5f}}, kNone), {0.063f}, {" .063"}, 0.063f, 0},
      {"the mean of rounded values",
       Compute({{3, 1}, {7, 0.5f}}, kNone),
       {0.222f, 0.02f},
       {" .222", " .02"},
       0.121f,
       0},
      {"t 2 with L 1 and .5",
       Compute({{2, 1}, {2, 0.5f}}, kFirstCase),
       {0.5f, 0.25f},
       {" .5", " .25"},
       0.375f,
       0.04f},
      {"no errors", Compute({{1, 1}}, kNone), {2}, {" 2"}, 2, 0},
      // 2L / t^2 of the floats 1.2 and .207 lies just below .2875 when t^2 is kept in
      // extended precision; a single-precision t^2 would make it .288.
      {"extended precision", Compute({{1.2f, 0.207f}}, kNone), {0.287f}, {" .287"}, 0.287f, 0},
      {"the first case twice",
       Compute({{1, 1}, {1, 1}}, kFirstCase),
       {2, 2},
       {" 2", " 2"},
       2,
       0.422f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.r.count, static_cast<int>(c.accelerations.size()));
    for (int i = 0; i < c.r.count; ++i) {
      EXPECT_EQ(c.r.acceleration[i], c.accelerations[i]) << i;
      EXPECT_EQ(c.r.accelerationText[i], c.texts[i]) << i;
    }
    EXPECT_EQ(c.r.meanAcceleration, c.mean);
    EXPECT_EQ(c.r.absoluteError, c.error);
  }
}

TEST(ComputeResults, SumsAreOfTheRoundedAccelerationsAndOfAllDistancesAndTimes) {
  const AccelerationResults r = Compute({{3, 1}, {7, 0.5f}}, kNone);
  EXPECT_EQ(r.sumAcceleration, 0.222f + 0.02f);
  EXPECT_EQ(r.sumDistance, 1.5f);
  EXPECT_EQ(r.sumTime, 10.0f);
}

TEST(RoundToThousandths, NearestThousandthWithHalvesGoingUp) {
  const std::pair<float, float> cases[] = {
      {0.0625f, 0.063f}, {0.0624f, 0.062f},    {2, 2}, {0.0005f, 0.001f}, {0.00049f, 0}, {0, 0},
      {1.9995f, 2},      {0.2222222f, 0.222f},
  };
  for (const auto& [x, rounded] : cases) EXPECT_EQ(RoundToThousandths(x), rounded) << x;
}

TEST(ComputeResults, NothingIsEverInfOrNan) {
  struct Case {
    const char* what;
    AccelerationResults r;
  } cases[] = {
      {"largest errors", Compute({{1, 1}}, {{FLT_MAX, FLT_MAX}, {FLT_MAX, FLT_MAX}})},
      {"largest distance error only", Compute({{1, 1}, {10, 1}}, {{FLT_MAX, 0}, {0, 0}})},
      {"a time of zero", Compute({{0, 1}}, kFirstCase)},
      {"a time and a distance of zero", Compute({{0, 0}}, kNone)},
      {"a time of zero without errors", Compute({{0, 1}}, kNone)},
      {"negative errors", Compute({{1, 1}}, {{-FLT_MAX, 0}, {0, -FLT_MAX}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.r.count; ++i) {
      EXPECT_TRUE(std::isfinite(c.r.acceleration[i]));
      EXPECT_EQ(c.r.accelerationText[i].find_first_of("in"), std::string::npos);
    }
    for (float v : {c.r.sumAcceleration, c.r.sumDistance, c.r.sumTime, c.r.meanAcceleration,
                    c.r.absoluteError}) {
      EXPECT_TRUE(std::isfinite(v)) << v;
    }
  }
  const AccelerationResults largest = cases[0].r;
  EXPECT_EQ(largest.meanAcceleration, 2);
  EXPECT_EQ(largest.absoluteError, FLT_MAX);
  EXPECT_EQ(screen::Screen::NumberText(largest.absoluteError), " 3.402823E+38");
}

TEST(ComputeResults, AnUnsetRowCountIsTakenAsOneExperiment) {
  app::LabSession session;  // rowCount 0, as before the table was ever opened
  session.cellValue[0] = {1, 1};
  const AccelerationResults r = ComputeResults(session);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.meanAcceleration, 2);
}
