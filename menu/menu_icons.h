// The four pictures of the main menu, each drawn into its freshly drawn box outline.
#pragma once

#include "screen/screen.h"

namespace menu {

// A desktop computer with a question mark on its screen, in the box (52, 65)-(111, 107).
void ComputerIcon(screen::Screen& s);
// A closed book lying flat, in the box (52, 123)-(111, 165).
void BookIcon(screen::Screen& s);
// A sheet with a folded corner carrying a = 2S / t^2, in the box (52, 181)-(111, 223).
void FormulaIcon(screen::Screen& s);
// An arrow-shaped sign lettered GW-BASIC on a post, in the box (52, 239)-(111, 281).
void SignpostIcon(screen::Screen& s);

// All four, in menu order.
void DrawMenuIcons(screen::Screen& s);

}  // namespace menu
