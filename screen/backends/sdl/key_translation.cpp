/*
 * Turns SDL key-down and text events into RawKey values that carry either a character code or a
 * scan code, the other being zero. TranslateKeyDown tries the window's own shortcuts first, then
 * function and editing keys, then the keypad; what is left gives an empty action, and its
 * character comes through TranslateText. The functions keep no state, so dropping a doubled
 * character is left to the caller.
 */
#include "screen/backends/sdl/key_translation.h"

#include "screen/cp866.h"

namespace screen {

namespace {

KeyAction Char(std::uint8_t code) {
  KeyAction a;
  a.kind = KeyAction::Kind::Key;
  a.key = RawKey{code, 0};
  return a;
}

KeyAction Extended(std::uint8_t scanCode) {
  KeyAction a;
  a.kind = KeyAction::Kind::Key;
  a.key = RawKey{0, scanCode};
  return a;
}

// The keypad with Num Lock on: a digit or the point, which text input may also deliver.
KeyAction KeypadChar(char c) {
  // With Num Lock on, 7 gives code 55 and suppressText '7', which the caller compares with the
  // next text event.
  KeyAction a = Char(static_cast<std::uint8_t>(c));
  a.suppressText = c;
  return a;
}

}  // namespace

KeyAction TranslateKeyDown(SDL_Keycode sym, Uint16 mod, SDL_Scancode scancode) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool numLock = (mod & KMOD_NUM) != 0;
  // Tested before the switch, where Enter would become character 13 whatever Alt is.
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    KeyAction a;
    a.kind = KeyAction::Kind::ToggleFullScreen;
    return a;
  }
  if (sym == SDLK_PRINTSCREEN) {
    KeyAction a;
    a.kind = KeyAction::Kind::SavePicture;
    return a;
  }
  // Must precede the switch, which turns Insert into a plain scan code. Keypad 0 counts as Insert
  // only with Num Lock off.
  if (ctrl && !alt &&
      (sym == SDLK_c || scancode == SDL_SCANCODE_C || sym == SDLK_INSERT ||
       (sym == SDLK_KP_0 && !numLock))) {
    KeyAction a;
    a.kind = KeyAction::Kind::CopyText;
    return a;
  }
  if (ctrl && !alt && (sym == SDLK_p || scancode == SDL_SCANCODE_P)) {
    KeyAction a;
    a.kind = KeyAction::Kind::SaveReport;
    return a;
  }
  // The offset from F1 carries over to the scan codes: F3 gives scan::kF1 + 2.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    return Extended(static_cast<std::uint8_t>(scan::kF1 + (sym - SDLK_F1)));
  }
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Char(13);
    case SDLK_ESCAPE:
      return Char(27);
    case SDLK_BACKSPACE:
      return Char(8);
    case SDLK_TAB:
      return (mod & KMOD_SHIFT) ? Extended(scan::kShiftTab) : Char(9);
    case SDLK_UP:
      return Extended(scan::kUp);
    case SDLK_DOWN:
      return Extended(scan::kDown);
    case SDLK_LEFT:
      return Extended(scan::kLeft);
    case SDLK_RIGHT:
      return Extended(scan::kRight);
    case SDLK_HOME:
      return Extended(scan::kHome);
    case SDLK_END:
      return Extended(ctrl ? scan::kCtrlEnd : scan::kEnd);
    case SDLK_PAGEUP:
      return Extended(scan::kPgUp);
    case SDLK_PAGEDOWN:
      return Extended(scan::kPgDn);
    case SDLK_INSERT:
      return Extended(scan::kIns);
    case SDLK_DELETE:
      return Extended(scan::kDel);
    default:
      break;
  }
  // The keypad follows Num Lock: digits and the point, or the cursor keys.
  struct Pad {
    SDL_Keycode sym;
    char digit;
    std::uint8_t scanCode;
  };
  // Scan code 0 marks a key without a cursor function: 5 does nothing when Num Lock is off.
  static constexpr Pad kPad[] = {{SDLK_KP_0, '0', scan::kIns},     {SDLK_KP_1, '1', scan::kEnd},
                                 {SDLK_KP_2, '2', scan::kDown},    {SDLK_KP_3, '3', scan::kPgDn},
                                 {SDLK_KP_4, '4', scan::kLeft},    {SDLK_KP_5, '5', 0},
                                 {SDLK_KP_6, '6', scan::kRight},   {SDLK_KP_7, '7', scan::kHome},
                                 {SDLK_KP_8, '8', scan::kUp},      {SDLK_KP_9, '9', scan::kPgUp},
                                 {SDLK_KP_PERIOD, '.', scan::kDel}};
  for (const Pad& p : kPad) {
    if (p.sym != sym) continue;
    // Num Lock is decided before Ctrl, so Ctrl with keypad 1 types a digit here and becomes
    // Ctrl+End only with Num Lock off.
    if (numLock) return KeypadChar(p.digit);
    if (p.scanCode == 0) return {};
    if (p.scanCode == scan::kEnd && ctrl) return Extended(scan::kCtrlEnd);
    return Extended(p.scanCode);
  }
  return {};
}

void TranslateText(std::string_view utf8, std::vector<RawKey>& keys) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    // The loop has no step of its own and relies on DecodeUtf8 to advance i. Cyrillic А (U+0410)
    // takes two bytes and becomes the single code 128; a result of zero or less adds no key.
    const int code = UnicodeToCp866(DecodeUtf8(utf8, i));
    if (code > 0) keys.push_back(RawKey{static_cast<std::uint8_t>(code), 0});
  }
}

}  // namespace screen
