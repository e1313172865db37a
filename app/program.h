// Program start and the one top-level loop over screen identifiers.
#pragma once

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace app {

using shared::LabSession;
using shared::ScreenId;

// Seeds the random source from the clock, clears the screen, sets the colours (dark grey on
// light grey), empties F10's text and offers the report's page that there is nothing to report
// yet; the next screen is the main menu.
ScreenId ProgramStart(screen::Screen& s, LabSession& session);

// Runs one screen entry and returns the next.
ScreenId RunScreen(ScreenId id, screen::Screen& s, LabSession& session);

struct RunOutcome {
  int status = 0;            // the process's exit status
  bool endOfScript = false;  // the key script ran out while the program waited for a key
};

// Runs the whole program until it ends; the data file is closed at the end.
RunOutcome RunProgram(screen::Screen& s, LabSession& session);

}  // namespace app
