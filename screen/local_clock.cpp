/*
 * Takes one reading of the system clock and splits it into local calendar fields, with the
 * fraction of a second added to the seconds.
 */
#include "screen/local_clock.h"

#include <chrono>
#include <ctime>

namespace screen {

ClockReading LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Restores what time_t cannot hold: 12.25 s gives tm_sec 12 and 0.25 here.
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec + fraction};
}

}  // namespace screen
