// The extended-precision arithmetic against the x87 unit's own 80-bit long double, operation by
// operation, bit for bit, and the results' whole computation against the same formulas written
// in long double. Where long double is not the 80-bit format (not x86) only the stated cases run.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/extended.h"
#include "results/acceleration.h"
#include "shared/lab_session.h"

using numbers::Extended;

namespace {

constexpr bool kX87 = LDBL_MANT_DIG == 64;

// The exact value of `x` as a long double (every Extended the tests make fits its range).
long double Value(const Extended& x) {
  return std::ldexp(static_cast<long double>(x.Significand()), static_cast<int>(x.Exponent()));
}

std::uint32_t Bits(float x) {
  std::uint32_t b = 0;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

float FromBits(std::uint32_t b) {
  float x = 0;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// A long double rounded to a float as the results store one: NaN as 0, past the largest float
// the largest float.
float Store(long double x) {
  if (std::isnan(x)) return 0;
  if (x > FLT_MAX) return FLT_MAX;
  return static_cast<float>(x);
}

// Floats of every kind the program's numbers take, and edges: whole numbers, typed decimals,
// neighbours of powers of two, the largest and the smallest floats.
std::vector<float> SampleFloats(std::mt19937& random, int count) {
  std::vector<float> v = {0.0F,
                          1.0F,
                          2.0F,
                          0.5F,
                          1000.0F,
                          0.001F,
                          0.2F,
                          10.0F,
                          2.48F,
                          0.8F,
                          FLT_MAX,
                          FLT_MIN,
                          FLT_TRUE_MIN,
                          std::nextafter(1.0F, 2.0F),
                          std::nextafter(1.0F, 0.0F),
                          16777215.0F,
                          16777216.0F};
  std::uniform_int_distribution<std::uint32_t> anyBits(0, 0x7F7FFFFF);
  std::uniform_real_distribution<float> time(1, 10), distance(0.2F, 1);
  std::uniform_int_distribution<int> digits(0, 9999999), scale(0, 7);
  while (static_cast<int>(v.size()) < count) {
    switch (v.size() % 4) {
      case 0:
        v.push_back(FromBits(anyBits(random)));
        break;
      case 1:
        v.push_back(time(random));
        break;
      case 2:
        v.push_back(distance(random));
        break;
      default:
        v.push_back(static_cast<float>(digits(random) / std::pow(10.0, scale(random))));
        break;
    }
  }
  return v;
}

TEST(Extended, FloatsAndWholeNumbersAreExact) {
  std::mt19937 random(7);
  for (float x : SampleFloats(random, 20000)) {
    ASSERT_EQ(Value(Extended::FromFloat(x)), static_cast<long double>(x)) << x;
    ASSERT_EQ(Bits(Extended::FromFloat(x).ToFloat()), Bits(x)) << x;
  }
  for (std::uint64_t n : {0ULL, 1ULL, 2ULL, 6ULL, 1000ULL, (1ULL << 63) + 1, ~0ULL}) {
    EXPECT_EQ(Value(Extended::FromInt(n)), static_cast<long double>(n)) << n;
  }
  // What no float is: a negative one counts as 0, an infinite one as past every float.
  EXPECT_EQ(Extended::FromFloat(-2.5F).ToFloat(), 0.0F);
  EXPECT_EQ(Extended::FromFloat(INFINITY).ToFloat(), FLT_MAX);
  EXPECT_EQ((Extended::FromFloat(INFINITY) * Extended::FromInt(0)).ToFloat(), 0.0F);
}

// n * 2^scale, exactly (the scale in steps that floats can hold).
Extended Scaled(std::uint64_t n, int scale) {
  Extended x = Extended::FromInt(n);
  for (; scale < -100; scale += 100) x = x * Extended::FromFloat(std::ldexp(1.0F, -100));
  return x * Extended::FromFloat(std::ldexp(1.0F, scale));
}

// Each operation's result, rounded once to 64 bits, equals the x87 unit's to the last bit, on
// random operands and on sums and quotients that fall between two neighbours of that precision.
TEST(Extended, EveryOperationRoundsAsTheX87UnitDoes) {
  if (!kX87) GTEST_SKIP() << "long double is not the 80-bit format here";
  std::mt19937 random(11);
  const std::vector<float> x = SampleFloats(random, 3000);
  std::uniform_int_distribution<std::size_t> pick(0, x.size() - 1);
  for (int i = 0; i < 300000; ++i) {
    const float a = x[pick(random)], b = x[pick(random)], c = x[pick(random)];
    // Three floats make operands of up to 64 bits (a product of two, then a quotient).
    const Extended ea = Extended::FromFloat(a) * Extended::FromFloat(b);
    const long double la = static_cast<long double>(a) * b;
    ASSERT_EQ(Value(ea), la) << a << " * " << b;
    const Extended eb = Extended::FromFloat(c) / Extended::FromFloat(b);
    const long double lb = static_cast<long double>(c) / b;
    if (b == 0) {
      ASSERT_EQ(eb.ToFloat(), Store(lb)) << c << " / 0";
      continue;
    }
    ASSERT_EQ(Value(eb), lb) << c << " / " << b;
    ASSERT_EQ(Value(ea + eb), la + lb) << a << " * " << b << " + " << c << " / " << b;
    ASSERT_EQ(Value(ea * eb), la * lb);
    if (lb != 0) {
      ASSERT_EQ(Value(ea / eb), la / lb);
    }
    ASSERT_EQ(Value(Floor(eb)), std::floor(lb)) << c << " / " << b;
    ASSERT_EQ(Bits(eb.ToFloat()), Bits(Store(lb))) << c << " / " << b;
    ASSERT_EQ(Bits((ea + eb).ToFloat()), Bits(Store(la + lb)));
  }
  // Sums that fall on, or a little off, the midpoint between two neighbours of 64 bits: ties go
  // to the even neighbour, anything above a tie goes up, however far below it lies.
  struct Sum {
    std::uint64_t a;
    int aScale;
    std::uint64_t b;
    int bScale;
  };
  const std::uint64_t top = 1ULL << 63;
  const Sum sums[] = {
      {1, 0, 1, -64},                  // 1 + 2^-64: a tie, stays 1
      {top + 1, -63, 1, -64},          // (1 + 2^-63) + 2^-64: a tie, up to the even neighbour
      {1, 0, top + 1, -127},           // 1 + 2^-64 + 2^-127: past the tie by a bit far below
      {1, 0, top + 1, -126 - 64},      // the same bit farther below still
      {~0ULL, -64, 1, -65},            // a carry into the next power of two
      {3, 0, top | (top >> 1), -120},  // bits far below, nothing near the tie
  };
  for (const Sum& c : sums) {
    const Extended a = Scaled(c.a, c.aScale), b = Scaled(c.b, c.bScale);
    EXPECT_EQ(Value(a + b), Value(a) + Value(b)) << c.a << " " << c.aScale << " " << c.b;
    EXPECT_EQ(Value(b + a), Value(a) + Value(b)) << c.a << " " << c.aScale << " " << c.b;
  }
}

// Floats are stored from 64 bits by one rounding: a value just above a float's midpoint goes up
// although it would go down after a rounding to double precision first.
TEST(Extended, StoringAFloatRoundsOnce) {
  if (LDBL_MANT_DIG < 64) GTEST_SKIP() << "long double cannot hold the cases here";
  struct Case {
    const char* what;
    long double value;
  };
  const long double midpoint = 1 + std::ldexp(1.0L, -24);  // between 1 and the float above it
  const Case cases[] = {
      {"a midpoint, ties to even", midpoint},
      {"just above a midpoint", midpoint + std::ldexp(1.0L, -60)},
      {"just below a midpoint", midpoint - std::ldexp(1.0L, -60)},
      {"the largest float", FLT_MAX},
      {"just past the largest float",
       static_cast<long double>(FLT_MAX) * (1 + std::ldexp(1.0L, -40))},
      {"half the smallest subnormal", std::ldexp(1.0L, -150)},
      {"a little more than that", std::ldexp(1.0L, -150) + std::ldexp(1.0L, -170)},
      {"a subnormal's midpoint", std::ldexp(3.0L, -150)},
      {"below the smallest normal", std::ldexp(1.0L, -126) - std::ldexp(1.0L, -170)},
  };
  for (const Case& c : cases) {
    // The value made exactly: its 64-bit significand as a whole number, then scaled by halves or
    // twos, each step exact.
    int exponent = 0;
    const long double fraction = std::frexp(c.value, &exponent);
    Extended e = Extended::FromInt(static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
    for (int k = exponent - 64; k < 0; ++k) e = e * Extended::FromFloat(0.5F);
    for (int k = exponent - 64; k > 0; --k) e = e * Extended::FromFloat(2);
    // A long double that holds the value exactly rounds it to a float once.
    EXPECT_EQ(Bits(e.ToFloat()), Bits(Store(c.value))) << c.what;
  }
  EXPECT_EQ(Bits((Extended::FromInt(1) + Extended::FromFloat(std::ldexp(1.0F, -24)) +
                  Extended::FromFloat(std::ldexp(1.0F, -60)))
                     .ToFloat()),
            Bits(std::nextafter(1.0F, 2.0F)));
}

// The same formulas in long double: what the x87 unit gives, step by step.
results::AccelerationResults Reference(const shared::LabSession& session) {
  results::AccelerationResults r;
  r.count = session.rowCount;
  auto thousandths = [](float x) { return Store(std::floor(1000.0L * x + 0.5L) / 1000.0L); };
  for (int i = 0; i < r.count; ++i) {
    const float t = session.cellValue[i][0], distance = session.cellValue[i][1];
    const long double t2 = static_cast<long double>(t) * t;
    const float a = thousandths(Store(distance / t2 * 2));
    r.acceleration[i] = a;
    r.sumAcceleration = Store(static_cast<long double>(r.sumAcceleration) + a);
    r.sumDistance = Store(static_cast<long double>(distance) + r.sumDistance);
    r.sumTime = Store(static_cast<long double>(t) + r.sumTime);
  }
  r.meanAcceleration = Store(std::floor(1000.0L * r.sumAcceleration / r.count + 0.5L) / 1000.0L);
  const auto& e = session.errorValue;
  const long double distanceError = static_cast<long double>(e[0][0]) + e[0][1];
  const long double timeError = static_cast<long double>(e[1][0]) + e[1][1];
  r.meanDistance = Store(static_cast<long double>(r.sumDistance) / r.count);
  r.meanTime = Store(static_cast<long double>(r.sumTime) / r.count);
  const long double relative = distanceError / r.meanDistance + timeError * 2 / r.meanTime;
  r.absoluteError = Store(std::floor(relative * 1000 * r.meanAcceleration + 0.5L) / 1000.0L);
  return r;
}

// Typed tables (times and distances with up to three decimals, as pupils type them, and random
// floats of the allowed ranges) with typed and random error settings: every stored result
// equals the long double one.
TEST(Extended, TheResultsEqualTheX87Ones) {
  if (!kX87) GTEST_SKIP() << "long double is not the 80-bit format here";
  std::mt19937 random(2027);
  std::uniform_int_distribution<int> rows(1, 6), typedTime(1000, 10000), typedDistance(200, 1000),
      typedError(0, 2000), kind(0, 3);
  std::uniform_real_distribution<float> time(1, 10), distance(0.2F, 1), error(0, 1);
  for (int run = 0; run < 200000; ++run) {
    shared::LabSession session;
    session.rowCount = rows(random);
    const bool typed = kind(random) != 0;
    for (int i = 0; i < session.rowCount; ++i) {
      session.cellValue[i][0] =
          typed ? static_cast<float>(typedTime(random) / 1000.0) : time(random);
      session.cellValue[i][1] =
          typed ? static_cast<float>(typedDistance(random) / 1000.0) : distance(random);
    }
    for (auto& instrument : session.errorValue) {
      for (float& v : instrument) {
        v = typed ? static_cast<float>(typedError(random) / 10000.0) : error(random);
      }
    }
    const results::AccelerationResults got = results::ComputeResults(session);
    const results::AccelerationResults want = Reference(session);
    for (int i = 0; i < session.rowCount; ++i) ASSERT_EQ(got.acceleration[i], want.acceleration[i]);
    ASSERT_EQ(got.sumAcceleration, want.sumAcceleration);
    ASSERT_EQ(got.sumDistance, want.sumDistance);
    ASSERT_EQ(got.sumTime, want.sumTime);
    ASSERT_EQ(got.meanAcceleration, want.meanAcceleration);
    ASSERT_EQ(got.meanDistance, want.meanDistance);
    ASSERT_EQ(got.meanTime, want.meanTime);
    ASSERT_EQ(got.absoluteError, want.absoluteError) << "run " << run;
  }
}

// Every float's RoundToThousandths, near the thousandths' midpoints where the rounding decides.
TEST(Extended, RoundingToThousandthsEqualsTheX87One) {
  if (!kX87) GTEST_SKIP() << "long double is not the 80-bit format here";
  for (int k = 0; k <= 20000; ++k) {
    float x = static_cast<float>((k + 0.5) / 1000.0);
    for (int step = 0; step < 8; ++step) x = std::nextafter(x, 0.0F);
    for (int step = 0; step < 16; ++step, x = std::nextafter(x, 100.0F)) {
      ASSERT_EQ(results::RoundToThousandths(x), Store(std::floor(1000.0L * x + 0.5L) / 1000.0L))
          << x;
    }
  }
}

}  // namespace
