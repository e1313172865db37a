#include "results/results_screen.h"

namespace results {

// Placeholder until this screen is built: back to the menu.
app::ScreenId ShowResults(screen::Screen&, app::LabSession&) {
  return app::ScreenId::RepaintMainMenu;
}

}  // namespace results
