// How a browser key press becomes the key code the program reads: DOM KeyboardEvent names
// ("F1", "ArrowUp", "л", ...) to code-page-866 characters or extended scan codes.
#pragma once

#include <optional>
#include <string_view>

#include "screen/backend.h"

namespace screen {

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key
  std::string_view code;  // KeyboardEvent.code: the key's place, whatever the layout
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool meta = false;
};

struct KeyDecision {
  bool consume = false;        // keep the browser from acting on the key
  std::optional<RawKey> code;  // what the program gets, if anything
};

// The program's keys are taken from the browser (F1-F10, Backspace, the arrows, Ctrl+End and
// all characters of code page 866); browser shortcuts with Ctrl, Alt or Meta, F11, F12 and the
// lone modifier keys are left to the browser.
KeyDecision MapBrowserKey(const BrowserKey& key);

// Keys the page answers itself and the program never sees: Ctrl+C and Ctrl+Insert copy the
// screen's text, Ctrl+S (and PrintScreen, where the browser passes it on) saves its picture.
// Ctrl+C and Ctrl+S are found by their place, so that a Russian layout ("с", "ы") gives them
// too.
enum class PageAction { kNone, kCopyText, kSavePicture };
PageAction PageShortcut(const BrowserKey& key);

}  // namespace screen
