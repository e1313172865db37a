#include "help/help_screen.h"

namespace help {

// Placeholder until this screen is built: back to the menu.
app::ScreenId HelpScreen(screen::Screen&, app::LabSession&, HelpPage) {
  return app::ScreenId::RepaintMainMenu;
}

}  // namespace help
