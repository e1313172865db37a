// The program's own decimal reading and writing against the C library's: any text reads to the
// same float as strtof gives for it, and the float's fixed-point text is printf's.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Only the plain form ReadFloat reads: no blanks, hexadecimal, inf or nan for strtof to take.
  if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return 0;
  const float mine = numbers::ReadFloat(text);
  const float theirs = std::strtof(text.c_str(), nullptr);
  if (std::memcmp(&mine, &theirs, sizeof mine) != 0) std::abort();
  if (size >= 5) {
    float value = 0;
    std::memcpy(&value, data, 4);
    const int decimals = data[4] % 60;
    if (std::isfinite(value)) {
      char buffer[128];
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
      if (numbers::FixedText(value, decimals) != buffer) std::abort();
    }
  }
  return 0;
}
