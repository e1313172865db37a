// Paces the program's key polls and pauses by the clock. In a browser the program can only
// yield by sleeping, and a timer lasts at least a few milliseconds, so the program runs ahead
// and the pacer says when it has earned a sleep: an empty poll stands for about a millisecond,
// a pause iteration for 0.1 ms, as in the window. A poll that may stand for many empty polls
// (a wait for a key, or a loop that counts its idle polls) waits once instead, and the wait's
// length says how many polls it stood for.
#pragma once

namespace screen {

class Pacer {
 public:
  static constexpr double kPollMs = 1.0;
  static constexpr double kPauseIterationMs = 0.1;
  // How far the program runs ahead before it sleeps while polling with a small limit (a key
  // wakes it at once), and before a pause sleeps.
  static constexpr double kPollBatchMs = 250.0;
  static constexpr double kPauseBatchMs = 10.0;
  // Time lost to slow drawing or a throttled timer is made up by at most this much.
  static constexpr double kMaxCatchUpMs = 100.0;
  // A poll whose limit is at least this many polls, or that has none, waits in one sleep.
  static constexpr long kOneWaitPolls = static_cast<long>(kPollBatchMs / kPollMs);
  // Wait::ms of a wait that only a key (or another event of the page) ends.
  static constexpr double kUntilKey = -1;

  // What an empty poll does now.
  struct Wait {
    double ms = 0;  // 0: go on without sleeping; kUntilKey: sleep with no timer
    // The wait stands for as many polls as it lasts: EndWait says how many, when it ends.
    bool counted = false;
    double beginMs = 0;  // where its polls begin (later than now while the program is ahead)
  };

  // An empty poll whose caller lets one wait stand for up to `pollLimit` empty polls in a row
  // (negative: any number). `now` gives the time in ms; a poll with a small limit reads it
  // only when a sleep may be due, since a run of empty polls takes far less time than it
  // stands for.
  template <class Clock>
  Wait EmptyPoll(long pollLimit, Clock&& now) {
    if (pollLimit >= 0 && pollLimit < kOneWaitPolls) return Wait{EmptyPoll(now), false, 0};
    return BeginWait(pollLimit, now());
  }
  // The same with a small limit: how long to sleep now, in ms (0: go on without sleeping).
  template <class Clock>
  double EmptyPoll(Clock&& now) {
    if (++unpaced_ < credit_) return 0;
    return PaceWaitingPolls(now());
  }
  // A counted wait ended at `nowMs`, by its timer or early: the empty polls it stood for, the
  // poll that waited among them: its length in polls, at least one, at most `pollLimit` when
  // that is not negative.
  long EndWait(const Wait& wait, long pollLimit, double nowMs);

  double Pause(long iterations, double nowMs);
  // A batch's sleep ended early at `nowMs` (a key arrived).
  void WokeEarly(double nowMs);

  double Ahead(double nowMs) const { return due_ - nowMs; }

 private:
  double PaceWaitingPolls(double nowMs);
  Wait BeginWait(long pollLimit, double nowMs);
  double Advance(double ms, double nowMs);

  bool started_ = false;
  double due_ = 0;    // the time that the program's polls and pauses so far stand for
  long unpaced_ = 0;  // empty polls not yet added to due_
  long credit_ = 0;   // empty polls that surely run before the next sleep is due
};

}  // namespace screen
