// The three-page description of the lab work.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace description {

app::ScreenId DescriptionViewer(screen::Screen& s, app::LabSession& session);

}  // namespace description
