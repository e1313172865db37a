// The help pages of the three working screens.
#pragma once

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace help {

enum class HelpPage { Measurement, Errors, Results };

// Shows the page, waits for any key and returns to the start of the page's screen.
shared::ScreenId HelpScreen(screen::Screen& s, shared::LabSession& session, HelpPage page);

}  // namespace help
