// How window key events become the program's key presses; pure functions, so a table test
// can check them without a window.
#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "screen/backend.h"

namespace screen {

struct KeyAction {
  // CopyText, SavePicture and SaveReport are the window's own keys (Ctrl+C or Ctrl+Insert,
  // PrintScreen, Ctrl+P): the program never sees them.
  enum class Kind { None, Key, ToggleFullScreen, CopyText, SavePicture, SaveReport };
  Kind kind = Kind::None;
  RawKey key;
  // The key press also raises a text-input event with this character, which must be dropped
  // so that the press is delivered once (0: nothing to drop).
  char suppressText = 0;
};

// A key-down event: cursor, function and editing keys, the keypad by the Num Lock state in
// `mod`, F11 and Alt+Enter, Ctrl+C, Ctrl+Insert, PrintScreen and Ctrl+P. Characters that text input
// delivers give Kind::None.
// `scancode` is the key's place on the keyboard: Ctrl with the key where C is copies whatever
// layout (a Cyrillic one gives that key another keycode); so with P.
KeyAction TranslateKeyDown(SDL_Keycode sym, Uint16 mod,
                           SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN);

// A text-input event: every character as a code-page-866 key press; characters the code page
// lacks are dropped.
void TranslateText(std::string_view utf8, std::vector<RawKey>& keys);

}  // namespace screen
