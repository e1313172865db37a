// Program start and the one top-level loop over screen identifiers.
#pragma once

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"
#include "shared/settings_store.h"

namespace app {

using shared::LabSession;
using shared::ScreenId;
using shared::SettingsStore;

// Seeds the random source from the clock, clears the screen, sets the colours (dark grey on
// light grey), empties F10's text and offers the report's page that there is nothing to report
// yet; the next screen is the main menu.
ScreenId ProgramStart(screen::Screen& s, LabSession& session);

// Runs one screen entry and returns the next; the error table's entries get the settings.
ScreenId RunScreen(ScreenId id, screen::Screen& s, LabSession& session, SettingsStore& settings);

struct RunOutcome {
  int status = 0;            // the process's exit status
  bool endOfScript = false;  // the key script ran out while the program waited for a key
};

// Closes any settings file still open; the caller then ends the run with its status.
void EndProgram(SettingsStore& settings);

// Runs the whole program until it ends, then EndProgram.
RunOutcome RunProgram(screen::Screen& s, LabSession& session, SettingsStore& settings);

}  // namespace app
