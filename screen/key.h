// A key as the screens see it: no key, one code-page-866 character, or an extended key (one
// without a character) by its scan code; with named constants for the keys the program uses.
#pragma once

#include <cstdint>

namespace screen {

// Scan codes of the keys without a character.
namespace scan {
constexpr std::uint8_t kF1 = 59, kF10 = 68, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75,
                       kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83,
                       kCtrlEnd = 117, kShiftTab = 15;
}  // namespace scan

class Key {
 public:
  enum class Kind : std::uint8_t { Empty, Character, Extended };

  // No key: an empty poll.
  constexpr Key() = default;
  static constexpr Key Char(char c) { return Key(Kind::Character, static_cast<std::uint8_t>(c)); }
  static constexpr Key Extended(std::uint8_t scanCode) { return Key(Kind::Extended, scanCode); }

  constexpr Kind kind() const { return kind_; }
  constexpr bool IsNone() const { return kind_ == Kind::Empty; }
  constexpr bool IsCharacter() const { return kind_ == Kind::Character; }
  constexpr bool IsExtended() const { return kind_ == Kind::Extended; }
  // The character of a character key (code page 866), or the scan code of an extended key.
  constexpr char Character() const { return static_cast<char>(code_); }
  constexpr std::uint8_t Code() const { return code_; }

  constexpr bool operator==(const Key& other) const {
    return kind_ == other.kind_ && code_ == other.code_;
  }

 private:
  constexpr Key(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}
  Kind kind_ = Kind::Empty;
  std::uint8_t code_ = 0;
};

namespace keys {
constexpr Key kNone{};
constexpr Key kEnter = Key::Char('\r');
constexpr Key kEsc = Key::Char('\x1b');
constexpr Key kTab = Key::Char('\t');
constexpr Key kBackspace = Key::Char('\b');
constexpr Key kSpace = Key::Char(' ');
constexpr Key kF1 = Key::Extended(scan::kF1);
constexpr Key kF10 = Key::Extended(scan::kF10);
constexpr Key kHome = Key::Extended(scan::kHome);
constexpr Key kEnd = Key::Extended(scan::kEnd);
constexpr Key kCtrlEnd = Key::Extended(scan::kCtrlEnd);
constexpr Key kUp = Key::Extended(scan::kUp);
constexpr Key kDown = Key::Extended(scan::kDown);
constexpr Key kLeft = Key::Extended(scan::kLeft);
constexpr Key kRight = Key::Extended(scan::kRight);
constexpr Key kPgUp = Key::Extended(scan::kPgUp);
constexpr Key kPgDn = Key::Extended(scan::kPgDn);
constexpr Key kIns = Key::Extended(scan::kIns);
constexpr Key kDel = Key::Extended(scan::kDel);
constexpr Key kShiftTab = Key::Extended(scan::kShiftTab);
}  // namespace keys

}  // namespace screen
