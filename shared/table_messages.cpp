#include "shared/table_messages.h"

#include <string>

#include "shared/routines.h"

namespace shared {

using screen::LineEnd;
using screen::Screen;

namespace {

// Start of line 22, the row, "; position :", the column, the blanks that fill the line.
void MessageLine(Screen& s, std::string_view start, int row, int position, int trailingBlanks) {
  PrintAt(s, 22, 4, start, LineEnd::No);
  s.PrintNumber(static_cast<float>(row), LineEnd::No);
  PrintUtf8(s, kPositionText, LineEnd::No);
  s.PrintNumber(static_cast<float>(position), LineEnd::No);
  s.PrintText(std::string(trailingBlanks, ' '), LineEnd::No);
}

}  // namespace

void ShowInputError(Screen& s, int row, int position) {
  MessageLine(s, kInputErrorStart, row, position, 18);
  PrintAt(s, 23, 4, kInputErrorPrompt, LineEnd::No);
  WaitAnyKey(s);
}

void ShowBadValue(Screen& s, int row, int position) {
  MessageLine(s, kBadValueStart, row, position, 15);
  PrintAt(s, 23, 4, kBadValuePrompt, LineEnd::No);
  WaitAnyKey(s);
}

}  // namespace shared
