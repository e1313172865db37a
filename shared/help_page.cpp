/*
 * Draws one help page in a fixed order, blanking first and waiting last, so the caller gets
 * control back only after a key or pointer press.
 */
#include "shared/help_page.h"

#include <string>

#include "shared/routines.h"

namespace shared {

using screen::LineEnd;

void ShowHelpPage(screen::Screen& s, const texts::Lines<texts::TextId::HelpPage>& own) {
  // 76 blanks from column 3 end at column 78.
  const std::string blanks(76, ' ');
  for (int row = 2; row <= 23; ++row) {
    s.MoveTextCursor(row, 3);
    s.PrintText(blanks, LineEnd::No);
  }
  PagePanel(s);
  const texts::Catalogue::Help& t = Texts().help;
  Print(s, t.title, LineEnd::No);
  Print(s, t.common, LineEnd::No);
  Print(s, own, LineEnd::No);
  Print(s, t.prompt, LineEnd::No);
  WaitAnyKey(s);
}

}  // namespace shared
