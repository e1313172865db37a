// The program's own decimal texts and reading against the C library's printf and strtof, which
// they stand in for: the same bytes and the same float for every case, edge cases and a sweep.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "numbers/decimal.h"

namespace {

// The format must take its precision through a star, so that it consumes the int first and the
// double after it, as "%.*f" and "%.*e" do.
std::string Printf(const char* format, int decimals, double value) {
  char buffer[1200];
  // snprintf cuts longer text silently. The longest text asked for here is 4.9e-324 with 1074
  // decimals, 1076 characters, which leaves room in the buffer.
  std::snprintf(buffer, sizeof buffer, format, decimals, value);
  return buffer;
}

// Comparing patterns instead of values tells -0 from +0, which == would call equal.
std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Doubles and floats where rounding is hardest: ties, carries, the ends of the ranges.
std::vector<double> EdgeValues() {
  // With 0 decimals 2.5 is an exact tie; 999.9996 with 3 decimals carries through every digit to
  // 1000.000.
  std::vector<double> v = {0.0,         -0.0,      0.5,      1.5,     2.5,      0.125,
                           0.375,       9.5,       99.995,   0.0435,  0.045,    1e-7,
                           123456789.0, 9.9999995, 1.0 / 3,  FLT_MAX, FLT_MIN,  FLT_TRUE_MIN,
                           DBL_MAX,     DBL_MIN,   4.9e-324, 1e22,    1e23,     0.1,
                           0.3,         1e-45,     7e-46,    2.5e-8,  999.9996, 0.00049999999};
  // The loop runs over a copy because push_back may reallocate v and invalidate the iterators of a
  // loop over v itself.
  for (double x : std::vector<double>(v)) v.push_back(-x);
  return v;
}

TEST(Decimal, FixedTextIsPrintfsFixedFormat) {
  std::mt19937_64 random(35);
  std::vector<double> values = EdgeValues();
  for (int i = 0; i < 4000; ++i) {
    std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Random bit patterns spread the values over the exponents, tiny ones included; infinities and
    // NaNs are dropped here.
    if (std::isfinite(d) && std::fabs(d) < 1e30) values.push_back(d);
    // Short decimals, as the program's own values are.
    values.push_back(static_cast<double>(static_cast<float>((random() % 2000000) / 1000.0 - 1000)));
  }
  for (double x : values) {
    for (int decimals : {0, 1, 2, 3, 5, 9, 17, 50}) {
      // Only DBL_MAX and its negative are this large, as the random values stay below 1e30; they
      // are still compared at up to 5 decimals.
      if (std::fabs(x) > 1e300 && decimals > 5) continue;
      ASSERT_EQ(numbers::FixedText(x, decimals), Printf("%.*f", decimals, x))
          << "value " << Printf("%.*e", 20, x) << " decimals " << decimals;
    }
  }
  EXPECT_EQ(numbers::FixedText(DBL_MAX, 0), Printf("%.*f", 0, DBL_MAX));
  // The literal reads as 2^-1074, whose exact expansion ends at the 1074th decimal, so this text
  // shows every digit with no rounding.
  EXPECT_EQ(numbers::FixedText(4.9e-324, 1074), Printf("%.*f", 1074, 4.9e-324));
}

TEST(Decimal, RoundedDigitsAreThoseOfPrintfsExponentFormat) {
  std::mt19937 random(7);
  std::vector<double> values = EdgeValues();
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Zero has no leading nonzero digit to count from, so it is left out here, and the zeros among
    // the edge values are skipped below.
    if (std::isfinite(f) && f != 0) values.push_back(f);
  }
  for (double x : values) {
    if (x == 0) continue;
    for (int count : {1, 7, 8, 17, 49}) {
      const numbers::Decimal d = numbers::RoundedDigits(numbers::ExactDecimal(x), count);
      // The result may hold fewer digits than asked for: missing ones count as zeros, so "5" with
      // a count of 7 is compared as "5000000".
      std::string digits = d.digits.substr(0, count);
      digits.resize(count, '0');
      // The exponent format puts one digit before the point, hence one decimal fewer than the
      // digits wanted.
      const std::string text = Printf("%.*e", count - 1, std::fabs(x));
      // Index 1 is the decimal point and is skipped. With a count of 1 no point is printed, and
      // index 2 would already lie in the exponent.
      std::string expected = text.substr(0, 1) + (count > 1 ? text.substr(2, count - 1) : "");
      ASSERT_EQ(digits, expected) << text;
      // The point is counted from before the first digit, one more than the printed exponent:
      // 99.995 to one digit is 1e+02, so point is 3.
      ASSERT_EQ(d.point - 1, std::atoi(text.c_str() + text.find('e') + 1)) << text;
    }
  }
}

TEST(Decimal, ReadFloatIsStrtof) {
  // 16777217 lies midway between two floats and goes to the even one, 16777216. The three texts
  // around 1.000000059604644775390625 lie just below, on and just above such a midpoint. Texts
  // such as "1e" and "12abc" check that only the valid prefix is read.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "+0",
                                    "0.",
                                    ".5",
                                    "-.5",
                                    "1",
                                    "1.5",
                                    "16777217",
                                    "16777219",
                                    "3.4028235e38",
                                    "3.40282356779733661637539395458142568448e38",
                                    "3.4028236e38",
                                    "3.5e38",
                                    "1e39",
                                    "-1e39",
                                    "1e-45",
                                    "7.006492321624085e-46",
                                    "7.006492321624086e-46",
                                    "7e-46",
                                    "1.401298464324817e-45",
                                    "1.1754943e-38",
                                    "1.17549428e-38",
                                    "0.1",
                                    "0.3",
                                    "123.456",
                                    "0.0435",
                                    "2.5e-8",
                                    "1e+5",
                                    "1E5",
                                    "1e",
                                    "1e+",
                                    "5e-99999999999",
                                    "5e99999999999",
                                    "000000123.000000",
                                    "0.000000000000000000000000000000000000000000000001e48",
                                    "9999999999999999999999999",
                                    "1.00000005960464477539062499",
                                    "1.000000059604644775390625",
                                    "1.00000005960464477539062501",
                                    "1.000000178813934326171875",
                                    "12abc",
                                    "-7.25x"};
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    // Random digits at random places, and the exact midpoints between neighbouring floats.
    std::string t = (random() % 2 ? "-" : "") + std::to_string(random() % 100000000);
    if (random() % 2) t += "." + std::to_string(random() % 1000000000);
    // Exponents run from -50 to 39, so some texts underflow and others overflow a float.
    t += "e" + std::to_string(static_cast<int>(random() % 90) - 50);
    texts.push_back(t);
    // The remainder stays below the pattern of FLT_MAX, so f is finite and not negative, and its
    // upper neighbour is finite too.
    const std::uint32_t bits = static_cast<std::uint32_t>(random() % 0x7f7fffff);
    float f, g;
    std::memcpy(&f, &bits, sizeof f);
    g = std::nextafter(f, HUGE_VALF);
    // Widening f first makes the sum a double, which holds the midpoint exactly; a float sum would
    // round it away.
    texts.push_back(Printf("%.*e", 60, (static_cast<double>(f) + g) / 2));
  }
  for (const std::string& t : texts) {
    const float expected = std::strtof(t.c_str(), nullptr);
    ASSERT_EQ(Bits(numbers::ReadFloat(t)), Bits(expected)) << t;
  }
}

TEST(Decimal, FitsDoubleIsAFiniteStrtod) {
  // The largest double gives way to infinity at about 1.7976931348623158079e308, so the text
  // ending in 5807e308 still fits and the one ending in 5808e308 does not. 1e-400 underflows to
  // zero, which is finite and therefore fits.
  for (const char* t : {"1.7976931348623157e308", "1.7976931348623158e308",
                        "1.797693134862315807e308", "1.797693134862315808e308",
                        "179769313486231580793728971405303415079934132710037826936173"
                        "778980444968292764750946649017977587207096330286416692887910"
                        "946555547851940402630657488671505820681908902000708383676273"
                        "854845817711531764475730270069855571366959622842914819860834"
                        "936475292719074168444365510704342711559699508093042880177904"
                        "1746.e0",
                        "1e309", "2e308", "0", "1e-400", "5", "1e308"}) {
    EXPECT_EQ(numbers::FitsDouble(t), std::isfinite(std::strtod(t, nullptr))) << t;
  }
}

TEST(Decimal, PaddedNumberIsPrintfsZeroPadding) {
  for (long v : {0L, 5L, 42L, 123L, 2027L, 12345L, -5L, -42L, -12345L}) {
    for (int width : {1, 2, 4}) {
      char buffer[32];
      // The width is a minimum that includes the sign: -5 at width 4 gives "-005", while 12345 at
      // width 2 stays whole.
      std::snprintf(buffer, sizeof buffer, "%0*ld", width, v);
      EXPECT_EQ(numbers::PaddedNumber(v, width), buffer) << v << " " << width;
    }
  }
}

}  // namespace
