#include "menu/menu_icons.h"

namespace menu {

// Placeholder until the pictures are drawn: the boxes stay empty.
void DrawMenuIcons(screen::Screen&) {}

}  // namespace menu
