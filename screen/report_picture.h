// The picture of the screen for a report: 1280 x 960 (4:3), nearest neighbour, no blending.
// Shared by the window and the web page; no window system here.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/backend.h"

namespace screen {

constexpr int kReportWidth = 1280;
constexpr int kReportHeight = 960;

// Palette indices, row by row: each source column becomes two columns and window row y shows
// source row y * 350 / 960 (floored), so each source row two or three rows. The index is the
// attribute; as in the replay runner's snapshots, palette entry i is DisplayColour(i,
// frame.background), so attribute 0 shows the background colour.
std::vector<std::uint8_t> ReportPicture(const FrameView& frame);

}  // namespace screen
