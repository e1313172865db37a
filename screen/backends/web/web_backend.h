// The backend of the program in a web page (Emscripten): the picture goes into the page's
// 640 x 350 canvas (id "screen"), keys come from the page's keyboard events and pointer presses
// from the canvas's pointer events, tones from Web
// Audio, and the data file lives in the browser's localStorage. The blocking key loops and
// pauses yield to the browser by sleeping (ASYNCIFY), paced by the clock.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/backends/web/pacer.h"
#include "screen/backends/web/storage_file_system.h"
#include "screen/changed_areas.h"

namespace screen {

// The language the page asks for: ?lang= in its address, or else the browser's first language.
std::string BrowserLanguage();

class WebBackend : public Backend {
 public:
  // Starts taking the page's keys.
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool PollKey(const FrameView& frame, RawKey& key, long pollLimit) override;
  void Pause(long iterations, const FrameView& frame) override;
  void PlayTone(int freq_hz, float duration_ticks) override;
  ClockReading Now() override;
  FileSystem& Files() override { return *files_; }
  // The report becomes the page's print form; its CSV the page's download.
  void OfferReport(const report::LabReport& r) override;

  // The program has ended with `status`: shows the last picture and gives the keys back to
  // the browser.
  void Finish(const FrameView& frame, int status);

  // A key press from the page, or a pointer press on its canvas, in arrival order.
  void KeyPressed(RawKey key);

  // The page's own keys (PageShortcut): the shown screen's text to the clipboard, its picture
  // as a PNG download.
  void CopyText();
  void SavePicture();

  // Keys typed ahead beyond this many are dropped.
  static constexpr std::size_t kMaxTypedAhead = 1024;

 private:
  void Present(const FrameView& frame);
  // Sleeps `ms` (Pacer::kUntilKey: until a key); a sleep that stands for empty polls counts
  // them for the page from `pollsFromMs` on, at most `mostPolls` (negative: any number).
  void Sleep(double ms, bool wakeOnKey, double pollsFromMs = -1, long mostPolls = 0);
  void StopTakingKeys();

  std::deque<RawKey> keys_;
  Pacer pacer_;
  std::uint64_t emptyPolls_ = 0;
  long freePolls_ = 0;    // empty polls a wait stood for, returned at once
  bool started_ = false;  // the first picture has been shown and the start finished
  bool takingKeys_ = false;
  std::vector<std::uint32_t> rgba_;
  std::vector<std::uint8_t> presented_;  // the attributes presented last
  std::vector<PixelRect> areas_;
  std::optional<FrameView> shown_;  // the frame presented last
  std::uint64_t shownGeneration_ = 0;
  int shownBackground_ = -1;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<StorageFileSystem> files_;
};

}  // namespace screen
