// The information screen, drawn over the menu.
#pragma once

#include "shared/lab_session.h"
#include "shared/screen_id.h"
#include "screen/screen.h"

namespace info {

shared::ScreenId InfoScreen(screen::Screen& s, shared::LabSession& session);

}  // namespace info
