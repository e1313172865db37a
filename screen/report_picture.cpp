/*
 * Scales the frame's attributes up to report size by copying one source pixel into each output
 * pixel.
 */
#include "screen/report_picture.h"

namespace screen {

std::vector<std::uint8_t> ReportPicture(const FrameView& frame) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(kReportWidth) * kReportHeight);
  for (int y = 0; y < kReportHeight; ++y) {
    const std::uint8_t* in = frame.pixels + (y * kHeight / kReportHeight) * kWidth;
    std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * kReportWidth;
    // Column 1279 reads source column 639, the last.
    for (int x = 0; x < kReportWidth; ++x) row[x] = in[x / 2] & 15;
  }
  return out;
}

}  // namespace screen
