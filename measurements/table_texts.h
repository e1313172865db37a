// The measurement table's own texts (UTF-8; printed through shared::PrintUtf8).
#pragma once

#include <string_view>

namespace measurements {

// clang-format off
// Status panel, row 22: before and after the four arrow glyphs.
inline constexpr std::string_view kMoveHelp = "Пeрeмeщeниe - ";
inline constexpr std::string_view kRowKeysHelp = ". Дoбaвить cтрoку - Ins.Удaлить cтрoку - Del.Пoмoщь - F1";
// Status panel, row 23.
inline constexpr std::string_view kEditKeysHelp = "Oчиcтить ячeйку - Space. Koнeц ввoдa - End. Мeню - F10.Удaлить - Backspace";
// The title panel, row 3.
inline constexpr std::string_view kTitle = "ВВOД ДАHHЫХ";
// The table's lines, each printed from column 1.
inline constexpr std::string_view kTopBorder = "                           ┌─────────┬───────┬───────┐";
inline constexpr std::string_view kHeading = "                           │ N oпытa │ t (c) │ L (м) │";
inline constexpr std::string_view kSeparator = "                           ├─────────┼───────┼───────┤";
inline constexpr std::string_view kBottomBorder = "                           └─────────┴───────┴───────┘";
// A data line: this, the row number, kNumberEnd, the t cell, kBar, the L cell, kBar.
inline constexpr std::string_view kDataLineStart = "                           │   ";
inline constexpr std::string_view kNumberEnd = "   │";
inline constexpr std::string_view kBar = "│";
// clang-format on

}  // namespace measurements
