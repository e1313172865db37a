#include "description/description_viewer.h"

namespace description {

// Placeholder until this screen is built: back to the menu.
app::ScreenId DescriptionViewer(screen::Screen&, app::LabSession&) {
  return app::ScreenId::RepaintMainMenu;
}

}  // namespace description
