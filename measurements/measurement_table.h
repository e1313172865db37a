// The measurement table.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace measurements {

app::ScreenId OpenMeasurementTable(screen::Screen& s, app::LabSession& session);
app::ScreenId ShowMeasurementTable(screen::Screen& s, app::LabSession& session);
app::ScreenId RepaintMeasurementTable(screen::Screen& s, app::LabSession& session);

}  // namespace measurements
