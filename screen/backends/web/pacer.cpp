#include "screen/backends/web/pacer.h"

#include <algorithm>
#include <cmath>

namespace screen {

double Pacer::Advance(double ms, double nowMs) {
  if (!started_) {
    due_ = nowMs;
    started_ = true;
  }
  due_ = std::max(due_, nowMs - kMaxCatchUpMs) + ms + static_cast<double>(unpaced_) * kPollMs;
  unpaced_ = 0;
  credit_ = 0;
  return due_ - nowMs;
}

double Pacer::PaceWaitingPolls(double nowMs) {
  const double ahead = Advance(0, nowMs);
  if (ahead >= kPollBatchMs) return ahead;
  // Time only runs on while these polls run, so this many more cannot reach a batch.
  credit_ = static_cast<long>(std::floor((kPollBatchMs - ahead) / kPollMs));
  return 0;
}

// The wait's polls begin once the time the program ran ahead has passed.
Pacer::Wait Pacer::BeginWait(long pollLimit, double nowMs) {
  const double begin = nowMs + std::max(Advance(0, nowMs), 0.0);
  const double ms =
      pollLimit < 0 ? kUntilKey : begin + static_cast<double>(pollLimit) * kPollMs - nowMs;
  return Wait{ms, true, begin};
}

long Pacer::EndWait(const Wait& wait, long pollLimit, double nowMs) {
  const long polls = std::max(std::lround((nowMs - wait.beginMs) / kPollMs), 1L);
  // The polls after it are returned at once, or a key ended it: the program is due now.
  due_ = nowMs;
  return pollLimit < 0 ? polls : std::min(polls, std::max(pollLimit, 1L));
}

double Pacer::Pause(long iterations, double nowMs) {
  if (iterations <= 0) return 0;
  const double ahead = Advance(static_cast<double>(iterations) * kPauseIterationMs, nowMs);
  return ahead >= kPauseBatchMs ? ahead : 0;
}

void Pacer::WokeEarly(double nowMs) {
  due_ = std::min(due_, nowMs);
}

}  // namespace screen
