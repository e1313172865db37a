#include "screen/backends/web/pacer.h"

#include <gtest/gtest.h>

namespace screen {
namespace {

// A browser timer: fires no sooner than asked and no sooner than 4 ms, a little late.
double Slept(double asked) {
  return (asked < 4 ? 4 : asked) + 0.7;
}

TEST(Pacer, FiftyThousandEmptyPollsStandForAboutFiftySeconds) {
  Pacer pacer;
  double now = 1000;
  int sleeps = 0;
  for (int i = 0; i < 50000; ++i) {
    now += 0.001;  // the poll itself
    const double sleep = pacer.EmptyPoll([&] { return now; });
    if (sleep > 0) {
      now += Slept(sleep);
      ++sleeps;
    }
  }
  const double seconds = (now - 1000) / 1000;
  EXPECT_GT(seconds, 49.0);
  EXPECT_LT(seconds, 51.5);
  // Few timer wakeups a second keep a waiting page idle.
  EXPECT_LE(sleeps / seconds, 10.0);
  EXPECT_GE(sleeps / seconds, 1.0);
}

TEST(Pacer, WaitingPollsSleepOneBatchAtATime) {
  Pacer pacer;
  double now = 0;
  int sleeps = 0;
  for (int i = 0; i < 5000; ++i) {
    now += 0.001;
    const double sleep = pacer.EmptyPoll([&] { return now; });
    if (sleep > 0) {
      EXPECT_GE(sleep, Pacer::kPollBatchMs);
      EXPECT_LT(sleep, Pacer::kPollBatchMs + 2 * Pacer::kPollMs);
      now += Slept(sleep);
      ++sleeps;
    }
  }
  EXPECT_GT(sleeps, 0);
}

TEST(Pacer, ReadsTheClockOnlyNowAndThen) {
  Pacer pacer;
  double now = 0;
  int reads = 0;
  for (int i = 0; i < 10000; ++i) {
    const double sleep = pacer.EmptyPoll([&] {
      ++reads;
      return now;
    });
    if (sleep > 0) now += Slept(sleep);
  }
  EXPECT_LE(reads, 10000 / Pacer::kPollBatchMs * 3);
}

TEST(Pacer, APollThatTakesLongDelaysTheSleep) {
  // Polls between slow drawing: the program sleeps only when it is ahead of the clock.
  Pacer pacer;
  double now = 0;
  for (int i = 0; i < 1000; ++i) {
    now += 2;  // each pass draws for 2 ms
    EXPECT_EQ(pacer.EmptyPoll([&] { return now; }), 0.0) << i;
  }
}

TEST(Pacer, PausesSleepTheirNominalLength) {
  struct PauseCase {
    long iterations;
    int calls;
    double expectedMs;  // iterations x 0.1 ms in all
  };
  const PauseCase cases[] = {
      {500, 20, 1000},  // the screen saver's stars: visible jumps
      {3, 300, 90},     // tiny pauses are gathered into batches
      {10, 1, 0},       // one pause below a batch does not sleep on its own
      {0, 100, 0},     {-5, 100, 0},
  };
  for (const PauseCase& c : cases) {
    Pacer pacer;
    double now = 500;
    double slept = 0;
    int sleeps = 0;
    for (int i = 0; i < c.calls; ++i) {
      const double sleep = pacer.Pause(c.iterations, now);
      if (sleep > 0) {
        now += sleep;
        slept += sleep;
        ++sleeps;
      }
    }
    EXPECT_NEAR(slept, c.expectedMs, Pacer::kPauseBatchMs) << c.iterations << " x " << c.calls;
    if (c.iterations > 0 && c.iterations < 100) {
      EXPECT_LE(sleeps, c.calls * c.iterations * 0.1 / Pacer::kPauseBatchMs + 1);
    }
  }
}

TEST(Pacer, TheAnimationsShrinkingPausesTakeTheirSum) {
  // Pauses of 500, 493, ... iterations: 18,108 iterations, about 1.8 s in all.
  Pacer pacer;
  double now = 0;
  for (long length = 500; length >= 1; length -= 7) {
    now += 0.2;  // drawing one step
    const double sleep = pacer.Pause(length, now);
    if (sleep > 0) now += Slept(sleep);
  }
  EXPECT_NEAR(now / 1000, 1.81, 0.06);
}

TEST(Pacer, MakesUpLostTimeOnlyInPart) {
  // After the page was held up for five seconds the program does not rush through thousands
  // of polls: at most the catch-up allowance runs without a sleep.
  Pacer pacer;
  double now = 0;
  for (int i = 0; i < 200; ++i) {
    const double sleep = pacer.EmptyPoll([&] { return now; });
    if (sleep > 0) now += sleep;
  }
  now += 5000;
  int free = 0;
  while (pacer.EmptyPoll([&] { return now; }) == 0) ++free;
  EXPECT_LE(free, Pacer::kMaxCatchUpMs + Pacer::kPollBatchMs);
}

TEST(Pacer, AnEarlyWakeLeavesNoDebt) {
  Pacer pacer;
  double now = 0;
  double sleep = 0;
  while ((sleep = pacer.EmptyPoll([&] { return now; })) == 0) {
  }
  // A key ends the sleep after 2 ms; the program reads it, then polls in vain again.
  now += 2;
  pacer.WokeEarly(now);
  EXPECT_LE(pacer.Ahead(now), 0.0);
  EXPECT_EQ(pacer.EmptyPoll([&] { return now; }), 0.0);
}

}  // namespace
}  // namespace screen
