// The stopwatch's seven-segment digits and the ball rolling down the chute of page 3.
#pragma once

#include "screen/screen.h"

namespace description {

// Draws a backward-leaning seven-segment digit (0-9) with its origin at (x, y) in the current
// foreground; it covers x .. x + 12, y .. y + 6.
void StopwatchDigit(screen::Screen& s, int digit, float x, float y);

// Rolls the ball from the upper sensor to the lower one while the display counts 00 00 to
// 00 84, pausing less after every step. Runs right after ApparatusPicture; reads no keys and
// ends with the foreground at 8, the ball at the lower sensor.
void BallAnimation(screen::Screen& s);

}  // namespace description
