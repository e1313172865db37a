#include "numbers/trig.h"

#include <cmath>
#include <initializer_list>

namespace numbers {

namespace {

// pi/2 in three parts: the first two of 33 significant bits, so that k times either is exact
// for |k| < 2^20, and the rest rounded to a double.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// The reduced angle as a sum of two doubles, hi + lo with |lo| <= half a unit of hi: the low part
// moves the last bit of sin and cos where they round, at angles such as 5pi/3 whose cosine
// lies near a half that ellipses of whole radii round to pixels.
struct Reduced {
  double hi, lo;
};

// a * b exactly as hi + lo, by halves of 26 bits (Dekker); for the reduced angle's square.
Reduced ExactProduct(double a, double b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double ca = kSplit * a, cb = kSplit * b;
  const double ah = ca - (ca - a), al = a - ah, bh = cb - (cb - b), bl = b - bh;
  const double hi = a * b;
  return {hi, ((ah * bh - hi) + ah * bl + al * bh) + al * bl};
}

// Taylor series on |r| <= pi/4: what they leave out is below 10^-19 there.
double SineNear(Reduced r) {
  const double z = r.hi * r.hi;
  double p = 1.0 / 355687428096000;  // 1/17!
  for (double c : {-1.0 / 1307674368000, 1.0 / 6227020800, -1.0 / 39916800, 1.0 / 362880,
                   -1.0 / 5040, 1.0 / 120, -1.0 / 6}) {
    p = p * z + c;
  }
  // sin(hi + lo) = sin hi + lo cos hi, to well below a unit.
  return r.hi + (r.hi * z * p + r.lo * (1 - 0.5 * z));
}

double CosineNear(Reduced r) {
  const Reduced z = ExactProduct(r.hi, r.hi);
  double p = -1.0 / 6402373705728000;  // -1/18!
  for (double c : {1.0 / 20922789888000, -1.0 / 87178291200, 1.0 / 479001600, -1.0 / 3628800,
                   1.0 / 40320, -1.0 / 720, 1.0 / 24}) {
    p = p * z.hi + c;
  }
  // 1 - z/2 loses the low bits of z/2; they are added back with the rest, and
  // cos(hi + lo) = cos hi - lo sin hi.
  const double half = 0.5 * z.hi, w = 1 - half;
  return w + ((((1 - w) - half) - 0.5 * z.lo) + (z.hi * z.hi * p - r.lo * r.hi));
}

}  // namespace

SineCosine SinCos(double t) {
  if (!std::isfinite(t)) return {NAN, NAN};
  const double k = std::nearbyint(t * kTwoOverPi);
  // t - k pi/2: the first step is exact; the second's rounding is kept (Knuth's two-sum), and
  // the third part of pi/2 goes into the low part.
  const double a = t - k * kHalfPi1, b = k * kHalfPi2;
  const double hi = a - b, v = hi - a;
  const double lost = (a - (hi - v)) + (-b - v);
  const Reduced r{hi, lost - k * kHalfPi3};
  const double s = SineNear(r), c = CosineNear(r);
  switch (static_cast<long long>(k) & 3) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

}  // namespace numbers
