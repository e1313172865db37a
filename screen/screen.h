// The Screen facade: the one way the screens reach the display, keyboard, speaker and clock;
// it hands out the random source. All drawing happens in its in-memory framebuffer of 640 x 350
// attributes with an 80 x 25 grid of 8 x 14 text cells over it; the backend only presents the
// pixels and delivers keys, sound and time. The backend's storage is not the facade's: a main
// program makes the settings files over it and hands them to the program loop.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/backend.h"
#include "screen/key.h"
#include "screen/number_text.h"
#include "screen/palette.h"
#include "screen/random_source.h"

namespace screen {

// A drawing colour: a palette colour by name, an attribute number said so
// (Ink::Attribute(n): the tests state pixels so), or the current foreground (Ink::Current()).
class Ink {
 public:
  constexpr Ink(Colour colour) : value_(static_cast<int>(colour)) {}  // NOLINT: implicit
  // Attribute n (0-15; a negative number means the current foreground).
  static constexpr Ink Attribute(int n) { return Ink(n < 0 ? -1 : n & 15); }
  static constexpr Ink Current() { return Ink(-1); }
  constexpr bool IsCurrent() const { return value_ < 0; }
  // The attribute number; -1 for the current foreground.
  constexpr int Number() const { return value_; }

 private:
  constexpr explicit Ink(int value) : value_(value) {}
  int value_;
};

enum class Coord { Absolute, Relative };

// A graphics point: absolute, or an offset from lastPoint. Each coordinate is rounded to the
// nearest pixel, halves to even; a relative offset is rounded before it is added.
struct PointSpec {
  float x = 0;
  float y = 0;
  Coord coord = Coord::Absolute;
};
inline PointSpec At(float x, float y) {
  return {x, y, Coord::Absolute};
}
inline PointSpec By(float dx, float dy) {
  return {dx, dy, Coord::Relative};
}

enum class LineShape { Segment, Box, FilledBox };
enum class PasteMode { Copy, Xor };
enum class LineEnd { No, Yes };

// A press of the pointer (a mouse click or a tap) on picture pixel (x, y).
struct PointerPress {
  int x = 0;
  int y = 0;
};

// One poll: a key as PollKey returns it, or a pointer press (then `key` is no key).
struct Input {
  Key key;
  std::optional<PointerPress> pointer;
};

// A captured rectangle of attributes.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

class Screen {
 public:
  explicit Screen(Backend& backend);

  // --- Mode, colours, clearing -------------------------------------------------------------
  // Sets the current foreground and the display colour of attribute 0.
  void SetColors(Ink foreground, Ink background);
  // Sets the current foreground only.
  void SetForeground(Ink foreground);
  int Foreground() const { return foreground_; }
  // Every pixel to attribute 0, every cell reads 32, the text cursor to row 1, column 1.
  void ClearScreen();
  // Stores the text (cut to 15 characters) that function key 1-10 delivers.
  void SetSoftKeyText(int key, std::string_view cp866);

  // --- Text ----------------------------------------------------------------------------------
  void MoveTextCursor(int row, int column);
  void MoveTextCursor(int row);
  // Draws code-page-866 characters from the cursor, one whole cell each (glyph in the
  // foreground, the rest of the cell at attribute 0); characters past column 80 are cut.
  // With a line end the cursor moves to column 1 of the next row.
  void PrintText(std::string_view cp866, LineEnd lineEnd);
  // The code last printed in the cell, or 32 once anything else changed a pixel of it.
  int CharacterAt(int row, int column) const;
  // Says that the picture just drawn in the cell reads as the code-page-866 letter `code` in
  // a copy of the screen's text; printing in the cell or changing a pixel of it forgets it.
  // CharacterAt does not see it.
  void MarkReading(int row, int column, char code);

  // --- Graphics --------------------------------------------------------------------------------
  // Sets one pixel; the point becomes lastPoint.
  void PlotPoint(PointSpec point, Ink colour = Ink::Current());
  // A line, box outline or filled box from `start` to `end` (both pixels included).
  void DrawLine(PointSpec start, PointSpec end, Ink colour = Ink::Current(),
                LineShape shape = LineShape::Segment);
  // The same, starting at lastPoint.
  void DrawLineTo(PointSpec end, Ink colour = Ink::Current(), LineShape shape = LineShape::Segment);
  // 4-connected fill up to the border attribute; nothing happens on a border pixel.
  void FloodFill(PointSpec point, Ink fill, Ink border);
  // Ellipse with horizontal radius r and vertical radius r * aspect, counter-clockwise from
  // `startAngle` (radians) to 2 pi; the centre becomes lastPoint.
  void DrawEllipse(PointSpec centre, float radius, Ink colour, float startAngle, float aspect);
  // The rectangle between two corners, both included.
  Image CaptureRect(PointSpec corner1, PointSpec corner2);
  // Copy writes the image; Xor combines each pixel with the screen's by exclusive or.
  void PasteRect(PointSpec topLeft, const Image& image, PasteMode mode);

  // --- Keyboard, time, sound, random -----------------------------------------------------------
  // Returns no key when none waits, a code-page-866 character, or an extended key. A function
  // key with a soft-key text delivers it one character per poll. A pointer
  // press reads as no key here. An empty poll stands for about a millisecond; `pollLimit` is the
  // most empty polls in a row the caller lets one wait stand for: a loop that counts its empty
  // polls passes those left to its limit, one that only waits for a key passes kNoPollLimit (the
  // program then sleeps until something happens), and a single look at the keyboard passes
  // nothing.
  Key PollKey(long pollLimit = 1);
  // The same poll, with a pointer press reported beside the keys in arrival order. Each screen
  // decides what a press on its picture stands for.
  Input PollInput(long pollLimit = 1);
  // A pause of `iterations` empty-loop iterations (0 or less: none); the current picture
  // reaches the display first.
  void Pause(long iterations);
  // Starts a tone of freq_hz for duration_ticks clock ticks (18.2 per second) and returns.
  void PlayTone(int freq_hz, float duration_ticks);
  // Seconds since midnight.
  float ClockSeconds();
  // "MM-DD-YYYY".
  std::string DateText();
  // "HH:MM:SS", seconds rounded to the nearest whole second.
  std::string TimeText();
  // The clock as the backend reads it.
  ClockReading Now() { return backend_.Now(); }
  // --- Numbers ------------------------------------------------------------------------------
  // Prints NumberText(value) and one blank at the text cursor.
  void PrintNumber(float value, LineEnd lineEnd);

  // --- The lab report and the random source ---------------------------------------------------
  // Hands the lab report's finished documents to the backend (Backend::OfferReport).
  void OfferReport(Documents documents) { backend_.OfferReport(std::move(documents)); }
  // Tells the backend the results screen is shown or has been left.
  void ResultsShown(bool shown) { backend_.ResultsShown(shown); }
  RandomSource& Random() { return random_; }

  // The whole picture, for backends and tests; tests read the text cursor and lastPoint there.
  FrameView View() const;

 private:
  void SetPixel(int x, int y, int attribute);
  // The attribute of a pixel; -1 outside the screen.
  int PixelAt(int x, int y) const;
  void Resolve(PointSpec p, int& x, int& y);
  void Segment(int x0, int y0, int x1, int y1, int attribute);
  void HorizontalRun(int x0, int x1, int y, int attribute);
  void DrawCell(int row, int column, std::uint8_t code);
  int AttributeOf(Ink colour) const { return colour.IsCurrent() ? foreground_ : colour.Number(); }

  Backend& backend_;
  std::array<std::uint8_t, kWidth * kHeight> pixels_{};
  std::array<std::uint8_t, kRows * kColumns> cells_{};
  std::array<std::uint8_t, kRows * kColumns> readings_{};
  std::uint64_t generation_ = 0;
  int foreground_ = 15;
  int background_ = 0;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  float lastX_ = 0;
  float lastY_ = 0;
  std::array<std::string, 10> softKeys_;
  std::string pendingSoftKey_;
  std::size_t pendingSoftKeyAt_ = 0;
  std::vector<std::uint32_t> fillStack_;
  // The pixels the fill under way has visited, a bit each (28 000 bytes, cleared at each fill);
  // made at the first fill.
  std::unique_ptr<std::uint8_t[]> fillVisited_;

  RandomSource random_;
};

}  // namespace screen
