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

// A table loop's idle polls as WebBackend::PollKey makes them: each passes the polls left to
// the saver's 50000 as its limit; a counted wait sleeps, then the polls it stood for but one
// return at once.
struct IdleLoop {
  Pacer pacer;
  double now = 1000;
  int sleeps = 0;
  bool untilKeySeen = false;
  // Runs empty polls until the idle count reaches `limit`; `keyAtMs` (if positive) is when a
  // key ends the first sleep. Returns the polls counted when the key came, or `limit`.
  long Run(long limit, double keyAtMs = -1) {
    long count = 0;
    long free = 0;
    while (count < limit) {
      now += 0.001;
      ++count;
      if (free > 0) {
        --free;
        continue;
      }
      const Pacer::Wait wait = pacer.EmptyPoll(limit - count + 1, [&] { return now; });
      if (!wait.counted) continue;
      ++sleeps;
      EXPECT_GT(wait.ms, 0);
      const double woke = keyAtMs > 0 ? now + keyAtMs : now + Slept(wait.ms);
      now = woke;
      const long polls = pacer.EndWait(wait, limit - count + 1, now);
      if (keyAtMs > 0) return count;  // the key resets the idle count
      free = polls - 1;
    }
    return count;
  }
};

TEST(Pacer, AnIdleCountIsWaitedInOneSleepOfItsLength) {
  IdleLoop loop;
  EXPECT_EQ(loop.Run(50000), 50000);
  EXPECT_EQ(loop.sleeps, 1);
  EXPECT_NEAR((loop.now - 1000) / 1000, 50.0, 0.1);
}

TEST(Pacer, AWaitStandsForItsLengthInPolls) {
  struct WaitCase {
    long limit;
    double aheadMs;  // how far the program had run ahead when it began to wait
    double wokeAfterMs;
    long polls;
  };
  const WaitCase cases[] = {
      {50000, 0, 50000.7, 50000},  // the timer, a little late: no more than the limit
      {50000, 0, 1200, 1200},      // a key after 1.2 s
      {50000, 0, 0.2, 1},          // a key at once: the poll itself
      {50000, 0, 90000, 50000},    // a throttled timer in a tab in the background
      {-1, 0, 7000, 7000},         // no limit: until the key
      {-1, 240, 1000, 760},        // the polls run ahead are not counted twice
      {Pacer::kOneWaitPolls, 0, 400, Pacer::kOneWaitPolls},
  };
  for (const WaitCase& c : cases) {
    Pacer pacer;
    double now = 100;
    // Polls with a small limit run the pacer ahead of the clock.
    for (int i = 0; i < c.aheadMs / Pacer::kPollMs; ++i) {
      ASSERT_EQ(pacer.EmptyPoll([&] { return now; }), 0.0);
    }
    const Pacer::Wait wait = pacer.EmptyPoll(c.limit, [&] { return now; });
    ASSERT_TRUE(wait.counted);
    EXPECT_NEAR(wait.beginMs, now + c.aheadMs, 1.5);
    if (c.limit < 0) {
      EXPECT_EQ(wait.ms, Pacer::kUntilKey);
    } else {
      EXPECT_NEAR(wait.ms, c.aheadMs + c.limit * Pacer::kPollMs, 1.5);
    }
    now += c.wokeAfterMs;
    EXPECT_NEAR(pacer.EndWait(wait, c.limit, now), c.polls, 1.0) << c.limit << " " << c.wokeAfterMs;
    // Nothing is owed after the wait: the next batch of polls begins now.
    EXPECT_LE(pacer.Ahead(now), 0.0);
  }
}

TEST(Pacer, SmallLimitsArePacedInBatchesAsBefore) {
  // The screen saver looks at the keys once per cycle of its stars with a limit of one poll.
  Pacer pacer;
  double now = 0;
  int sleeps = 0;
  for (int i = 0; i < 5000; ++i) {
    now += 0.001;
    const Pacer::Wait wait = pacer.EmptyPoll(1, [&] { return now; });
    EXPECT_FALSE(wait.counted);
    if (wait.ms > 0) {
      EXPECT_GE(wait.ms, Pacer::kPollBatchMs);
      now += Slept(wait.ms);
      ++sleeps;
    }
  }
  // The last batch may not have been slept yet.
  EXPECT_NEAR(now / 1000, 5.0, (Pacer::kPollBatchMs + 10) / 1000);
  EXPECT_LE(sleeps, 5000 / Pacer::kPollBatchMs + 1);
}

TEST(Pacer, AKeyEndsTheCountedWait) {
  IdleLoop loop;
  EXPECT_EQ(loop.Run(50000, 3000), 1);
  EXPECT_EQ(loop.sleeps, 1);
  // The idle count starts again: the next wait is a whole one.
  EXPECT_EQ(loop.Run(50000), 50000);
  EXPECT_EQ(loop.sleeps, 2);
}

}  // namespace
}  // namespace screen
