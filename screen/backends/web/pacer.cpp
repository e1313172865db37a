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

double Pacer::Pause(long iterations, double nowMs) {
  if (iterations <= 0) return 0;
  const double ahead = Advance(static_cast<double>(iterations) * kPauseIterationMs, nowMs);
  return ahead >= kPauseBatchMs ? ahead : 0;
}

void Pacer::WokeEarly(double nowMs) {
  due_ = std::min(due_, nowMs);
}

}  // namespace screen
