// The state of the key loops that the screens share: the key just polled, the empty polls
// counted towards the idle saver, and the editor the saver returns to.
#pragma once

#include "screen/key.h"
#include "shared/screen_id.h"

namespace shared {

struct KeyLoopState {
  screen::Key lastKey;  // the most recent poll of a key loop
  int idleCount = 0;    // consecutive empty polls in the current editor, 0-50000
  ScreenId resumeScreen = ScreenId::ShowMainMenu;  // where the saver returns: an editor
};

}  // namespace shared
