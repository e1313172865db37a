// The look of every help page: the working area blanked, the page panel, the title "ПOМOЩЬ",
// the page's lines from column 6 and the prompt to press any key on row 23.
#pragma once

#include <initializer_list>
#include <span>

#include "screen/screen.h"

namespace shared {

struct HelpLine {
  int row;
  const char* text;  // UTF-8
};

// Draws the page with the lines of each part in turn, then waits for any key (or a pointer
// press), which it consumes.
void ShowHelpPage(screen::Screen& s, std::initializer_list<std::span<const HelpLine>> parts);

}  // namespace shared
