#include "info/info_screen.h"

namespace info {

// Placeholder until this screen is built: back to the menu.
app::ScreenId InfoScreen(screen::Screen&, app::LabSession&) {
  return app::ScreenId::RepaintMainMenu;
}

}  // namespace info
