#include "measurements/measurement_table.h"

namespace measurements {

// Placeholders until the table is built: back to the menu.
app::ScreenId OpenMeasurementTable(screen::Screen&, app::LabSession&) {
  return app::ScreenId::RepaintMainMenu;
}
app::ScreenId ShowMeasurementTable(screen::Screen&, app::LabSession&) {
  return app::ScreenId::RepaintMainMenu;
}
app::ScreenId RepaintMeasurementTable(screen::Screen&, app::LabSession&) {
  return app::ScreenId::RepaintMainMenu;
}

}  // namespace measurements
