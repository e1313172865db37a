// The number format: every float formats to at most 14 characters that read back within its
// seven significant digits; any text parses to a finite value without failing.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "screen/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const float parsed = screen::ParseNumber(text);
  if (!std::isfinite(parsed)) std::abort();
  if (size >= 4) {
    float value = 0;
    std::memcpy(&value, data, 4);
    const std::string shown = screen::NumberText(value);
    if (shown.size() > 14 || shown.empty()) std::abort();
    const float back = screen::ParseNumber(shown);
    if (!std::isfinite(back)) std::abort();
    if (std::isfinite(value)) {
      const double v = value, b = back;
      // Seven significant digits: within half a unit of the seventh digit, plus the float's
      // own rounding of the text (and the smallest subnormal step).
      const double tolerance = std::fabs(v) * 5.0e-7 + std::fabs(v) * 1.2e-7 + 1.5e-45;
      if (std::fabs(v - b) > tolerance) std::abort();
      if (std::signbit(value) != std::signbit(back) && value != 0) std::abort();
    }
  }
  return 0;
}
