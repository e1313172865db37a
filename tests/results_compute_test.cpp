// The computation of the results: the worked examples, the rounding rule, and that no input
// makes a result inf or nan.
#include <cfloat>
#include <cmath>
#include <random>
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

// In each pair the two errors of one instrument are added together by the formula, so the first
// case counts as .0015 for the ruler and .21 for the stopwatch.
struct Errors {
  float ruler[2];
  float stopwatch[2];
};
constexpr Errors kFirstCase = {{0.001f, 0.0005f}, {0.01f, 0.2f}};
constexpr Errors kNone = {{0, 0}, {0, 0}};

// Each row is a time and then a distance. Every call starts from a fresh session, so no case sees
// the values of another.
AccelerationResults Compute(std::initializer_list<std::pair<float, float>> rows, const Errors& e) {
  shared::LabSession session;
  SetMeasurements(session, rows);
  session.errorValue = {{{e.ruler[0], e.ruler[1]}, {e.stopwatch[0], e.stopwatch[1]}}};
  return ComputeResults(session);
}

}  // namespace

TEST(ComputeResults, TheWorkedExamples) {
  struct Case {
    const char* what;
    // The results are computed while the table is being built, before the loop sets its trace.
    AccelerationResults r;
    std::vector<float> accelerations;
    std::vector<std::string> texts;
    // The error is (dL / mean L + 2 * dT / mean t) * mean a, rounded to thousandths. For t 2 with
    // L 1 and .5 that is (.0015 / .75 + 2 * .21 / 2) * .375 = .0795, so .08.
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
       0.08f},
      {"no errors", Compute({{1, 1}}, kNone), {2}, {" 2"}, 2, 0},
      // 2L / t^2 of the floats 1.2 and .207 lies just below .2875 when t^2 is kept in
      // extended precision; a single-precision t^2 would make it .288.
      {"extended precision", Compute({{1.2f, 0.207f}}, kNone), {0.287f}, {" .287"}, 0.287f, 0},
      {"the first case twice",
       Compute({{1, 1}, {1, 1}}, kFirstCase),
       {2, 2},
       {" 2", " 2"},
       2,
       0.843f},
      {"six identical rows have the error of one",
       Compute({{2.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.8f}, {2.5f, 0.8f}},
               kFirstCase),
       {0.256f, 0.256f, 0.256f, 0.256f, 0.256f, 0.256f},
       {" .256", " .256", " .256", " .256", " .256", " .256"},
       0.256f,
       0.043f},
      {"one row of the six",
       Compute({{2.5f, 0.8f}}, kFirstCase),
       {0.256f},
       {" .256"},
       0.256f,
       0.043f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.r.count, static_cast<int>(c.accelerations.size()));
    for (int i = 0; i < c.r.count; ++i) {
      // Exact comparison is meant: a rounded result has to be the very float that the decimal
      // literal gives. The text has a space in the sign's place and no zero before the point.
      EXPECT_EQ(c.r.acceleration[i], c.accelerations[i]) << i;
      EXPECT_EQ(c.r.accelerationText[i], c.texts[i]) << i;
    }
    EXPECT_EQ(c.r.meanAcceleration, c.mean);
    EXPECT_EQ(c.r.absoluteError, c.error);
  }
}

TEST(ComputeResults, SumsAreOfTheRoundedAccelerationsAndOfAllDistancesAndTimes) {
  const AccelerationResults r = Compute({{3, 1}, {7, 0.5f}}, kNone);
  // The raw accelerations are 2/9 = .2222 and 1/49 = .0204; each is rounded before it is added.
  // Distances and times are summed as typed.
  EXPECT_EQ(r.sumAcceleration, 0.222f + 0.02f);
  EXPECT_EQ(r.sumDistance, 1.5f);
  EXPECT_EQ(r.sumTime, 10.0f);
  EXPECT_EQ(r.meanDistance, 0.75f);
  EXPECT_EQ(r.meanTime, 5.0f);
}

// Random experiments inside the validated ranges against the error formula worked out in
// double precision from the means: the program's result is the same thousandth, or, where the
// exact value lies within a hair of a half thousandth, one of the two neighbours.
TEST(ComputeResults, RandomExperimentsAgreeWithTheErrorOfTheMeans) {
  // The fixed seed makes each run try the same experiments, so a failing trial number can be found
  // again.
  std::mt19937 random(20261224);
  std::uniform_real_distribution<float> time(1, 10), distance(0.2f, 1), error(0, 0.3f);
  for (int trial = 0; trial < 2000; ++trial) {
    shared::LabSession session;
    session.rowCount = 1 + static_cast<int>(random() % 6);
    double sumL = 0, sumT = 0, sumA = 0;
    for (int i = 0; i < session.rowCount; ++i) {
      // Two decimals for the time and three for the distance make values as a person would type
      // them. The rounding cannot leave the range, since both its ends are such values themselves.
      const float t = std::round(time(random) * 100) / 100;
      const float l = std::round(distance(random) * 1000) / 1000;
      session.cellValue[i] = {t, l};
      sumL += l;
      sumT += t;
      // The product is formed in double, so the reference does not take over the rounding of a
      // single-precision t². Adding a half before `floor` sends ties up, as the program does.
      sumA += std::floor(1000.0 * (2.0 * l / (double(t) * t)) + 0.5) / 1000;
    }
    for (auto& row : session.errorValue) {
      for (float& e : row) e = std::round(error(random) * 10000) / 10000;
    }
    const int n = session.rowCount;
    const AccelerationResults r = ComputeResults(session);
    SCOPED_TRACE(trial);
    // The mean itself is the program's (its ties depend on single-precision sums); it is
    // checked only to lie within a thousandth of the exact one.
    ASSERT_NEAR(r.meanAcceleration, std::floor(1000 * sumA / n + 0.5) / 1000, 1.001e-3);
    // Starting from the program's own mean keeps a difference of a thousandth there from being
    // counted again as a fault of the error.
    const double mean = r.meanAcceleration;
    const double dL = double(session.errorValue[0][0]) + session.errorValue[0][1];
    const double dT = double(session.errorValue[1][0]) + session.errorValue[1][1];
    // The time's relative error counts twice because t is squared in 2L / t². The factor 1000
    // gives thousandths: for t = 2.5, L = .8 and the first case's errors, .169875 * 256 = 43.488,
    // so .043 is expected.
    const double exact = (dL / (sumL / n) + 2 * dT / (sumT / n)) * 1000 * mean;
    const double expected = std::floor(exact + 0.5) / 1000;
    // How far the fraction is from a half: 43.488 gives .012, far enough for the strict check,
    // while 43.4995 gives .0005 and may round either way in single precision.
    const double nearHalf = std::abs(exact - std::floor(exact) - 0.5);
    if (nearHalf > 1e-3) {
      EXPECT_NEAR(r.absoluteError, expected, 1e-6) << exact;
    } else {
      EXPECT_NEAR(r.absoluteError, expected, 1.001e-3) << exact;
    }
  }
}

// The error of the mean does not depend on how often the same experiment was repeated.
TEST(ComputeResults, RepeatingAnExperimentKeepsItsError) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> time(1, 10), distance(0.2f, 1);
  for (int trial = 0; trial < 300; ++trial) {
    const float t = std::round(time(random) * 100) / 100;
    const float l = std::round(distance(random) * 100) / 100;
    shared::LabSession one;
    SetMeasurements(one, {{t, l}});
    one.errorValue = {{{0.001f, 0.0005f}, {0.01f, 0.2f}}};
    const float single = ComputeResults(one).absoluteError;
    for (int n = 2; n <= 6; ++n) {
      // The copy brings the error values along; `rowCount` and the cells must then grow together.
      shared::LabSession many = one;
      many.rowCount = n;
      for (int i = 0; i < n; ++i) many.cellValue[i] = {t, l};
      // The means come from sums of floats, which may carry a value near a half thousandth across
      // it. One step of difference is therefore allowed.
      EXPECT_NEAR(ComputeResults(many).absoluteError, single, 1.001e-3)
          << t << " " << l << " " << n;
    }
  }
}

TEST(RoundToThousandths, NearestThousandthWithHalvesGoingUp) {
  // .0625 is 1/16 and held exactly, so it is a true tie: 62.5 thousandths become 63.
  const std::pair<float, float> cases[] = {
      {0.0625f, 0.063f}, {0.0624f, 0.062f},    {2, 2}, {0.0005f, 0.001f}, {0.00049f, 0}, {0, 0},
      {1.9995f, 2},      {0.2222222f, 0.222f},
  };
  for (const auto& [x, rounded] : cases) EXPECT_EQ(RoundToThousandths(x), rounded) << x;
}

TEST(ComputeResults, NothingIsEverInfOrNan) {
  // A time of zero would make 2L / t² infinite, and with a distance of zero it would be 0 / 0. Two
  // errors of FLT_MAX overflow a float as soon as they are added, and negative ones do so towards
  // minus infinity.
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
      // Both "inf" and "nan" contain an i or an n, and no printed number does: an exponent is
      // written with E.
      EXPECT_EQ(c.r.accelerationText[i].find_first_of("in"), std::string::npos);
    }
    for (float v : {c.r.sumAcceleration, c.r.sumDistance, c.r.sumTime, c.r.meanAcceleration,
                    c.r.absoluteError}) {
      EXPECT_TRUE(std::isfinite(v)) << v;
    }
  }
  const AccelerationResults largest = cases[0].r;
  EXPECT_EQ(largest.meanAcceleration, 2);
  // An error too large for a float stops at the largest one, and the mean beside it is not
  // disturbed.
  EXPECT_EQ(largest.absoluteError, FLT_MAX);
  EXPECT_EQ(screen::NumberText(largest.absoluteError), " 3.402823E+38");
}

TEST(ComputeResults, AnUnsetRowCountIsTakenAsOneExperiment) {
  shared::LabSession session;  // rowCount 0, as before the table was ever opened
  session.cellValue[0] = {1, 1};
  // Dividing by a count of zero would give nan for the means, so the first row is computed even
  // though nothing has counted it yet.
  const AccelerationResults r = ComputeResults(session);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.meanAcceleration, 2);
}
