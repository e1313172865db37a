// The results screen: the acceleration of every experiment, the mean and its error.
#pragma once

#include "report/lab_report.h"
#include "results/acceleration.h"
#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace results {

// What the lab report is made from: the table's values, the errors and the results as computed.
report::ReportInput ReportInputOf(const shared::LabSession& session, const AccelerationResults& r,
                                  const screen::ClockReading& clock);

// Clears the screen, draws the results table, computes the results, shows them and offers the
// lab report made from them.
shared::ScreenId ShowResults(screen::Screen& s, shared::LabSession& session);
// Waits for one of the screen's keys; nothing on the screen changes meanwhile.
shared::ScreenId ResultsKeyLoop(screen::Screen& s, shared::LabSession& session);

}  // namespace results
