#include "errors/error_table.h"

namespace errors {

// Placeholders until the table is built: back to the menu.
app::ScreenId ShowErrorTable(screen::Screen&, app::LabSession&) {
  return app::ScreenId::RepaintMainMenu;
}
app::ScreenId RepaintErrorTable(screen::Screen&, app::LabSession&) {
  return app::ScreenId::RepaintMainMenu;
}

}  // namespace errors
