// The backend without a window: keys come from a script, pauses take no time, the clock
// stands still, tones and snapshots are reported to the caller.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "screen/backend.h"
#include "screen/backends/headless/script.h"

namespace screen {

class HeadlessBackend : public Backend {
 public:
  using SnapshotSink = std::function<void(const std::string& name, const FrameView& frame)>;

  // `files` must outlive the backend. Tones go to `events` as "tone FREQ TICKS" lines.
  HeadlessBackend(std::vector<ScriptCommand> script, ClockReading clock, FileSystem& files,
                  std::ostream* events, SnapshotSink snapshots);

  // Where the script's `report NAME` goes: the report's documents last offered (none before
  // the program offers any; before the first results only the page saying so).
  using ReportSink = std::function<void(const std::string& name, const Documents& documents)>;
  void SetReportSink(ReportSink sink) { reports_ = std::move(sink); }
  const Documents& LastReport() const { return report_; }

  // Where commands come from once the script given here has run out: `feed` fills the next
  // one, or returns false when there is none (the script has ended).
  using ScriptFeed = std::function<bool(ScriptCommand& command)>;
  void SetFeed(ScriptFeed feed) { feed_ = std::move(feed); }
  // Where `copy NAME` sends the frame (as the window's copy key would); without one it is
  // ignored.
  void SetCopySink(SnapshotSink copies) { copies_ = std::move(copies); }

  // Appends more commands to the script (tests feed keys this way).
  void Append(const std::vector<ScriptCommand>& more);
  void AppendKey(RawKey key);

  bool PollKey(const FrameView& frame, RawKey& key, long pollLimit) override;
  void Pause(long iterations, const FrameView& frame) override;
  void PlayTone(int freq_hz, float duration_ticks) override;
  ClockReading Now() override { return clock_; }
  FileSystem& Files() override { return files_; }
  void OfferReport(Documents documents) override { report_ = std::move(documents); }

  long PollCount() const { return polls_; }
  long PausedIterations() const { return paused_; }
  long PauseCalls() const { return pauseCalls_; }
  int ToneCount() const { return tones_; }
  void SetClock(const ClockReading& clock) { clock_ = clock; }

 private:
  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  ScriptFeed feed_;
  long idleLeft_ = 0;
  ClockReading clock_;
  FileSystem& files_;
  std::ostream* events_;
  SnapshotSink snapshots_;
  SnapshotSink copies_;
  ReportSink reports_;
  Documents report_;
  long polls_ = 0;
  long paused_ = 0;
  long pauseCalls_ = 0;
  int tones_ = 0;
};

}  // namespace screen
