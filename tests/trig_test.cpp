// The program's own sine and cosine: the known values, their errors against the C library's
// over the angles of a few turns, and the pixels of ellipses, which must be the same as with the
// C library's functions.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "numbers/trig.h"

using numbers::SinCos;

namespace {

// How many doubles lie between a and b (0: the same).
std::int64_t UnitsApart(double a, double b) {
  auto ordered = [](double x) {
    std::int64_t i = 0;
    std::memcpy(&i, &x, sizeof i);
    return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

TEST(SinCos, KnownAngles) {
  const double pi = 3.141592653589793;
  struct Case {
    double t, sine, cosine;
  };
  const Case cases[] = {
      {0, 0, 1},
      {pi / 6, 0.5, std::sqrt(3.0) / 2},
      {pi / 4, std::sqrt(0.5), std::sqrt(0.5)},
      {pi / 2, 1, 0},
      {pi, 0, -1},
      {3 * pi / 2, -1, 0},
      {-pi / 2, -1, 0},
      {2 * pi, 0, 1},
      {3.14, 0.0015926529164868282, -0.9999987317275395},
  };
  for (const Case& c : cases) {
    const numbers::SineCosine v = SinCos(c.t);
    EXPECT_NEAR(v.sine, c.sine, 1e-15) << c.t;
    EXPECT_NEAR(v.cosine, c.cosine, 1e-15) << c.t;
  }
  EXPECT_TRUE(std::isnan(SinCos(INFINITY).sine));
  EXPECT_TRUE(std::isnan(SinCos(NAN).cosine));
}

// Within one unit of the last place of the C library's values (which are within one of the
// true ones), on random angles of up to four turns either way and next to the multiples of
// pi/4, where the reduction and the quadrants meet.
TEST(SinCos, WithinAUnitOfTheCLibrary) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> angle(-8 * M_PI, 8 * M_PI);
  std::int64_t worst = 0;
  auto check = [&worst](double t) {
    const numbers::SineCosine v = SinCos(t);
    // Near a zero of either the units are tiny: there an absolute error of 1e-16 is allowed.
    for (auto [got, want] : {std::pair{v.sine, std::sin(t)}, std::pair{v.cosine, std::cos(t)}}) {
      if (std::fabs(want) < 1e-3) {
        ASSERT_NEAR(got, want, 1e-16 + 1e-15 * std::fabs(want)) << t;
      } else {
        worst = std::max(worst, UnitsApart(got, want));
      }
    }
  };
  for (int i = 0; i < 2000000; ++i) check(angle(random));
  for (int k = -32; k <= 32; ++k) {
    double t = k * M_PI / 4;
    for (int step = 0; step < 50; ++step) t = std::nextafter(t, -100.0);
    for (int step = 0; step < 100; ++step, t = std::nextafter(t, 100.0)) check(t);
  }
  EXPECT_LE(worst, 1);
}

// The pixels of every ellipse of radius up to 320 in half-pixel steps, with the aspects and
// start angles the program and common drawings use: each point rounds to the same pixel as it
// does with the C library's sin and cos.
TEST(SinCos, EllipsePointsLandOnTheCLibrarysPixels) {
  constexpr double kTwoPi = 6.283185307179586;
  for (double radius = 0.5; radius <= 320; radius += 0.5) {
    for (float aspect : {1.0F, 0.3F, 0.5F, 0.75F, 1.25F}) {
      for (float start : {0.0F, 3.14F, 1.0F}) {
        const double rx = radius, ry = radius * aspect;
        const int steps = std::max(16, static_cast<int>(std::ceil(4 * kTwoPi * std::max(rx, ry))));
        for (int i = 0; i <= steps; ++i) {
          const double t = start + (kTwoPi - start) * i / steps;
          const numbers::SineCosine v = SinCos(t);
          for (int cx : {0, 321}) {
            ASSERT_EQ(std::nearbyint(cx + rx * v.cosine), std::nearbyint(cx + rx * std::cos(t)))
                << "radius " << radius << " t " << t;
            ASSERT_EQ(std::nearbyint(cx - ry * v.sine), std::nearbyint(cx - ry * std::sin(t)))
                << "radius " << radius << " aspect " << aspect << " t " << t;
          }
        }
      }
    }
  }
}

}  // namespace
