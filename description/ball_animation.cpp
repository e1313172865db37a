#include "description/ball_animation.h"

#include <array>

#include "shared/routines.h"

namespace description {

using screen::At;
using screen::By;
using screen::Image;
using screen::PasteMode;
using screen::Screen;

namespace {

// Segment width, segment height and slant of the digits.
constexpr float kW = 4, kH = 3, kS = 2;

enum Segment : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
constexpr std::array<unsigned, 10> kDigitSegments = {
    A | B | C | D | E | F, B | C,         A | B | G | E | D,
    A | B | G | C | D,     F | G | B | C, A | F | G | C | D,
    A | F | E | D | C | G, A | B | C,     A | B | C | D | E | F | G,
    A | B | C | D | F | G};

// The four places of the display: two pairs, 00 00.
constexpr float kDigitY = 238;
constexpr std::array<float, 4> kPlaceX = {375, 375 + 1.75f * kW, 375 + 4.5f * kW, 375 + 6.25f * kW};
constexpr float kTensX = kPlaceX[2];
constexpr float kUnitsX = kPlaceX[3];

constexpr int kDigitColour = 11;
constexpr int kPanelColour = 7;

// Digit 8 in the panel's colour covers every segment of a place.
void EraseDigit(Screen& s, float x) {
  s.SetForeground(kPanelColour);
  StopwatchDigit(s, 8, x, kDigitY);
}

void ShowDigit(Screen& s, int digit, float x) {
  EraseDigit(s, x);
  s.SetColors(kDigitColour, 7);
  StopwatchDigit(s, digit, x, kDigitY);
}

void DrawChuteLine(Screen& s) {
  s.DrawLine(At(569, 145.5f), By(-506, 99), 8);
}

}  // namespace

void StopwatchDigit(Screen& s, int digit, float x, float y) {
  if (digit < 0 || digit > 9) return;
  const unsigned segments = kDigitSegments[digit];
  auto stroke = [&](unsigned segment, float x0, float y0, float x1, float y1) {
    if (segments & segment) s.DrawLine(At(x + x0, y + y0), At(x + x1, y + y1));
  };
  stroke(A, kW, 0, 2 * kW, 0);
  stroke(B, 2 * kW, 0, 2 * kW + kS, kH);
  stroke(C, 2 * kW + kS, kH, 2 * kW + 2 * kS, 2 * kH);
  stroke(D, kW + 2 * kS, 2 * kH, 2 * kW + 2 * kS, 2 * kH);
  stroke(E, kW + kS, kH, kW + 2 * kS, 2 * kH);
  stroke(F, kW, 0, kW + kS, kH);
  stroke(G, kW + kS, kH, 2 * kW + kS, kH);
}

void BallAnimation(Screen& s) {
  // The ball at the upper sensor, captured with its surroundings.
  s.SetForeground(8);
  shared::Polyline(s, At(465, 166), {{2, -2}, {4, 0}});
  s.FloodFill(At(468, 165), 8, 8);
  const Image ballSprite = s.CaptureRect(At(465, 164), At(474, 166));
  s.SetColors(kDigitColour, 7);
  for (float x : kPlaceX) StopwatchDigit(s, 0, x, kDigitY);

  float ballX = 465, ballY = 166;
  int unitsCount = -1;
  int tensCount = 0;
  long delayLength = 500;
  for (;;) {
    ++unitsCount;
    ShowDigit(s, unitsCount % 10, kUnitsX);
    if (unitsCount == 10) {
      unitsCount = 0;
      ++tensCount;
      ShowDigit(s, tensCount, kTensX);
      s.Pause(10);
    }
    // The shrinking pause makes the ball speed up. Once it has run out the frame is still
    // shown, so that every step reaches the screen.
    s.Pause(delayLength >= 1 ? delayLength : 0);
    delayLength -= 7;

    const float oldX = ballX, oldY = ballY;
    ballX -= 2.76f;
    ballY += 0.54f;
    if (ballX < 232) break;
    s.PasteRect(At(oldX, oldY - 2), ballSprite, PasteMode::Xor);
    s.PasteRect(At(ballX, ballY - 2), ballSprite, PasteMode::Copy);
    // The Xor also took away the piece of the chute line inside the old rectangle.
    DrawChuteLine(s);
  }
  s.SetForeground(8);
}

}  // namespace description
