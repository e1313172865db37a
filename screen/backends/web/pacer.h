// Paces the program's key polls and pauses by the clock. In a browser the program can only
// yield by sleeping on a timer, and a timer lasts at least a few milliseconds, so the program
// runs ahead and the pacer says when it has earned a sleep: an empty poll stands for about a
// millisecond, a pause iteration for 0.1 ms, as in the window.
#pragma once

namespace screen {

class Pacer {
 public:
  static constexpr double kPollMs = 1.0;
  static constexpr double kPauseIterationMs = 0.1;
  // How far the program runs ahead before it sleeps while waiting for a key (a key wakes it
  // at once), and before a pause sleeps.
  static constexpr double kPollBatchMs = 250.0;
  static constexpr double kPauseBatchMs = 10.0;
  // Time lost to slow drawing or a throttled timer is made up by at most this much.
  static constexpr double kMaxCatchUpMs = 100.0;

  // Each returns how long to sleep now, in ms (0: go on without sleeping). `now` gives the
  // time in ms; an empty poll reads it only when a sleep may be due, since a run of empty
  // polls takes far less time than it stands for.
  template <class Clock>
  double EmptyPoll(Clock&& now) {
    if (++unpaced_ < credit_) return 0;
    return PaceWaitingPolls(now());
  }
  double Pause(long iterations, double nowMs);
  // A sleep ended early at `nowMs` (a key arrived).
  void WokeEarly(double nowMs);

  double Ahead(double nowMs) const { return due_ - nowMs; }

 private:
  double PaceWaitingPolls(double nowMs);
  double Advance(double ms, double nowMs);

  bool started_ = false;
  double due_ = 0;    // the time that the program's polls and pauses so far stand for
  long unpaced_ = 0;  // empty polls not yet added to due_
  long credit_ = 0;   // empty polls that surely run before the next sleep is due
};

}  // namespace screen
