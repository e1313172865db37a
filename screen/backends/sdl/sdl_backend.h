// The program in a window: SDL2 presents the framebuffer at 4:3 with crisp pixels, delivers
// keys, plays the beep and paces the empty polls and pauses so that a waiting program rests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/backend.h"

namespace screen {

class SdlBackend : public Backend {
 public:
  // Opens the window (and audio, if there is a device). Null, with a message on standard
  // error, when no window can be opened. `files` must outlive the backend.
  static std::unique_ptr<SdlBackend> Create(FileSystem& files);
  ~SdlBackend() override;

  bool PollKey(const FrameView& frame, RawKey& key) override;
  void Pause(long iterations, const FrameView& frame) override;
  void PlayTone(int freq_hz, float duration_ticks) override;
  ClockReading Now() override;
  FileSystem& Files() override;

  // Presents the frame now if it changed since the last presentation (tests use this).
  void PresentNow(const FrameView& frame);

  struct Impl;

 private:
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace screen
