// The three-page description of the lab work: two pages of text and the apparatus picture with
// its rolling-ball animation. Esc or F10 leaves to the main menu.
#pragma once

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace description {

// Draws the status lines and frames, shows page 1 and runs the key loop.
shared::ScreenId DescriptionViewer(screen::Screen& s, shared::LabSession& session);

// The viewer's key loop: PgUp, PgDn, Home and End leaf through the pages (page 3 is drawn and
// animated afresh each time it is shown), Esc and F10 clear the screen and return to the menu.
// Every other key, F1 included, is ignored. `currentPage` (1-3) is the page on screen.
shared::ScreenId DescriptionKeyLoop(screen::Screen& s, shared::LabSession& session,
                                    int& currentPage);

}  // namespace description
