/*
 * Writes a backend's failure message to standard error, flushed at once.
 */
#include "screen/backend.h"

#include <iostream>

namespace screen {

void Backend::ReportFailure(std::string_view message) {
  std::cerr << message << std::endl;
}

}  // namespace screen
