// The program in a window: SDL2 presents the framebuffer at 4:3 with crisp pixels, delivers
// keys, plays the beep and paces the empty polls and pauses so that a waiting program rests.
// A left click or a touch on the picture reaches the program as a pointer press on the picture
// pixel under it. Its own keys, never seen by the program: F11 and Alt+Enter (full screen), Ctrl+C
// and Ctrl+Insert (the screen's text to the clipboard), PrintScreen (a picture of the screen),
// Ctrl+P (the lab report as PDF and CSV).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/backend.h"

namespace screen {

struct WindowOptions {
  bool fullScreen = false;
  // Where PrintScreen saves pictures of the screen: the settings folder, or under --desktop the
  // user's pictures folder.
  std::string pictureFolder = ".";
  // Where lab reports go: the settings folder, or under --desktop the user's documents folder.
  std::string reportFolder = ".";
  // --pixel-perfect: the picture at the largest whole multiple of 640 x 480 that fits, in sharp
  // blocks of exact colours, with wider black bars (else it fills the window, area-weighted).
  bool pixelPerfect = false;
};

// What closing the window would lose: nothing; values a report could still be saved of (the
// results of them are worked out); values without results yet.
enum class UnsavedWork { Nothing, Reportable, NotReportable };

class SdlBackend : public Backend {
 public:
  // Opens the window (sound starts with the first tone, if there is a device). Null, with a message
  // on standard error, when no window can be opened: SDL's offscreen and dummy video drivers count
  // only when SDL_VIDEODRIVER asks for them. `files` must outlive the backend.
  static std::unique_ptr<SdlBackend> Create(FileSystem& files, const WindowOptions& options = {});
  ~SdlBackend() override;

  bool PollKey(const FrameView& frame, RawKey& key, long pollLimit) override;
  void Pause(long iterations, const FrameView& frame) override;
  void PlayTone(int freq_hz, float duration_ticks) override;
  ClockReading Now() override;
  FileSystem& Files() override;
  void OfferReport(Documents documents) override;
  void ResultsShown(bool shown) override;

  // A message window over the program's window with `text` (UTF-8), waiting for the pupil to
  // close it; nothing under SDL's offscreen and dummy drivers, where no one could see it.
  void ShowErrorBox(const std::string& title, const std::string& text);

  // Asked when the window manager closes the window (its close button, Alt+F4): with work that
  // no saved report holds, a message window asks whether to save the report and close, close
  // without it, or go back to the program. Without a check the window closes at once.
  void SetCloseCheck(std::function<UnsavedWork()> check);
  // Called after each report the window saves (Ctrl+P, or the close question's answer).
  void OnReportSaved(std::function<void()> saved);

  struct Impl;

 private:
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace screen
