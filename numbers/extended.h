// Arithmetic in the precision of the 80-bit extended format (a 64-bit significand), by the
// program's own integer code, so that the results are the same on every machine: x86's long
// double has that format, but WebAssembly's and ARM's long double is a 128-bit format and
// rounds differently.
#pragma once

#include <cstdint>

namespace numbers {

// A non-negative number with a 64-bit significand and an exponent of practically no bound.
// Every operation rounds its exact result once, to nearest with ties to even, as the x87 unit
// does at its default precision. There are no negative numbers and no NaN: what has no value
// (0 / 0) is 0; what is past every finite value (x / 0, a float's infinity) is a number larger
// than any float, which ToFloat stores as the largest float.
class Extended {
 public:
  Extended() = default;
  // Exact. A negative float counts as 0; an infinite one as past every float.
  static Extended FromFloat(float x);
  static Extended FromInt(std::uint64_t n);

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  // The largest whole number not above `a`.
  friend Extended Floor(Extended a);

  // Rounded to the nearest float, ties to even; past the largest float, the largest float.
  float ToFloat() const;

  // The value is Significand() * 2^Exponent(); the significand is 0 or has its top bit set.
  std::uint64_t Significand() const { return significand_; }
  std::int64_t Exponent() const { return exponent_; }

 private:
  Extended(std::uint64_t significand, std::int64_t exponent)
      : significand_(significand), exponent_(exponent) {}
  static Extended Past();

  std::uint64_t significand_ = 0;  // 0, or with its top bit set
  std::int64_t exponent_ = 0;      // the value is significand_ * 2^exponent_
};

}  // namespace numbers
