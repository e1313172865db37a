// The error table: the instrumental and reading errors of the ruler and the stopwatch,
// loaded from the settings file when the table is opened and saved on End.
#pragma once

#include "screen/screen.h"
#include "shared/cell_editor.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"
#include "shared/settings_store.h"

namespace errors {

// Clears the screen, draws the table and loads the settings file into its cells (entered from
// the measurement table and from the results).
shared::ScreenId ShowErrorTable(screen::Screen& s, shared::LabSession& session,
                                shared::SettingsStore& settings);
// Clears the screen and draws the table with the cell texts as the pupil left them (back from
// the help or the saver); nothing is read.
shared::ScreenId ResumeErrorTable(screen::Screen& s, shared::LabSession& session,
                                  shared::SettingsStore& settings);
// Draws the panels, the title and the status lines without clearing, puts the cursor on
// the first cell and runs the key loop; the cell texts are kept.
shared::ScreenId RepaintErrorTable(screen::Screen& s, shared::LabSession& session,
                                   shared::SettingsStore& settings);
// The tables' shared key loop with this table's own keys (End accepts the table, Esc goes back
// to the measurement table); polls until one of them changes the screen.
shared::ScreenId ErrorKeyLoop(screen::Screen& s, shared::LabSession& session,
                              shared::SettingsStore& settings, shared::CellEditor& editor);

// End: checks and converts the four texts, saves them and leads to the results.
shared::ScreenId AcceptErrorTable(screen::Screen& s, shared::LabSession& session,
                                  shared::SettingsStore& settings,
                                  const shared::CellEditor& editor);

}  // namespace errors
