#include "screen/backends/web/pacer.h"

#include <algorithm>

namespace screen {

double Pacer::Advance(double ms, double nowMs) {
  if (!started_) {
    due_ = nowMs;
    started_ = true;
  }
  due_ = std::max(due_, nowMs - kMaxCatchUpMs) + ms;
  return due_ - nowMs;
}

double Pacer::EmptyPoll(double nowMs) {
  const double ahead = Advance(kPollMs, nowMs);
  return ahead >= kPollBatchMs ? ahead : 0;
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
