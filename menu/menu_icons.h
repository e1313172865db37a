// The four pictures of the main menu.
#pragma once

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace menu {

// Draws the four pictures into their freshly drawn boxes.
void DrawMenuIcons(screen::Screen& s);

}  // namespace menu
