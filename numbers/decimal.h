// Decimal texts of binary floating-point values and their values back, done exactly with the
// program's own small loops: the page then carries none of the C library's formatting and
// scanning (and their long double arithmetic). The results are those of printf and strtof.
#pragma once

#include <string>
#include <string_view>

namespace numbers {

// A positive number as 0.d1d2d3... x 10^point, with d1 not 0; no digits for 0.
struct Decimal {
  std::string digits;
  int point = 0;
};

// The exact value of |value| (finite).
Decimal ExactDecimal(double value);
// `decimal` to its first `count` digits, the rest rounded half to even (on the exact value,
// as printf rounds); a carry past the first digit adds a digit in front.
Decimal RoundedDigits(const Decimal& decimal, int count);
// printf's "%.*f" of a finite value: `decimals` digits after the point, none and no point for 0.
std::string FixedText(double value, int decimals);
// printf's "%0*ld": at least `width` characters, zeros after a minus sign.
std::string PaddedNumber(long value, int width);

// strtof of a plain decimal number: an optional sign, digits with an optional point, and an
// optional exponent (e or E, an optional sign, digits). Rounded to the nearest float, half to
// even; too large is an infinity, as strtof gives. Reading stops at the first character that
// does not fit that form.
float ReadFloat(std::string_view text);
// Whether strtod of such a plain decimal gives a finite double (not an overflow).
bool FitsDouble(std::string_view text);

}  // namespace numbers
