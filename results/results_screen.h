// The results screen.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace results {

app::ScreenId ShowResults(screen::Screen& s, app::LabSession& session);

}  // namespace results
