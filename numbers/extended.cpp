#include "numbers/extended.h"

#include <cstring>

namespace numbers {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
// An exponent that no product or quotient of the program's numbers comes near: the value it
// gives stands for "past every float".
constexpr std::int64_t kPastExponent = std::int64_t{1} << 40;

// The significand of `wide` * 2^exponent (wide != 0) rounded to 64 bits, to nearest with ties to
// even; `sticky` says that something non-zero lies below the last bit of `wide`.
struct Rounded {
  std::uint64_t significand;
  std::int64_t exponent;
};

Rounded Round(Wide wide, std::int64_t exponent, bool sticky) {
  while (!(wide >> 127)) {
    wide <<= 1;
    --exponent;
  }
  std::uint64_t high = static_cast<std::uint64_t>(wide >> 64);
  const std::uint64_t low = static_cast<std::uint64_t>(wide);
  const bool half = (low & kTop) != 0;
  const bool above = (low & ~kTop) != 0 || sticky;
  exponent += 64;
  if (half && (above || (high & 1))) {
    ++high;
    if (high == 0) {  // 0xFFFF...F + 1: the next power of two
      high = kTop;
      ++exponent;
    }
  }
  return {high, exponent};
}

}  // namespace

Extended Extended::Past() {
  return Extended(kTop, kPastExponent);
}

Extended Extended::FromFloat(float x) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  if (bits >> 31) return {};  // negative, or -0
  const std::uint32_t field = bits >> 23;
  std::uint64_t significand = bits & 0x7FFFFF;
  std::int64_t exponent = -149;
  if (field == 0xFF) return Past();  // infinity (a float read from digits is never NaN)
  if (field != 0) {
    significand |= 0x800000;
    exponent = static_cast<std::int64_t>(field) - 150;
  }
  Extended value = FromInt(significand);
  value.exponent_ += exponent;
  return value;
}

Extended Extended::FromInt(std::uint64_t n) {
  if (n == 0) return {};
  std::int64_t exponent = 0;
  while (!(n & kTop)) {
    n <<= 1;
    --exponent;
  }
  return Extended(n, exponent);
}

Extended operator*(Extended a, Extended b) {
  if (a.significand_ == 0 || b.significand_ == 0) return {};
  const Wide product = static_cast<Wide>(a.significand_) * b.significand_;
  const Rounded r = Round(product, a.exponent_ + b.exponent_, false);
  return Extended(r.significand, r.exponent);
}

Extended operator+(Extended a, Extended b) {
  if (a.significand_ == 0) return b;
  if (b.significand_ == 0) return a;
  if (a.exponent_ < b.exponent_) {
    const Extended c = a;
    a = b;
    b = c;
  }
  // Both in a 128-bit window one bit below its top, so that the sum cannot carry out of it;
  // what the smaller one loses off the window's end only counts as being there.
  const Wide big = static_cast<Wide>(a.significand_) << 63;
  Wide small = static_cast<Wide>(b.significand_) << 63;
  const std::int64_t shift = a.exponent_ - b.exponent_;
  bool sticky = false;
  if (shift >= 127) {
    sticky = true;
    small = 0;
  } else if (shift > 0) {
    sticky = (small & ((static_cast<Wide>(1) << shift) - 1)) != 0;
    small >>= shift;
  }
  const Rounded r = Round(big + small, a.exponent_ - 63, sticky);
  return Extended(r.significand, r.exponent);
}

Extended operator/(Extended a, Extended b) {
  if (a.significand_ == 0) return {};
  if (b.significand_ == 0) return Extended::Past();
  // 66 bits of the quotient of the two significands (which lies between 1/2 and 2), the first
  // worth 1, by long division; the remainder left tells whether more would follow.
  Wide remainder = a.significand_;
  Wide quotient = 0;
  for (int bit = 0; bit < 66; ++bit) {
    quotient <<= 1;
    if (remainder >= b.significand_) {
      remainder -= b.significand_;
      quotient |= 1;
    }
    remainder <<= 1;
  }
  const Rounded r = Round(quotient, a.exponent_ - b.exponent_ - 65, remainder != 0);
  return Extended(r.significand, r.exponent);
}

Extended Floor(Extended a) {
  if (a.significand_ == 0 || a.exponent_ >= 0) return a;
  if (a.exponent_ <= -64) return {};
  // The top bit is worth 2^(exponent + 63) >= 1 here, so it stays.
  a.significand_ &= ~((std::uint64_t{1} << -a.exponent_) - 1);
  return a;
}

float Extended::ToFloat() const {
  if (significand_ == 0) return 0;
  // The value lies in [2^power, 2^(power + 1)).
  const std::int64_t power = exponent_ + 63;
  constexpr std::uint64_t kLargestFloat = std::uint64_t{0xFFFFFF} << 40;
  std::uint32_t bits = 0x7F7FFFFF;  // the largest float
  if (power < 127 || (power == 127 && significand_ <= kLargestFloat)) {
    // 24 bits below 2^-126 too few for each power less (subnormal floats); none past 2^-150.
    const std::int64_t kept = power >= -126 ? 24 : 24 - (-126 - power);
    if (kept < 0) return 0;
    const int dropped = static_cast<int>(64 - kept);
    std::uint64_t value = dropped == 64 ? 0 : significand_ >> dropped;
    const std::uint64_t rest = dropped == 64 ? significand_ : significand_ << kept;
    if ((rest & kTop) && ((rest & ~kTop) || (value & 1))) ++value;
    // A normal float's bits are its exponent field above its fraction; the significand's own top
    // bit adds one to the field, and so does a rounding that carries into the next power.
    bits = power >= -126 ? static_cast<std::uint32_t>(((power + 126) << 23) + value)
                         : static_cast<std::uint32_t>(value);
  }
  float x = 0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

}  // namespace numbers
