// Checking the measurement table on End, and the two messages of the status lines.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace measurements {

// Converts every shown cell into cellValue and checks the ranges (1 <= t <= 10,
// 0.2 <= L <= 1). The first fault is reported and leads back to RepaintMeasurementTable;
// with none the error table comes next.
app::ScreenId ValidateMeasurements(screen::Screen& s, app::LabSession& session);

// The input-error message for a table row and a column (1 t, 2 L) on rows 22 and 23; waits
// for a key. The error table uses it too.
void ShowInputError(screen::Screen& s, int row, int position);
// The wrong-value message in the same place; waits for a key.
void ShowBadValue(screen::Screen& s, int row, int position);

}  // namespace measurements
