// The error table and its settings file.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace errors {

app::ScreenId ShowErrorTable(screen::Screen& s, app::LabSession& session);
app::ScreenId RepaintErrorTable(screen::Screen& s, app::LabSession& session);

}  // namespace errors
