// Routines several screens share: the bevelled frames, the key wait, the beep, the italic a,
// the idle rule and printing of the program's UTF-8 source texts.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "screen/screen.h"
#include "shared/key_loop.h"
#include "shared/lab_session.h"
#include "texts/catalogue.h"

namespace shared {

using screen::LineEnd;
using screen::Screen;

// Light top and right edges (white), dark left and bottom edges (the current foreground);
// occupies x - 1 .. x + w and y .. y + h + 2, leaving the inside untouched.
void RaisedFrame(Screen& s, float x, float y, float w, float h);
// The same pixels sunk in: dark grey top and right edges, white left and bottom edges.
void SunkenFrame(Screen& s, float x, float y, float w, float h);
// RaisedFrame(x, y, w, 14 n + 13): a panel around n text rows.
void PanelFrame(Screen& s, float x, float y, float w, float n);
// The panels the screens share: the status panel around text rows 22 and 23, the title
// panel around row 3, and the whole-page panel of the help pages and the saver.
inline void StatusPanel(Screen& s) {
  PanelFrame(s, 20, 286, 600, 2);
}
inline void TitlePanel(Screen& s) {
  PanelFrame(s, 200, 20, 240, 1);
}
inline void PagePanel(Screen& s) {
  PanelFrame(s, 20, 20, 600, 21);
}
// Polls until a key or a pointer press arrives and consumes it; lastKey is not changed, no idle
// counting.
void WaitAnyKey(Screen& s);
// One relative stroke of a polyline.
struct Step {
  float dx;
  float dy;
};
// A point at `start`, then a chain of relative strokes, each (dx w, dy h), all in `colour`.
void Polyline(Screen& s, screen::PointSpec start, std::span<const Step> steps,
              screen::Ink colour = screen::Ink::Current(), float w = 1, float h = 1);
inline void Polyline(Screen& s, screen::PointSpec start, std::initializer_list<Step> steps,
                     screen::Ink colour = screen::Ink::Current(), float w = 1, float h = 1) {
  Polyline(s, start, std::span<const Step>(steps.begin(), steps.size()), colour, w, h);
}
// 500 Hz for one clock tick.
void Beep(Screen& s);
// The italic letter a in the current foreground, first point (x + 1.25 sx, y); a copy of the
// screen's text reads it as the letter a.
void AccelerationGlyph(Screen& s, float x, float y, float sx, float sy);

// The idle threshold of the three editors.
constexpr int kIdleLimit = 50000;
// Applies the idle rule to keys.lastKey: true when the editor must change to the saver
// (keys.resumeScreen is then set to `resume`, the entry that takes the pupil back to it). A poll
// that found a pointer press (`pointed`) is no idle poll either.
bool CountIdlePoll(KeyLoopState& keys, ScreenId resume, bool pointed = false);
// The empty polls an editor may still see before the saver starts: one wait may stand for all.
inline long IdlePollsLeft(const KeyLoopState& keys) {
  return keys.idleCount < kIdleLimit ? kIdleLimit - keys.idleCount : 1;
}

// Prints a UTF-8 text of the program's source in code page 866.
void PrintUtf8(Screen& s, std::string_view utf8, LineEnd lineEnd);
// Moves the cursor to (row, column) and prints there.
void PrintAt(Screen& s, int row, int column, std::string_view utf8, LineEnd lineEnd);
// The catalogue of the language chosen for this run.
inline const texts::Catalogue& Texts() {
  return texts::Current();
}
// Prints a catalogue text at its place (row 0: at the cursor), its {name} placeholders filled,
// laid out by its rule.
void Print(Screen& s, const texts::Text& t, LineEnd lineEnd,
           std::initializer_list<texts::Arg> args = {});
// The same for a text of this run's catalogue, at the place the layout gives it.
template <texts::TextId Id>
void Print(Screen& s, const texts::Words<Id>& words, LineEnd lineEnd,
           std::initializer_list<texts::Arg> args = {}) {
  Print(s, texts::At(Texts(), words), lineEnd, args);
}
// Each line of a text at its place; an empty line prints nothing and leaves the cursor.
template <texts::TextId Id>
void Print(Screen& s, const texts::Lines<Id>& lines, LineEnd lineEnd) {
  for (const texts::Text& line : texts::At(Texts(), lines)) {
    if (!line.text.empty()) Print(s, line, lineEnd);
  }
}

// The two table editors: the keys that type into a cell (digits, the point, and the keys that
// carry the point or its neighbours on either layout, typed as a point: "," "<" ">" on the
// Latin one, б ю Б Ю in code page 866 on the Russian one).
bool IsNumberKey(screen::Key key);
inline char TypedAsPoint(char c) {
  switch (static_cast<unsigned char>(c)) {
    case ',':
    case '<':
    case '>':
    case 0xA1:  // б
    case 0xEE:  // ю
    case 0x81:  // Б
    case 0x9E:  // Ю
      return '.';
    default:
      return c;
  }
}

}  // namespace shared
