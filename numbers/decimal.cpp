#include "numbers/decimal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace numbers {

namespace {

// A non-negative integer in base 10^9, lowest limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kBase = 1000000000;

void Multiply(Limbs& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : n) {
    const std::uint64_t v = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(v % kBase);
    carry = v / kBase;
  }
  while (carry) {
    n.push_back(static_cast<std::uint32_t>(carry % kBase));
    carry /= kBase;
  }
}

// m x 2^exponent exactly.
Decimal Exact(std::uint64_t m, int exponent) {
  Decimal d;
  if (m == 0) return d;
  Limbs n{static_cast<std::uint32_t>(m % kBase), static_cast<std::uint32_t>(m / kBase % kBase),
          static_cast<std::uint32_t>(m / kBase / kBase)};
  // m / 2^k is m x 5^k / 10^k.
  for (int k = exponent; k > 0; k -= 29) Multiply(n, std::uint32_t{1} << (k < 29 ? k : 29));
  for (int k = -exponent; k > 0; k -= 13) {
    std::uint32_t five = 1;
    for (int i = 0; i < (k < 13 ? k : 13); ++i) five *= 5;
    Multiply(n, five);
  }
  while (n.size() > 1 && n.back() == 0) n.pop_back();
  for (std::size_t i = n.size(); i-- > 0;) {
    char limb[10];
    std::uint32_t v = n[i];
    for (int j = 8; j >= 0; --j, v /= 10) limb[j] = static_cast<char>('0' + v % 10);
    d.digits.append(limb, 9);
  }
  d.digits.erase(0, d.digits.find_first_not_of('0'));
  d.point = static_cast<int>(d.digits.size()) + (exponent < 0 ? exponent : 0);
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The sign of a - b.
int Compare(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty()) {
    return a.digits.empty() ? (b.digits.empty() ? 0 : -1) : 1;
  }
  if (a.point != b.point) return a.point < b.point ? -1 : 1;
  const std::size_t n = std::max(a.digits.size(), b.digits.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = i < a.digits.size() ? a.digits[i] : '0';
    const char y = i < b.digits.size() ? b.digits[i] : '0';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

struct Plain {
  bool negative = false;
  Decimal value;  // digits without trailing zeros
};

// The plain decimal at the start of `text`; an exponent far beyond any float or double is held
// at a bound that still reads as infinite or 0.
Plain ReadPlain(std::string_view text) {
  Plain p;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) p.negative = text[i++] == '-';
  long point = 0;
  bool anyDigit = false;
  for (bool fraction = false; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !fraction) {
      fraction = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    anyDigit = true;
    if (!fraction) ++point;
    if (c == '0' && p.value.digits.empty()) {
      --point;  // a leading zero
    } else {
      p.value.digits.push_back(c);
    }
  }
  if (!anyDigit) return {};
  if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    const bool down = text[j] == '-';
    if (text[j] == '+' || text[j] == '-') ++j;
    long exponent = 0;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
    }
    point += down ? -exponent : exponent;
  }
  while (!p.value.digits.empty() && p.value.digits.back() == '0') p.value.digits.pop_back();
  if (p.value.digits.empty()) return p;
  p.value.point = static_cast<int>(std::max(-200000L, std::min(200000L, point)));
  return p;
}

}  // namespace

Decimal ExactDecimal(double value) {
  value = std::fabs(value);
  if (value == 0) return {};
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // value = fraction x 2^exponent
  // 53 bits of the fraction as an integer: exact for every double, subnormals included.
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  return Exact(m, exponent - 53);
}

Decimal RoundedDigits(const Decimal& decimal, int count) {
  const int size = static_cast<int>(decimal.digits.size());
  if (count >= size) return decimal;
  // Nothing kept: the value is under a tenth of the unit kept, so under half of it.
  if (count < 0) return {};
  Decimal r{decimal.digits.substr(0, count), decimal.point};
  const char first = decimal.digits[count];
  const bool more = decimal.digits.find_first_not_of('0', count + 1) != std::string::npos;
  const bool odd = count > 0 && (decimal.digits[count - 1] - '0') % 2 == 1;
  if (first > '5' || (first == '5' && (more || odd))) {
    int i = count - 1;
    while (i >= 0 && r.digits[i] == '9') r.digits[i--] = '0';
    if (i >= 0) {
      ++r.digits[i];
    } else {
      r.digits.insert(r.digits.begin(), '1');
      ++r.point;
    }
  }
  if (r.digits.empty() || r.digits.find_first_not_of('0') == std::string::npos) return {};
  return r;
}

std::string FixedText(double value, int decimals) {
  std::string text = std::signbit(value) ? "-" : "";
  const Decimal exact = ExactDecimal(value);
  const Decimal d = RoundedDigits(exact, exact.point + decimals);
  // The digit of 10^(point - 1 - i).
  const auto digit = [&](int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
  };
  if (d.digits.empty() || d.point <= 0) {
    text += '0';
  } else {
    for (int i = 0; i < d.point; ++i) text += digit(i);
  }
  if (decimals > 0) {
    text += '.';
    const int start = d.digits.empty() ? 0 : d.point;
    for (int j = 0; j < decimals; ++j) text += d.digits.empty() ? '0' : digit(start + j);
  }
  return text;
}

std::string PaddedNumber(long value, int width) {
  std::string digits;
  unsigned long v = value < 0 ? 0UL - static_cast<unsigned long>(value) : value;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + v % 10));
    v /= 10;
  } while (v);
  const int sign = value < 0 ? 1 : 0;
  const int zeros = width - static_cast<int>(digits.size()) - sign;
  return std::string(sign, '-') + std::string(zeros > 0 ? zeros : 0, '0') + digits;
}

float ReadFloat(std::string_view text) {
  const Plain p = ReadPlain(text);
  const Decimal& in = p.value;
  float c = 0;
  if (in.digits.empty() || in.point <= -46) {
    c = 0;  // below 10^-46: under half the smallest float
  } else if (in.point > 39) {
    c = HUGE_VALF;  // 10^39 and above
  } else {
    // A first guess from the leading digits, within an ulp or two of the float; then the exact
    // comparisons with the midpoints between floats settle it.
    double guess = 0;
    const int taken = static_cast<int>(std::min<std::size_t>(in.digits.size(), 18));
    for (int i = 0; i < taken; ++i) guess = guess * 10 + (in.digits[i] - '0');
    for (int k = in.point - taken; k > 0; --k) guess *= 10;
    for (int k = in.point - taken; k < 0; ++k) guess /= 10;
    c = guess > FLT_MAX ? FLT_MAX : static_cast<float>(guess);
    const auto odd = [](float f) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      return (bits & 1) != 0;
    };
    for (;;) {
      const double up = c == FLT_MAX ? std::ldexp(1.0, 128) : std::nextafter(c, HUGE_VALF);
      const int cmp = Compare(in, ExactDecimal((static_cast<double>(c) + up) / 2));
      if (cmp < 0 || (cmp == 0 && !odd(c))) break;
      if (c == FLT_MAX) {
        c = HUGE_VALF;
        break;
      }
      c = static_cast<float>(up);
    }
    while (c > 0 && c <= FLT_MAX) {
      const float down = std::nextafter(c, 0.0f);
      const int cmp = Compare(in, ExactDecimal((static_cast<double>(down) + c) / 2));
      if (cmp > 0 || (cmp == 0 && !odd(c))) break;
      c = down;
    }
  }
  return p.negative ? -c : c;
}

bool FitsDouble(std::string_view text) {
  const Decimal& in = ReadPlain(text).value;
  // The largest double and half its last unit, 2^1024 - 2^970, rounds up to infinity (the
  // largest double is odd); anything below it is finite.
  static const Decimal kLimit = Exact((std::uint64_t{1} << 54) - 1, 970);
  return Compare(in, kLimit) < 0;
}

}  // namespace numbers
