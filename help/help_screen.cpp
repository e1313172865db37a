#include "help/help_screen.h"

#include <span>

#include "shared/help_page.h"
#include "shared/routines.h"

namespace help {

using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

ScreenId HelpScreen(Screen& s, LabSession& /*session*/, HelpPage page) {
  const texts::Catalogue::Help& t = shared::Texts().help;
  const std::span<const texts::Text> own = page == HelpPage::Measurement ? t.measurement
                                           : page == HelpPage::Errors    ? t.errors
                                                                         : t.results;
  shared::ShowHelpPage(s, {t.common, own});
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
