// The results screen: the acceleration of every experiment, the mean and its error.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace results {

// Clears the screen, draws the results table, computes the results and shows them.
app::ScreenId ShowResults(screen::Screen& s, app::LabSession& session);
// Waits for one of the screen's keys; nothing on the screen changes meanwhile.
app::ScreenId ResultsKeyLoop(screen::Screen& s, app::LabSession& session);

}  // namespace results
