#include "screen/backends/web/key_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace screen {
namespace {

enum Mods { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8 };

struct KeyCase {
  const char* key;
  int mods;
  bool consume;
  std::optional<RawKey> code;
};

std::string Describe(const KeyCase& c) {
  std::string s = c.key;
  if (c.mods & kShift) s = "Shift+" + s;
  if (c.mods & kCtrl) s = "Ctrl+" + s;
  if (c.mods & kAlt) s = "Alt+" + s;
  if (c.mods & kMeta) s = "Meta+" + s;
  return s;
}

RawKey Ch(int code) {
  return RawKey{static_cast<std::uint8_t>(code), 0};
}
RawKey Ext(int scanCode) {
  return RawKey{0, static_cast<std::uint8_t>(scanCode)};
}

TEST(MapBrowserKey, GivesThePcKeyCodes) {
  const KeyCase cases[] = {
      // The function keys, alone and with Shift, Ctrl and Alt.
      {"F1", kNone, true, Ext(59)},
      {"F5", kNone, true, Ext(63)},
      {"F10", kNone, true, Ext(68)},
      {"F1", kShift, true, Ext(84)},
      {"F3", kCtrl, true, Ext(96)},
      {"F10", kAlt, true, Ext(113)},
      // Cursor keys; Shift does not change them, Ctrl gives its own codes.
      {"ArrowUp", kNone, true, Ext(72)},
      {"ArrowDown", kNone, true, Ext(80)},
      {"ArrowLeft", kNone, true, Ext(75)},
      {"ArrowRight", kNone, true, Ext(77)},
      {"Home", kNone, true, Ext(71)},
      {"End", kNone, true, Ext(79)},
      {"PageUp", kNone, true, Ext(73)},
      {"PageDown", kNone, true, Ext(81)},
      {"Insert", kNone, true, Ext(82)},
      {"Delete", kNone, true, Ext(83)},
      {"ArrowUp", kShift, true, Ext(72)},
      {"End", kCtrl, true, Ext(117)},
      {"End", kCtrl | kShift, true, Ext(117)},
      {"Home", kCtrl, true, Ext(119)},
      {"ArrowLeft", kCtrl, true, Ext(115)},
      {"PageDown", kCtrl, true, Ext(118)},
      // Keys with a character.
      {"Enter", kNone, true, Ch(13)},
      {"Escape", kNone, true, Ch(27)},
      {"Backspace", kNone, true, Ch(8)},
      {"Tab", kNone, true, Ch(9)},
      {"Tab", kShift, true, Ext(15)},
      {" ", kNone, true, Ch(32)},
      {"7", kNone, true, Ch(55)},
      {".", kNone, true, Ch(46)},
      {",", kNone, true, Ch(44)},
      {"<", kShift, true, Ch(60)},
      {">", kShift, true, Ch(62)},
      {"F", kShift, true, Ch(70)},
      {"л", kNone, true, Ch(0xAB)},
      {"Ё", kShift, true, Ch(0xF0)},
      {"№", kShift, true, Ch(0xFC)},
      // AltGr (Ctrl and Alt together) types characters.
      {"@", kCtrl | kAlt, true, Ch(64)},
      // Characters the code page lacks are swallowed.
      {"€", kNone, true, std::nullopt},
      {"\xF0\x9F\x98\x80", kNone, true, std::nullopt},
      // The browser's own keys and shortcuts.
      {"F11", kNone, false, std::nullopt},
      {"F12", kNone, false, std::nullopt},
      {"r", kCtrl, false, std::nullopt},
      {"R", kCtrl | kShift, false, std::nullopt},
      {"x", kAlt, false, std::nullopt},
      {"c", kMeta, false, std::nullopt},
      {"ArrowLeft", kAlt, false, std::nullopt},
      {"Enter", kCtrl, false, std::nullopt},
      {"F1", kMeta, false, std::nullopt},
      // Modifiers alone, dead keys and keys without a value.
      {"Shift", kShift, false, std::nullopt},
      {"Control", kCtrl, false, std::nullopt},
      {"CapsLock", kNone, false, std::nullopt},
      {"Dead", kNone, false, std::nullopt},
      {"Unidentified", kNone, false, std::nullopt},
      {"Clear", kNone, false, std::nullopt},
      {"", kNone, false, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    BrowserKey key;
    key.key = c.key;
    key.shift = c.mods & kShift;
    key.ctrl = c.mods & kCtrl;
    key.alt = c.mods & kAlt;
    key.meta = c.mods & kMeta;
    const KeyDecision d = MapBrowserKey(key);
    EXPECT_EQ(d.consume, c.consume) << Describe(c);
    ASSERT_EQ(d.code.has_value(), c.code.has_value()) << Describe(c);
    if (c.code) {
      EXPECT_EQ(d.code->code, c.code->code) << Describe(c);
      EXPECT_EQ(d.code->scan, c.code->scan) << Describe(c);
    }
  }
}

TEST(MapBrowserKey, ControlCharactersAreNoKeys) {
  // Only the named keys give codes below 32: a stray control character in a key's value must
  // neither pose as Backspace, Tab or Esc nor as the 0 that announces a scan code.
  for (const char* key : {"\x01", "\x08", "\t", "\x1b"}) {
    BrowserKey k;
    k.key = key;
    const KeyDecision d = MapBrowserKey(k);
    EXPECT_FALSE(d.code.has_value()) << static_cast<int>(key[0]);
  }
}

TEST(PageShortcut, CopyAndSaveWithCtrlOnlyInAnyLayout) {
  struct ShortcutCase {
    const char* key;
    const char* code;
    int mods;
    PageAction action;
  };
  const ShortcutCase cases[] = {
      {"c", "KeyC", kCtrl, PageAction::kCopyText},
      {"Insert", "Insert", kCtrl, PageAction::kCopyText},
      {"s", "KeyS", kCtrl, PageAction::kSavePicture},
      {"PrintScreen", "PrintScreen", kNone, PageAction::kSavePicture},
      {"PrintScreen", "PrintScreen", kAlt, PageAction::kNone},
      // A Russian layout: the letters of the same keys.
      {"с", "KeyC", kCtrl, PageAction::kCopyText},
      {"ы", "KeyS", kCtrl, PageAction::kSavePicture},
      // Caps Lock on; a browser that gives no code.
      {"C", "KeyC", kCtrl, PageAction::kCopyText},
      {"s", "", kCtrl, PageAction::kSavePicture},
      // Without Ctrl, or with more than Ctrl, they are other keys.
      {"c", "KeyC", kNone, PageAction::kNone},
      {"Insert", "Insert", kNone, PageAction::kNone},
      {"Insert", "Insert", kShift, PageAction::kNone},
      {"C", "KeyC", kCtrl | kShift, PageAction::kNone},
      {"c", "KeyC", kCtrl | kAlt, PageAction::kNone},
      {"c", "KeyC", kMeta, PageAction::kNone},
      {"s", "KeyS", kAlt, PageAction::kNone},
      {"v", "KeyV", kCtrl, PageAction::kNone},
      {"End", "End", kCtrl, PageAction::kNone},
  };
  for (const ShortcutCase& c : cases) {
    BrowserKey key;
    key.key = c.key;
    key.code = c.code;
    key.shift = c.mods & kShift;
    key.ctrl = c.mods & kCtrl;
    key.alt = c.mods & kAlt;
    key.meta = c.mods & kMeta;
    EXPECT_EQ(PageShortcut(key), c.action)
        << Describe({c.key, c.mods, false, std::nullopt}) << " " << c.code;
  }
}

}  // namespace
}  // namespace screen
