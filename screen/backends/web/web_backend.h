// The backend of the program in a web page (Emscripten): the picture goes into the page's
// canvas (id "screen"), scaled to its device pixels, keys come from the page's keyboard events and
// pointer presses from the canvas's pointer events, tones from Web Audio, and the data file lives
// in the browser's localStorage. The blocking key loops and pauses yield to the browser by sleeping
// (ASYNCIFY), paced by the clock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/area_scaling.h"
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
  // The class's settings file that a class copy of the page carries (the page's
  // inclineLabClassFile), read-only under kClassFileName; nullptr in a page without one.
  FileSystem* ClassFiles() { return classFiles_.get(); }
  static constexpr const char* kClassFileName = "ZAVELIN.DAT";
  // The report's page becomes the page's print form; its CSV the page's download.
  void OfferReport(Documents documents) override;

  // The program has ended with `status`: shows the last picture and gives the keys back to
  // the browser.
  void Finish(const FrameView& frame, int status);

  // A key press from the page, or a pointer press on its canvas, in arrival order.
  void KeyPressed(RawKey key);

  // The page's own keys (PageShortcut): the shown screen's text to the clipboard, its picture
  // as a PNG download.
  void CopyText();
  void SavePicture();

  // A report's table the page was asked to open (its file chooser, or a file dropped on it),
  // kept in the page's session storage over the reload that starts the program with it: its
  // name and at most kMaxDataFileBytes + 1 of its bytes. Taken once.
  struct TableToOpen {
    std::string name;
    std::string bytes;
  };
  std::optional<TableToOpen> TakeTableToOpen();
  // A message for the pupil in the browser's own message window (UTF-8).
  void ShowMessage(const std::string& text);
  // Asked when the page is about to be left: true when leaving would lose typed work (the
  // browser then asks first).
  void SetLeaveCheck(std::function<bool()> check) { leaveCheck_ = std::move(check); }
  bool LeavingLosesWork() const { return leaveCheck_ && leaveCheck_(); }
  // Called when the pupil prints the report or downloads its CSV.
  void OnReportMade(std::function<void()> made) { reportMade_ = std::move(made); }
  void ReportMade() const {
    if (reportMade_) reportMade_();
  }
  // The canvas changed its size in device pixels: the picture presented last, drawn again.
  void Redraw();

  // Keys typed ahead beyond this many are dropped.
  static constexpr std::size_t kMaxTypedAhead = 1024;

 private:
  void Present(const FrameView& frame);
  void Draw(const std::uint8_t* pixels, int background);
  // Sleeps `ms` (Pacer::kUntilKey: until a key); a sleep that stands for empty polls counts
  // them for the page from `pollsFromMs` on, at most `mostPolls` (negative: any number).
  void Sleep(double ms, bool wakeOnKey, double pollsFromMs = -1, long mostPolls = 0);
  void StopTakingKeys();
  // The report last offered into the page: its HTML and its CSV (none before the results).
  void ShowReport();

  std::deque<RawKey> keys_;
  Pacer pacer_;
  std::uint64_t emptyPolls_ = 0;
  long freePolls_ = 0;    // empty polls a wait stood for, returned at once
  bool started_ = false;  // the first picture has been shown and the start finished
  // The report last offered, made into its page and CSV once the start has finished (the empty
  // report offered at the start is not made before the first picture).
  Documents offered_;
  bool takingKeys_ = false;
  // The canvas's device pixels: an array, not a vector, so that a new size is one fill of zeros
  // (a vector's elements are made one by one, which the browser's first compilation runs slowly).
  std::unique_ptr<std::uint32_t[]> rgba_;
  AxisWeights columns_, rows_;
  bool blend_ = true;
  std::vector<std::uint32_t> rowBuffer_;
  std::vector<int> rects_;
  int drawnBackground_ = 0;
  std::vector<std::uint8_t> presented_;  // the attributes presented last
  std::vector<PixelRect> areas_;
  std::optional<FrameView> shown_;  // the frame presented last
  std::uint64_t shownGeneration_ = 0;
  int shownBackground_ = -1;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<StorageFileSystem> files_;
  std::function<bool()> leaveCheck_;
  std::function<void()> reportMade_;
  MapStore classStore_;
  std::unique_ptr<StorageFileSystem> classFiles_;
};

}  // namespace screen
