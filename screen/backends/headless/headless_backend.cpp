/*
 * Answers the program's polls for keys from a list of commands, so a run needs no window. PollKey
 * does the work: it carries out snapshots and reports as it reaches them and stops at the first
 * key or idle. When neither the list nor the feed has more, it ends the run by throwing.
 */
#include "screen/backends/headless/headless_backend.h"

namespace screen {

HeadlessBackend::HeadlessBackend(std::vector<ScriptCommand> script, ClockReading clock,
                                 FileSystem& files, std::ostream* events, SnapshotSink snapshots)
    : script_(std::move(script)),
      clock_(clock),
      files_(files),
      events_(events),
      snapshots_(std::move(snapshots)) {}

void HeadlessBackend::Append(const std::vector<ScriptCommand>& more) {
  script_.insert(script_.end(), more.begin(), more.end());
}

void HeadlessBackend::AppendKey(RawKey key) {
  ScriptCommand cmd;
  cmd.key = key;
  script_.push_back(cmd);
}

// Every poll is one poll of the script, whatever its limit.
bool HeadlessBackend::PollKey(const FrameView& frame, RawKey& key, long /*pollLimit*/) {
  ++polls_;
  // An idle begun by an earlier poll is used up before the script moves on.
  if (idleLeft_ > 0) {
    --idleLeft_;
    return false;
  }
  for (;;) {
    ScriptCommand fed;
    // The feed is asked only once the list is used up, so appended commands go before its next
    // one.
    if (next_ >= script_.size() && !(feed_ && feed_(fed))) break;
    const ScriptCommand& cmd = next_ < script_.size() ? script_[next_++] : fed;
    switch (cmd.kind) {
      case ScriptCommand::Kind::Snap:
        if (snapshots_) snapshots_(cmd.name, frame);
        break;
      case ScriptCommand::Kind::Report:
        if (reports_) reports_(cmd.name, LastReport());
        break;
      case ScriptCommand::Kind::Idle:
        if (cmd.count > 0) {
          // This poll counts as the first: `idle 3` leaves 2 here, so three polls in all return no
          // key.
          idleLeft_ = cmd.count - 1;
          return false;
        }
        break;
      case ScriptCommand::Kind::Key:
        key = cmd.key;
        return true;
    }
  }
  throw ProgramEnd{0, true};
}

void HeadlessBackend::Pause(long iterations, const FrameView&) {
  paused_ += iterations;
  ++pauseCalls_;
}

void HeadlessBackend::PlayTone(int freq_hz, float duration_ticks) {
  ++tones_;
  if (events_) *events_ << "tone " << freq_hz << " " << duration_ticks << "\n";
}

}  // namespace screen
