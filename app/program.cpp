/*
 * Runs the program as a chain of screens: each screen entry keeps control until it is left, then
 * returns the identifier of the next, which the loop hands back to RunScreen. The same LabSession
 * goes to every screen, so what one leaves there the next can read. A run ends either when a
 * screen returns Exit or when ProgramEnd is thrown, and both ways lead through EndProgram.
 */
#include "app/program.h"

#include "description/description_viewer.h"
#include "errors/error_table.h"
#include "help/help_screen.h"
#include "info/info_screen.h"
#include "measurements/measurement_table.h"
#include "menu/main_menu.h"
#include "results/report_documents.h"
#include "results/results_screen.h"
#include "saver/idle_saver.h"
#include "shared/routines.h"

namespace app {

using screen::Colour;

using description::DescriptionViewer;
using errors::RepaintErrorTable;
using errors::ResumeErrorTable;
using errors::ShowErrorTable;
using help::HelpPage;
using help::HelpScreen;
using info::InfoScreen;
using measurements::OpenMeasurementTable;
using measurements::RepaintMeasurementTable;
using measurements::ShowMeasurementTable;
using menu::RepaintMainMenu;
using menu::ShowMainMenu;
using results::ShowResults;
using saver::IdleSaver;

ScreenId ProgramStart(screen::Screen& s, LabSession& /*session*/) {
  // Equal clock readings give equal seeds, so random drawing differs between runs only as far as
  // the clock does.
  s.Random().Seed(s.ClockSeconds());
  s.ClearScreen();
  s.SetColors(Colour::DarkGrey, Colour::LightGrey);
  s.SetSoftKeyText(10, "");
  s.OfferReport(results::NoReportDocuments(shared::Texts().report));
  return ScreenId::ShowMainMenu;
}

ScreenId RunScreen(ScreenId id, screen::Screen& s, LabSession& session, SettingsStore& settings) {
  switch (id) {
    case ScreenId::ShowMainMenu:
      return ShowMainMenu(s, session);
    case ScreenId::RepaintMainMenu:
      return RepaintMainMenu(s, session);
    case ScreenId::InfoScreen:
      return InfoScreen(s, session);
    case ScreenId::DescriptionViewer:
      return DescriptionViewer(s, session);
    case ScreenId::OpenMeasurementTable:
      return OpenMeasurementTable(s, session);
    case ScreenId::ShowMeasurementTable:
      return ShowMeasurementTable(s, session);
    case ScreenId::RepaintMeasurementTable:
      return RepaintMeasurementTable(s, session);
    case ScreenId::ShowErrorTable:
      return ShowErrorTable(s, session, settings);
    case ScreenId::RepaintErrorTable:
      return RepaintErrorTable(s, session, settings);
    case ScreenId::ResumeErrorTable:
      return ResumeErrorTable(s, session, settings);
    case ScreenId::ShowResults:
      return ShowResults(s, session);
    case ScreenId::HelpMeasurement:
      // The three help identifiers share one screen function; only the page argument tells them
      // apart.
      return HelpScreen(s, session, HelpPage::Measurement);
    case ScreenId::HelpErrors:
      return HelpScreen(s, session, HelpPage::Errors);
    case ScreenId::HelpResults:
      return HelpScreen(s, session, HelpPage::Results);
    case ScreenId::IdleSaver:
      return IdleSaver(s, session);
    case ScreenId::Exit:
      break;
  }
  // Reached for Exit and for a value outside the enumerators; either way the caller's loop stops.
  return ScreenId::Exit;
}

void EndProgram(SettingsStore& settings) {
  settings.CloseFiles();
}

RunOutcome RunProgram(screen::Screen& s, LabSession& session, SettingsStore& settings) {
  RunOutcome outcome;
  // ProgramStart is inside the try as well, so a ProgramEnd thrown before the first screen still
  // yields an outcome.
  try {
    ScreenId id = ProgramStart(s, session);
    while (id != ScreenId::Exit) id = RunScreen(id, s, session, settings);
  } catch (const screen::ProgramEnd& end) {
    // Without a ProgramEnd the defaults stand: status 0 and endOfScript false.
    outcome.status = end.status;
    outcome.endOfScript = end.endOfScript;
  }
  EndProgram(settings);
  return outcome;
}

}  // namespace app
