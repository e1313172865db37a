#include "shared/help_page.h"

#include <string>

#include "shared/routines.h"

namespace shared {

using screen::LineEnd;

void ShowHelpPage(screen::Screen& s, std::initializer_list<std::span<const texts::Text>> parts) {
  const std::string blanks(76, ' ');
  for (int row = 2; row <= 23; ++row) {
    s.MoveTextCursor(row, 3);
    s.PrintText(blanks, LineEnd::No);
  }
  PagePanel(s);
  const texts::Catalogue::Help& t = Texts().help;
  Print(s, t.title, LineEnd::No);
  for (const std::span<const texts::Text> lines : parts) {
    for (const texts::Text& line : lines) Print(s, line, LineEnd::No);
  }
  Print(s, t.prompt, LineEnd::No);
  WaitAnyKey(s);
}

}  // namespace shared
