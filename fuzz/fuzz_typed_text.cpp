// The report's cells as typed: whatever text a cell holds, the report shows digits that read
// back (the decimal separator put back to a point) as the very value the program computed with.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "report/lab_report.h"
#include "screen/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const float value = screen::ParseNumber(typed);
  std::string shown = report::TypedText(typed, value);
  if (shown.empty()) std::abort();
  std::replace(shown.begin(), shown.end(), report::text::Texts().decimalSeparator, '.');
  if (shown.find_first_not_of("-0123456789.e+") != std::string::npos) std::abort();
  if (std::strtof(shown.c_str(), nullptr) != value) std::abort();
  return 0;
}
