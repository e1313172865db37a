// Checking the measurement table on End.
#pragma once

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace measurements {

// Converts every shown cell into cellValue and checks the ranges (1 <= t <= 10,
// 0.2 <= L <= 1). The first fault is reported and leads back to RepaintMeasurementTable;
// with none the error table comes next.
shared::ScreenId ValidateMeasurements(screen::Screen& s, shared::LabSession& session);

}  // namespace measurements
