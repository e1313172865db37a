// The main menu.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace menu {

// Draws the whole menu on a cleared screen, then runs the selection loop.
app::ScreenId ShowMainMenu(screen::Screen& s, app::LabSession& session);
// Redraws all but the title text and the status line, then runs the selection loop.
app::ScreenId RepaintMainMenu(screen::Screen& s, app::LabSession& session);

}  // namespace menu
