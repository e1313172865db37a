#include "help/help_screen.h"

#include <span>
#include <string>

#include "shared/routines.h"

namespace help {

using screen::LineEnd;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

ScreenId HelpScreen(Screen& s, LabSession& /*session*/, HelpPage page) {
  const std::string blanks(76, ' ');
  for (int row = 2; row <= 23; ++row) {
    s.MoveTextCursor(row, 3);
    s.PrintText(blanks, LineEnd::No);
  }
  shared::PagePanel(s);
  const texts::Catalogue::Help& t = shared::Texts().help;
  shared::Print(s, t.title, LineEnd::No);
  const std::span<const texts::Text> own = page == HelpPage::Measurement ? t.measurement
                                           : page == HelpPage::Errors    ? t.errors
                                                                         : t.results;
  for (const std::span<const texts::Text> lines : {t.common, own}) {
    for (const texts::Text& line : lines) shared::Print(s, line, LineEnd::No);
  }
  shared::Print(s, t.prompt, LineEnd::No);
  shared::WaitAnyKey(s);
  switch (page) {
    case HelpPage::Measurement:
      return ScreenId::ShowMeasurementTable;
    case HelpPage::Errors:
      return ScreenId::ResumeErrorTable;
    case HelpPage::Results:
      break;
  }
  return ScreenId::ShowResults;
}

}  // namespace help
