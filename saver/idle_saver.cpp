#include "saver/idle_saver.h"

#include <array>

#include "shared/routines.h"

namespace saver {

using screen::Colour;

using screen::At;
using screen::By;
using screen::LineEnd;
using screen::LineShape;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

namespace {

constexpr int kStars = 20;
constexpr long kStarPause = 500;

struct Stars {
  std::array<float, kStars> x{};
  std::array<float, kStars> y{};
  std::array<float, kStars> size{};
};

// A new place and size for star i, corner within (30, 24) .. (610, 324).
void RandomStar(Screen& s, Stars& stars, int i) {
  stars.x[i] = s.Random().Next() * 580 + 30;
  stars.y[i] = s.Random().Next() * 300 + 24;
  stars.size[i] = s.Random().Next() * 3;
}

void DrawStar(Screen& s, const Stars& stars, int i, screen::Ink colour) {
  s.DrawLine(At(stars.x[i], stars.y[i]), By(stars.size[i], stars.size[i]), colour,
             LineShape::FilledBox);
}

// The prompt, the date as month/day/year and the time, in dark grey.
void PrintTexts(Screen& s) {
  s.SetForeground(Colour::DarkGrey);
  shared::Print(s, shared::Texts().saver.prompt, LineEnd::No);
  s.MoveTextCursor(3, 4);
  s.PrintText(s.DateText(), LineEnd::Yes);
  s.MoveTextCursor(3, 6);
  s.PrintText("/", LineEnd::Yes);
  s.MoveTextCursor(3, 9);
  s.PrintText("/", LineEnd::Yes);
  s.MoveTextCursor(3, 70);
  s.PrintText(s.TimeText(), LineEnd::Yes);
  s.SetForeground(Colour::White);
}

}  // namespace

ScreenId IdleSaver(Screen& s, LabSession& session) {
  s.ClearScreen();
  shared::PagePanel(s);
  s.Random().Seed(s.ClockSeconds());
  s.SetForeground(Colour::White);
  Stars stars;
  for (int i = 0; i < kStars; ++i) {
    RandomStar(s, stars, i);
    DrawStar(s, stars, i, screen::Ink::Current());
  }
  // One cycle moves every star in turn, then shows the texts and looks at the keyboard.
  for (;;) {
    for (int i = 0; i < kStars; ++i) {
      DrawStar(s, stars, i, Colour::Black);
      RandomStar(s, stars, i);
      DrawStar(s, stars, i, screen::Ink::Current());
      s.Pause(kStarPause);
    }
    PrintTexts(s);
    const screen::Input input = s.PollInput();
    if (!input.key.IsNone() || input.pointer) break;  // any key or press; it does nothing else
  }
  shared::Beep(s);
  session.keys.idleCount = 0;
  s.SetForeground(Colour::DarkGrey);
  s.ClearScreen();
  return session.keys.resumeScreen;
}

}  // namespace saver
