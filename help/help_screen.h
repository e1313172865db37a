// The help pages of the three working screens.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace help {

enum class HelpPage { Measurement, Errors, Results };

// Shows the page, waits for any key and returns to the start of the page's screen.
app::ScreenId HelpScreen(screen::Screen& s, app::LabSession& session, HelpPage page);

}  // namespace help
