/*
 * Paints a help page over the working area and returns once a key or pointer press has been
 * consumed; the page is still on the screen then.
 */
#include "shared/help_page.h"

#include <string>

#include "shared/routines.h"

namespace shared {

using screen::LineEnd;

namespace {

constexpr int kTextColumn = 6;

}  // namespace

void ShowHelpPage(screen::Screen& s, std::initializer_list<std::span<const HelpLine>> parts) {
  // Covers columns 3 to 78, where the panel's edges lie, so the frame must be drawn after the
  // blanking.
  const std::string blanks(76, ' ');
  for (int row = 2; row <= 23; ++row) {
    s.MoveTextCursor(row, 3);
    s.PrintText(blanks, LineEnd::No);
  }
  PagePanel(s);
  PrintAt(s, 3, 38, "ПOМOЩЬ", LineEnd::No);
  for (const std::span<const HelpLine> lines : parts) {
    for (const HelpLine& line : lines) PrintAt(s, line.row, kTextColumn, line.text, LineEnd::No);
  }
  PrintAt(s, 23, kTextColumn, "Для прoдoлжeния нaжмитe любую клaвишу ...", LineEnd::No);
  WaitAnyKey(s);
}

}  // namespace shared
