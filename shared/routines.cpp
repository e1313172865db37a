/*
 * Draws the shared frames and glyph, waits for keys, counts idle polls and prints catalogue texts.
 * The frame functions all end in BevelFrame and differ only in size and inks. The print functions
 * narrow down to PrintUtf8, the one place here where text is converted to code page 866, so
 * callers pass UTF-8. Idle counting keeps its state in the caller's KeyLoopState.
 */
#include "shared/routines.h"

#include "screen/cp866.h"

namespace shared {

using screen::Colour;

using screen::At;
using screen::By;

namespace {

// The eight strokes of both bevelled frames, with the colours of the light and dark edges.
void BevelFrame(Screen& s, float x, float y, float w, float h, screen::Ink light,
                screen::Ink dark) {
  // Each DrawLineTo goes on from the end of the stroke before it, so the strokes must stay in
  // pairs. The dark pairs come last and so own the corners they share with the light ones, at (x +
  // w - 1, y + h + 1) and (x + w, y + h + 2).
  s.DrawLine(At(x, y), By(w, 0), light);
  s.DrawLineTo(By(0, h + 2), light);
  s.DrawLine(At(x + 1, y + 1), By(w - 2, 0), light);
  s.DrawLineTo(By(0, h), light);
  s.DrawLine(At(x, y + 1), By(0, h), dark);
  s.DrawLineTo(By(w - 1, 0), dark);
  s.DrawLine(At(x - 1, y), By(0, h + 2), dark);
  s.DrawLineTo(By(w + 1, 0), dark);
}

}  // namespace

void RaisedFrame(Screen& s, float x, float y, float w, float h) {
  BevelFrame(s, x, y, w, h, Colour::White, screen::Ink::Current());
}

void SunkenFrame(Screen& s, float x, float y, float w, float h) {
  BevelFrame(s, x, y, w, h, Colour::DarkGrey, Colour::White);
}

void PanelFrame(Screen& s, float x, float y, float w, float n) {
  // For n = 2 the height is 14 * 2 + 13 = 41.
  RaisedFrame(s, x, y, w, 14 * n + 13);
}

void WaitAnyKey(Screen& s) {
  for (;;) {
    const screen::Input input = s.PollInput(screen::kNoPollLimit);
    if (!input.key.IsNone() || input.pointer) return;
  }
}

void Beep(Screen& s) {
  s.PlayTone(500, 1);
}

void Polyline(Screen& s, screen::PointSpec start, std::span<const Step> steps, screen::Ink colour,
              float w, float h) {
  s.PlotPoint(start, colour);
  for (const Step& step : steps) s.DrawLineTo(By(step.dx * w, step.dy * h), colour);
}

void AccelerationGlyph(Screen& s, float x, float y, float sx, float sy) {
  // The cells around the glyph's middle, whose printed codes its strokes may touch.
  const auto row = static_cast<int>((y - 0.5f * sy) / screen::kCellHeight) + 1;
  const auto column = static_cast<int>(x / screen::kCellWidth) + 1;
  // The codes are taken before the first stroke, because drawing may turn them into blanks.
  int before[3][3];
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) before[dr + 1][dc + 1] = s.CharacterAt(row + dr, column + dc);
  }
  // The first seven strokes make the bowl and end at (x + 1.25 sx, y + sy). The stem then goes up
  // by 2 sy and down by 2.75 sy, and the last two strokes form the tail.
  Polyline(s, At(x + 1.25f * sx, y),
           {{-sx, -sy},
            {-0.75f * sx, 0},
            {-sx, sy},
            {0, sy},
            {sx, sy},
            {0.75f * sx, 0},
            {sx, -sy},
            {0, -2 * sy},
            {0, 2.75f * sy},
            {0.25f * sx, 0.25f * sy},
            {0.25f * sx, -0.25f * sy}});
  // A copy of the screen's text has the letter a in the cell of the glyph's middle, and the
  // characters its strokes only graze where they were.
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int code = before[dr + 1][dc + 1];
      // Only a cell that held a character and now reads as blank is marked again.
      if (code != ' ' && s.CharacterAt(row + dr, column + dc) == ' ')
        s.MarkReading(row + dr, column + dc, static_cast<char>(code));
    }
  }
  // This comes after the loop, which may have put the middle cell's old character back.
  s.MarkReading(row, column, 'a');
}

bool CountIdlePoll(KeyLoopState& keys, ScreenId resume, bool pointed) {
  // The caller must store the poll's key in lastKey before the call. One key or press starts the
  // count again from 0.
  if (!keys.lastKey.IsNone() || pointed) {
    keys.idleCount = 0;
    return false;
  }
  // After a reset, 49999 empty polls return false and the 50000th returns true.
  if (++keys.idleCount == kIdleLimit) {
    keys.resumeScreen = resume;
    return true;
  }
  return false;
}

bool IsNumberKey(screen::Key key) {
  if (!key.IsCharacter()) return false;
  const char c = key.Character();
  // TypedAsPoint returns '.' unchanged, so the point itself passes this test too; a minus sign
  // does not.
  return (c >= '0' && c <= '9') || TypedAsPoint(c) == '.';
}

void PrintUtf8(Screen& s, std::string_view utf8, LineEnd lineEnd) {
  s.PrintText(screen::ToCp866(utf8), lineEnd);
}

void PrintAt(Screen& s, int row, int column, std::string_view utf8, LineEnd lineEnd) {
  s.MoveTextCursor(row, column);
  PrintUtf8(s, utf8, lineEnd);
}

void Print(Screen& s, const texts::Text& t, LineEnd lineEnd,
           std::initializer_list<texts::Arg> args) {
  if (t.row > 0) s.MoveTextCursor(t.row, t.column);
  // Without arguments the text skips Fill altogether. Filling comes before LaidOut, so the layout
  // rule works on the final wording.
  const std::string filled = args.size() ? texts::Fill(t.text, args) : std::string(t.text);
  PrintUtf8(s, texts::LaidOut(t, filled), lineEnd);
}

}  // namespace shared
