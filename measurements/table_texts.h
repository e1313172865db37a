// The measurement table's lines (UTF-8; printed through shared::PrintUtf8); its words are in the
// catalogue (texts/).
#pragma once

#include <string_view>

namespace measurements {

// clang-format off
// The table's lines, each printed from column 1.
inline constexpr std::string_view kTopBorder = "                           ┌─────────┬───────┬───────┐";
// The heading line: kHeadingStart, then each heading centred in its cell and closed by kBar.
inline constexpr std::string_view kHeadingStart = "                           │";
inline constexpr int kHeadingWidths[] = {9, 7, 7};
inline constexpr std::string_view kSeparator = "                           ├─────────┼───────┼───────┤";
inline constexpr std::string_view kBottomBorder = "                           └─────────┴───────┴───────┘";
// A data line: this, the row number, kNumberEnd, the t cell, kBar, the L cell, kBar.
inline constexpr std::string_view kDataLineStart = "                           │   ";
inline constexpr std::string_view kNumberEnd = "   │";
inline constexpr std::string_view kBar = "│";
// clang-format on

}  // namespace measurements
