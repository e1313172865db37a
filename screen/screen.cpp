/*
 * Draws text and graphics into an array of pixel attributes, keeps a character and a reading code
 * for each text cell beside it, and passes key, time and sound requests to the backend. Text goes
 * through DrawCell and graphics through SetPixel, except that FloodFill writes pixels itself under
 * the same rule: a cell whose pixels change loses its character and reading. Changes to the
 * picture raise generation_, which View hands to the backend with the arrays. Points pass through
 * Resolve, which moves the last point that relative coordinates and DrawLineTo start from.
 */
#include "screen/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "numbers/decimal.h"
#include "numbers/trig.h"
#include "screen/font.h"
#include "screen/number_text.h"

namespace screen {

namespace {

constexpr std::size_t kSoftKeyLength = 15;

// Nearest integer, halves to even (the default rounding mode).
int RoundHalfEven(float v) {
  if (!(v == v)) return 0;  // NaN: nothing sensible to draw; keep it on the origin
  // Converting a float beyond the range of int is undefined, so far values are pinned at a
  // billion.
  if (v > 1e9f) return 1000000000;
  if (v < -1e9f) return -1000000000;
  // 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

// One bit per pixel; the pixel count must be a multiple of 8, or the last pixels would have no
// byte.
constexpr int kFillMapBytes = kWidth * kHeight / 8;

// Whether pixel i is still open to a fill: not yet visited by it (its bit in `visited`) and not
// the border. Always inlined: the page's build would make a call of it at every pixel.
[[gnu::always_inline]] inline bool FillOpen(const std::uint8_t* visited, const std::uint8_t* px,
                                            int i, std::uint8_t border) {
  // Pixel 21, for example, is bit 5 of byte 2.
  return (visited[i >> 3] & (1u << (i & 7))) == 0 && px[i] != border;
}

int CellIndex(int x, int y) {
  return (y / kCellHeight) * kColumns + (x >> 3);
}

}  // namespace

Screen::Screen(Backend& backend) : backend_(backend) {
  cells_.fill(32);
  fillStack_.reserve(4096);
}

// --- Mode, colours, clearing ---------------------------------------------------------------

void Screen::ClearScreen() {
  // memset: the page's build makes a fill of bytes a loop over them.
  std::memset(pixels_.data(), 0, pixels_.size());
  std::memset(cells_.data(), 32, cells_.size());
  std::memset(readings_.data(), 0, readings_.size());
  ++generation_;
  // Only the text cursor goes home; the colours and the last graphics point stay as they are.
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Screen::SetColors(Ink foreground, Ink background) {
  foreground_ = AttributeOf(foreground);
  const int b = AttributeOf(background);
  // The background is not stored in the pixels: they hold attribute 0, which is shown in this
  // colour. A new background therefore recolours the whole picture without a pixel changing, and
  // needs a new generation.
  if (b != background_) ++generation_;
  background_ = b;
}

void Screen::SetForeground(Ink foreground) {
  foreground_ = AttributeOf(foreground);
}

void Screen::SetSoftKeyText(int key, std::string_view cp866) {
  if (key < 1 || key > 10) return;
  // An empty text ends the expansion, and PollInput then reports the key itself as an extended
  // key.
  softKeys_[key - 1] = std::string(cp866.substr(0, kSoftKeyLength));
}

// --- Text ----------------------------------------------------------------------------------

void Screen::MoveTextCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Screen::MoveTextCursor(int row) {
  cursorRow_ = row;
}

// Row and column count from 1 and are not checked here; PrintText calls this only for cells on the
// screen.
void Screen::DrawCell(int row, int column, std::uint8_t code) {
  const unsigned char* glyph = kFontGlyphs[code];
  const auto fg = static_cast<std::uint8_t>(foreground_);
  std::uint8_t* p = pixels_.data() + (row - 1) * kCellHeight * kWidth + (column - 1) * kCellWidth;
  for (int r = 0; r < kCellHeight; ++r, p += kWidth) {
    const unsigned bits = glyph[r];
    // Clear glyph bits write 0, so the cell's former contents are wiped, not drawn over.
    for (int b = 0; b < kCellWidth; ++b) p[b] = (bits & (0x80u >> b)) ? fg : 0;
  }
  cells_[(row - 1) * kColumns + (column - 1)] = code == 0 ? 32 : code;
  // Printing drops the cell's reading, so MarkReading has to come after the text it marks.
  readings_[(row - 1) * kColumns + (column - 1)] = 0;
  ++generation_;
}

void Screen::PrintText(std::string_view cp866, LineEnd lineEnd) {
  for (char c : cp866) {
    if (cursorRow_ >= 1 && cursorRow_ <= kRows && cursorColumn_ >= 1 && cursorColumn_ <= kColumns) {
      DrawCell(cursorRow_, cursorColumn_, static_cast<std::uint8_t>(c));
    }
    // Text does not wrap: five characters from column kColumns - 2 draw three, and the cursor
    // stops at kColumns + 1, where the rest is dropped.
    if (cursorColumn_ <= kColumns) ++cursorColumn_;
  }
  if (lineEnd == LineEnd::Yes) {
    cursorColumn_ = 1;
    // Nothing scrolls; on the last row the cursor stays there, and the next line overwrites it.
    if (cursorRow_ < kRows) ++cursorRow_;
  }
}

void Screen::MarkReading(int row, int column, char code) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
  readings_[(row - 1) * kColumns + (column - 1)] = static_cast<std::uint8_t>(code);
}

int Screen::CharacterAt(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return 32;
  return cells_[(row - 1) * kColumns + (column - 1)];
}

// --- Graphics --------------------------------------------------------------------------------

void Screen::SetPixel(int x, int y, int attribute) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  // Through data(): the page's build makes a call of each array access.
  std::uint8_t& p = pixels_.data()[y * kWidth + x];
  const auto a = static_cast<std::uint8_t>(attribute);
  // Drawing a pixel in the colour it already has keeps the cell's character, its reading and the
  // generation.
  if (p == a) return;
  p = a;
  const int cell = CellIndex(x, y);
  cells_.data()[cell] = 32;
  readings_.data()[cell] = 0;
  ++generation_;
}

int Screen::PixelAt(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return -1;
  return pixels_[y * kWidth + x];
}

// Rounds first, then adds a relative point to the last one: from 100, 50 a relative 10, -5 gives
// 110, 45. The result becomes the new last point, so the order in which points are resolved
// matters.
void Screen::Resolve(PointSpec p, int& x, int& y) {
  const int rx = RoundHalfEven(p.x);
  const int ry = RoundHalfEven(p.y);
  if (p.coord == Coord::Relative) {
    x = static_cast<int>(lastX_) + rx;
    y = static_cast<int>(lastY_) + ry;
  } else {
    x = rx;
    y = ry;
  }
  lastX_ = static_cast<float>(x);
  lastY_ = static_cast<float>(y);
}

void Screen::HorizontalRun(int x0, int x1, int y, int attribute) {
  if (y < 0 || y >= kHeight) return;
  if (x0 > x1) std::swap(x0, x1);
  // Clipped before the loop, so that an end far outside the picture costs no steps.
  x0 = std::max(x0, 0);
  x1 = std::min(x1, kWidth - 1);
  for (int x = x0; x <= x1; ++x) SetPixel(x, y, attribute);
}

void Screen::Segment(int x0, int y0, int x1, int y1, int attribute) {
  // Bresenham's line, both end pixels included.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // dy is kept negative, so one error term serves both axes. From 0, 0 to 3, 1 it starts at 2, and
  // the pixels are 0, 0; 1, 0; 2, 1; 3, 1.
  int err = dx + dy;
  for (;;) {
    SetPixel(x0, y0, attribute);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Screen::PlotPoint(PointSpec point, Ink colour) {
  int x = 0, y = 0;
  Resolve(point, x, y);
  SetPixel(x, y, AttributeOf(colour));
}

void Screen::DrawLine(PointSpec start, PointSpec end, Ink colour, LineShape shape) {
  int x0 = 0, y0 = 0;
  // Leaves the start as the last point, where DrawLineTo picks it up; a relative end thus counts
  // from the start.
  Resolve(start, x0, y0);
  DrawLineTo(end, colour, shape);
}

void Screen::DrawLineTo(PointSpec end, Ink colour, LineShape shape) {
  // Read before Resolve replaces the last point with the end.
  const int x0 = static_cast<int>(lastX_), y0 = static_cast<int>(lastY_);
  int x1 = 0, y1 = 0;
  Resolve(end, x1, y1);
  const int a = AttributeOf(colour);
  switch (shape) {
    case LineShape::Segment:
      Segment(x0, y0, x1, y1, a);
      break;
    case LineShape::Box:
      HorizontalRun(x0, x1, y0, a);
      HorizontalRun(x0, x1, y1, a);
      for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        SetPixel(x0, y, a);
        SetPixel(x1, y, a);
      }
      break;
    case LineShape::FilledBox:
      for (int y = std::max(std::min(y0, y1), 0); y <= std::min(std::max(y0, y1), kHeight - 1);
           ++y) {
        HorizontalRun(x0, x1, y, a);
      }
      break;
  }
}

void Screen::FloodFill(PointSpec point, Ink fill, Ink border) {
  int sx = 0, sy = 0;
  Resolve(point, sx, sy);
  if (sx < 0 || sx >= kWidth || sy < 0 || sy >= kHeight) return;
  const auto b = static_cast<std::uint8_t>(AttributeOf(border));
  const auto f = static_cast<std::uint8_t>(AttributeOf(fill));
  std::uint8_t* px = pixels_.data();
  // A start on the border paints nothing, though the last point has already moved.
  if (px[sy * kWidth + sx] == b) return;
  // Scanline fill with an explicit stack and a map of the visited pixels, so that it neither
  // recurses nor stops at pixels that carry the fill colour.
  if (!fillVisited_) fillVisited_.reset(new std::uint8_t[kFillMapBytes]);
  std::uint8_t* vis = fillVisited_.get();
  std::memset(vis, 0, kFillMapBytes);
  bool changed = false;
  fillStack_.clear();
  fillStack_.push_back(static_cast<std::uint32_t>(sy * kWidth + sx));
  while (!fillStack_.empty()) {
    const auto seed = static_cast<int>(fillStack_.back());
    fillStack_.pop_back();
    // Runs above and below can push the same stretch twice, so a seed may have been filled since
    // it was pushed.
    if (!FillOpen(vis, px, seed, b)) continue;
    const int y = seed / kWidth;
    const int row = y * kWidth;
    int left = seed - row;
    while (left > 0 && FillOpen(vis, px, row + left - 1, b)) --left;
    int right = seed - row;
    while (right < kWidth - 1 && FillOpen(vis, px, row + right + 1, b)) ++right;
    // A cell whose pixels change forgets its character; then the run is painted.
    std::uint8_t* cellRow = cells_.data() + (y / kCellHeight) * kColumns;
    std::uint8_t* readingRow = readings_.data() + (y / kCellHeight) * kColumns;
    for (int x = left; x <= right;) {
      // The last column of x's cell: with cells 8 wide, 13 gives 15. This needs a width that is a
      // power of two.
      const int end = std::min(right, x | (kCellWidth - 1));
      unsigned diff = 0;
      for (int i = x; i <= end; ++i) diff |= px[row + i] ^ f;
      // Zero when this part of the run already had the fill colour; its character then stays.
      if (diff) {
        cellRow[x / kCellWidth] = 32;
        readingRow[x / kCellWidth] = 0;
        changed = true;
      }
      x = end + 1;
    }
    std::memset(px + row + left, f, static_cast<unsigned>(right - left) + 1u);
    for (int i = row + left; i <= row + right; ++i)
      vis[i >> 3] |= static_cast<std::uint8_t>(1u << (i & 7));
    // Pushes one seed for each open stretch in the rows above and below: open columns 3 to 5 and 8
    // to 9 push 3 and 8. Diagonal neighbours are not looked at, so a border joined only at corners
    // still holds.
    for (int ny = y - 1; ny <= y + 1; ny += 2) {
      if (ny < 0 || ny >= kHeight) continue;
      const int nrow = ny * kWidth;
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool o = FillOpen(vis, px, nrow + i, b);
        if (o && !inRun) fillStack_.push_back(static_cast<std::uint32_t>(nrow + i));
        inRun = o;
      }
    }
  }
  if (changed) ++generation_;
}

void Screen::DrawEllipse(PointSpec centre, float radius, Ink colour, float startAngle,
                         float aspect) {
  int cx = 0, cy = 0;
  Resolve(centre, cx, cy);
  const int a = AttributeOf(colour);
  const double rx = radius, ry = static_cast<double>(radius) * aspect;
  constexpr double kTwoPi = 6.283185307179586;
  const double from = startAngle;
  // About four steps per pixel of the longer radius's circumference, so that neighbouring points
  // leave no gaps: a longer radius of 10 gives 252. Tiny ellipses still get 16.
  const int steps = std::max(16, static_cast<int>(std::ceil(4 * kTwoPi * std::max(rx, ry))));
  int px = 0, py = 0;
  for (int i = 0; i <= steps; ++i) {
    const numbers::SineCosine angle = numbers::SinCos(from + (kTwoPi - from) * i / steps);
    const int x = static_cast<int>(std::nearbyint(cx + rx * angle.cosine));
    // Rows grow downwards, so subtracting the sine makes the angle run anticlockwise, from
    // startAngle to the full turn.
    const int y = static_cast<int>(std::nearbyint(cy - ry * angle.sine));
    if (i == 0) {
      SetPixel(x, y, a);
    } else if (x != px || y != py) {
      Segment(px, py, x, y, a);
    }
    px = x;
    py = y;
  }
  // The centre, not the end of the arc, stays the last point.
  lastX_ = static_cast<float>(cx);
  lastY_ = static_cast<float>(cy);
}

Image Screen::CaptureRect(PointSpec corner1, PointSpec corner2) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Resolve(corner1, x0, y0);
  Resolve(corner2, x1, y1);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  Image image;
  // Both corners belong to the image: columns 10 and 14 give a width of 5.
  image.width = x1 - x0 + 1;
  image.height = y1 - y0 + 1;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int v = PixelAt(x0 + x, y0 + y);
      // Places outside the picture are captured as attribute 0.
      image.pixels[y * image.width + x] = static_cast<std::uint8_t>(v < 0 ? 0 : v);
    }
  }
  return image;
}

void Screen::PasteRect(PointSpec topLeft, const Image& image, PasteMode mode) {
  int x0 = 0, y0 = 0;
  Resolve(topLeft, x0, y0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int v = image.pixels[y * image.width + x];
      const int old = PixelAt(x0 + x, y0 + y);
      if (old < 0) continue;
      // Without Copy, pasting the same image twice restores the pixels: 5 ^ 3 is 6, and 6 ^ 3 is 5
      // again. The characters of the cells it changed do not come back.
      SetPixel(x0 + x, y0 + y, mode == PasteMode::Copy ? v : (old ^ v));
    }
  }
}

// --- Keyboard, time, sound, random -----------------------------------------------------------

Key Screen::PollKey(long pollLimit) {
  // A pointer press is used up here and reads as no key.
  return PollInput(pollLimit).key;
}

Input Screen::PollInput(long pollLimit) {
  Input input;
  // The rest of a soft key's text goes out one character per call before the backend is asked
  // again.
  if (pendingSoftKeyAt_ < pendingSoftKey_.size()) {
    input.key = Key::Char(pendingSoftKey_[pendingSoftKeyAt_++]);
    return input;
  }
  RawKey key;
  if (!backend_.PollKey(View(), key, pollLimit)) return input;
  if (key.pointer) {
    input.pointer = PointerPress{key.x, key.y};
  } else if (key.code != 0) {
    input.key = Key::Char(static_cast<char>(key.code));
  } else if (key.scan >= scan::kF1 && key.scan <= scan::kF10 &&
             !softKeys_[key.scan - scan::kF1].empty()) {
    // A copy, so that a new SetSoftKeyText cannot change a text half delivered. Scan codes 59 to
    // 68 pick entries 0 to 9; the first character is returned now, hence the position 1.
    pendingSoftKey_ = softKeys_[key.scan - scan::kF1];
    pendingSoftKeyAt_ = 1;
    input.key = Key::Char(pendingSoftKey_[0]);
  } else {
    input.key = Key::Extended(key.scan);
  }
  return input;
}

void Screen::Pause(long iterations) {
  backend_.Pause(iterations < 0 ? 0 : iterations, View());
}

void Screen::PlayTone(int freq_hz, float duration_ticks) {
  backend_.PlayTone(freq_hz, duration_ticks);
}

float Screen::ClockSeconds() {
  const ClockReading c = backend_.Now();
  // Seconds since midnight: 13:05:30 gives 47130.
  return static_cast<float>(c.hour * 3600 + c.minute * 60 + c.second);
}

std::string Screen::DateText() {
  const ClockReading c = backend_.Now();
  return numbers::PaddedNumber(c.month % 100, 2) + "-" + numbers::PaddedNumber(c.day % 100, 2) +
         "-" + numbers::PaddedNumber(c.year % 10000, 4);
}

std::string Screen::TimeText() {
  const ClockReading c = backend_.Now();
  // Rounding can reach 86400 just before midnight; the remainder turns that into 00:00:00 instead
  // of 24:00:00.
  const long total = std::lround(c.hour * 3600.0 + c.minute * 60.0 + c.second) % 86400;
  return numbers::PaddedNumber(total / 3600, 2) + ":" + numbers::PaddedNumber(total / 60 % 60, 2) +
         ":" + numbers::PaddedNumber(total % 60, 2);
}

// --- Numbers: the format is in number_text.cpp -----------------------------------------------

void Screen::PrintNumber(float value, LineEnd lineEnd) {
  // The sign position in front and the blank behind keep numbers printed in a row apart: 2.5
  // prints as " 2.5 ".
  PrintText(NumberText(value) + " ", lineEnd);
}

FrameView Screen::View() const {
  return FrameView{pixels_.data(), cells_.data(), background_, generation_, readings_.data()};
}

}  // namespace screen
