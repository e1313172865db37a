/*
 * Shows the help text for the page asked for, then returns the id of the screen to go on with.
 */
#include "help/help_screen.h"

#include "shared/help_page.h"
#include "shared/routines.h"

namespace help {

using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

ScreenId HelpScreen(Screen& s, LabSession& /*session*/, HelpPage page) {
  const texts::Catalogue::Help& t = shared::Texts().help;
  shared::ShowHelpPage(s, page == HelpPage::Measurement ? t.measurement
                          : page == HelpPage::Errors    ? t.errors
                                                        : t.results);
  // The table comes back through ShowMeasurementTable because OpenMeasurementTable would set
  // rowCount back to 1 and hide the rows added since.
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
