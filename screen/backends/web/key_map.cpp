#include "screen/backends/web/key_map.h"

#include <array>

#include "screen/cp866.h"

namespace screen {

namespace {

// One UTF-8 character, or nothing when `text` is not exactly one.
std::optional<char32_t> SingleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t at = 0;
  const char32_t cp = DecodeUtf8(text, at);
  if (at != text.size() || cp == 0xFFFD) return std::nullopt;
  return cp;
}

struct Extended {
  std::string_view name;
  std::uint8_t plain;
  std::uint8_t ctrl;  // 0: Ctrl with this key is left to the browser
};

// Scan codes of the PC keyboard; with Shift the cursor keys give their plain codes.
constexpr std::array<Extended, 10> kCursorKeys = {{{"ArrowUp", scan::kUp, 141},
                                                   {"ArrowDown", scan::kDown, 145},
                                                   {"ArrowLeft", scan::kLeft, 115},
                                                   {"ArrowRight", scan::kRight, 116},
                                                   {"Home", scan::kHome, 119},
                                                   {"End", scan::kEnd, scan::kCtrlEnd},
                                                   {"PageUp", scan::kPgUp, 132},
                                                   {"PageDown", scan::kPgDn, 118},
                                                   {"Insert", scan::kIns, 146},
                                                   {"Delete", scan::kDel, 147}}};

KeyDecision Deliver(std::uint8_t code, std::uint8_t scanCode) {
  return KeyDecision{true, RawKey{code, scanCode}};
}

}  // namespace

KeyDecision MapBrowserKey(const BrowserKey& key) {
  if (key.meta) return {};
  // AltGr arrives as Ctrl and Alt together and types characters.
  const bool altGr = key.ctrl && key.alt;

  for (const Extended& e : kCursorKeys) {
    if (key.key != e.name) continue;
    if (key.alt) return {};
    if (key.ctrl) return e.ctrl ? Deliver(0, e.ctrl) : KeyDecision{};
    return Deliver(0, e.plain);
  }

  // F1..F10 (scan 59..68); with Shift 84..93, with Ctrl 94..103, with Alt 104..113.
  if (key.key.size() >= 2 && key.key.size() <= 3 && key.key[0] == 'F') {
    int n = 0;
    for (char c : key.key.substr(1)) {
      if (c < '0' || c > '9') return {};
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 10) return {};  // F11, F12 stay with the browser
    if (altGr) return {};
    const int base = key.alt ? 104 : key.ctrl ? 94 : key.shift ? 84 : scan::kF1;
    return Deliver(0, static_cast<std::uint8_t>(base + n - 1));
  }

  if (key.ctrl && !altGr) return {};  // browser shortcuts: Ctrl+R, Ctrl+W, Ctrl+C ...
  if (key.alt && !altGr) return {};

  if (key.key == "Enter") return Deliver(13, 0);
  if (key.key == "Escape") return Deliver(27, 0);
  if (key.key == "Backspace") return Deliver(8, 0);
  if (key.key == "Tab") return key.shift ? Deliver(0, 15) : Deliver(9, 0);

  const std::optional<char32_t> cp = SingleCharacter(key.key);
  if (!cp) return {};  // "Shift", "CapsLock", "Dead", "Unidentified", ...
  const int code = *cp < 0x80 ? static_cast<int>(*cp) : UnicodeToCp866(*cp);
  // A character the code page lacks is swallowed, so that it starts no browser action.
  if (code < 32) return KeyDecision{true, std::nullopt};
  return Deliver(static_cast<std::uint8_t>(code), 0);
}

PageAction PageShortcut(const BrowserKey& key) {
  // Most browsers keep PrintScreen to themselves; where one passes it on, it saves too.
  if (key.key == "PrintScreen" && !key.ctrl && !key.alt && !key.meta && !key.shift) {
    return PageAction::kSavePicture;
  }
  if (!key.ctrl || key.alt || key.meta || key.shift) return PageAction::kNone;
  if (key.key == "Insert") return PageAction::kCopyText;
  if (key.code == "KeyC" || key.key == "c" || key.key == "C") return PageAction::kCopyText;
  if (key.code == "KeyS" || key.key == "s" || key.key == "S") return PageAction::kSavePicture;
  return PageAction::kNone;
}

}  // namespace screen
