// The results screen: the acceleration of every experiment, the mean and its error.
#pragma once

#include "shared/lab_session.h"
#include "shared/screen_id.h"
#include "screen/screen.h"

namespace results {

// Clears the screen, draws the results table, computes the results and shows them.
shared::ScreenId ShowResults(screen::Screen& s, shared::LabSession& session);
// Waits for one of the screen's keys; nothing on the screen changes meanwhile.
shared::ScreenId ResultsKeyLoop(screen::Screen& s, shared::LabSession& session);

}  // namespace results
