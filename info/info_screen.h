// The information screen, drawn over the menu.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace info {

app::ScreenId InfoScreen(screen::Screen& s, app::LabSession& session);

}  // namespace info
