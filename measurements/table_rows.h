// Adding a row at the bottom of the measurement table and deleting the row under the cursor.
#pragma once

#include "app/lab_session.h"
#include "screen/screen.h"

namespace measurements {

// Ins: an empty row below the last one (at most six); the cursor stays where it is.
void AppendRow(screen::Screen& s, app::LabSession& session);
// Del: removes the cursor's row (never the only one) and moves the rows below it up.
void DeleteRow(screen::Screen& s, app::LabSession& session);

}  // namespace measurements
