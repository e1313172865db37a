#include "screen/number_text.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "numbers/decimal.h"

namespace screen {

std::string NumberText(float value) {
  // Nothing may ever show inf or nan: they read as the largest finite value and 0.
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;
  std::string text(1, value < 0 ? '-' : ' ');
  if (value == 0) return text + "0";
  // The exact decimal expansion of the float; the eighth significant digit decides the
  // rounding to seven, 5 and above rounding up.
  // (Its 49 first significant digits, rounded half to even, as printf's "%.48e" writes them.)
  const numbers::Decimal exact = numbers::RoundedDigits(numbers::ExactDecimal(value), 49);
  std::string digits = exact.digits.substr(0, 49);
  digits.resize(49, '0');
  int exponent = exact.point - 1;  // power of ten of the first digit
  std::string seven = digits.substr(0, 7);
  if (digits[7] >= '5') {
    int i = 6;
    while (i >= 0 && seven[i] == '9') seven[i--] = '0';
    if (i >= 0) {
      ++seven[i];
    } else {
      seven.insert(seven.begin(), '1');
      seven.pop_back();
      ++exponent;
    }
  }
  while (seven.size() > 1 && seven.back() == '0') seven.pop_back();
  const int n = static_cast<int>(seven.size());
  const int e = exponent - (n - 1);  // power of ten of the last digit
  if (std::abs(e) <= 7 && e + n <= 7) {
    if (e >= 0) {
      text += seven + std::string(e, '0');
    } else if (e + n > 0) {
      text += seven.substr(0, e + n) + "." + seven.substr(e + n);
    } else {
      text += "." + std::string(-(e + n), '0') + seven;
    }
    return text;
  }
  text += seven.substr(0, 1);
  if (n > 1) text += "." + seven.substr(1);
  const int shown = e + n - 1;
  return text + "E" + (shown < 0 ? "-" : "+") + numbers::PaddedNumber(std::abs(shown), 2);
}

float ParseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string prefix;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) prefix.push_back(text[i++]);
  bool anyDigit = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    prefix.push_back(text[i++]);
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    prefix.push_back(text[i++]);
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      prefix.push_back(text[i++]);
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;
  // An exponent belongs to the number only when digits follow it.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
    bool expDigit = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && exponent.size() < 12) {
      exponent.push_back(text[j++]);
      expDigit = true;
    }
    if (expDigit) prefix += exponent;
  }
  float value = numbers::ReadFloat(prefix);
  if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;
  if (std::isnan(value)) value = 0;
  return value;
}

}  // namespace screen
