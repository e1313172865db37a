// The main menu.
#pragma once

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace menu {

// Draws the whole menu on a cleared screen, then runs the selection loop.
shared::ScreenId ShowMainMenu(screen::Screen& s, shared::LabSession& session);
// Redraws all but the title text and the status line, then runs the selection loop.
shared::ScreenId RepaintMainMenu(screen::Screen& s, shared::LabSession& session);

}  // namespace menu
