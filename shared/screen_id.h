// Identifiers of the screens and their entry points; each screen function returns the next one.
#pragma once

namespace shared {

enum class ScreenId {
  ShowMainMenu,
  RepaintMainMenu,
  InfoScreen,
  DescriptionViewer,
  OpenMeasurementTable,
  ShowMeasurementTable,
  RepaintMeasurementTable,
  ShowErrorTable,
  RepaintErrorTable,
  ResumeErrorTable,  // back from the help or the saver: the cells as the pupil left them
  ShowResults,
  HelpMeasurement,
  HelpErrors,
  HelpResults,
  IdleSaver,
  Exit,  // the program ends with status 0
};

}  // namespace shared
