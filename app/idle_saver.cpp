#include "app/idle_saver.h"

namespace app {

// Placeholder until the saver is built: back to the editor at once.
ScreenId IdleSaver(screen::Screen&, LabSession& session) {
  session.idleCount = 0;
  return ScreenId::ShowMainMenu;
}

}  // namespace app
