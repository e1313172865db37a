// The information screen, drawn over the menu.
#pragma once

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace info {

shared::ScreenId InfoScreen(screen::Screen& s, shared::LabSession& session);

}  // namespace info
