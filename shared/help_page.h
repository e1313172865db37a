// The look of every help page: the working area blanked, the page panel, the catalogue's title,
// the page's lines and the prompt to press any key on row 23.
#pragma once

#include "screen/screen.h"
#include "texts/catalogue.h"

namespace shared {

// Draws the page with the common lines and the page's own, then waits for any key (or a
// pointer press), which it consumes.
void ShowHelpPage(screen::Screen& s, const texts::Lines<texts::TextId::HelpPage>& own);

}  // namespace shared
