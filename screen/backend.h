// What a backend provides behind the Screen facade: keys, presenting pixels, sound, time and
// the file system. Screens never see this header's implementations; only main programs pick one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/document.h"
#include "screen/key.h"

namespace screen {

constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;

// One press as a backend reports it: a key (a character code, or code 0 with a scan code), or,
// with `pointer` set, a press of the pointer (a mouse click or a tap) on picture pixel (x, y),
// 0-639 and 0-349. Backends know nothing of what is drawn where; the screens map a press to
// their own keys and moves.
struct RawKey {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  bool pointer = false;
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// A pointer press on picture pixel (x, y); false (and nothing filled) when the pixel lies
// outside the picture.
inline bool PointerKey(int x, int y, RawKey& key) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return false;
  key = RawKey{0, 0, true, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  return true;
}

// The picture as it stands: attributes of every pixel, the code printed in every cell,
// the display colour of attribute 0, and a counter that changes whenever a pixel does.
struct FrameView {
  const std::uint8_t* pixels;  // kWidth * kHeight attributes, row by row
  const std::uint8_t* cells;   // kRows * kColumns codes, row by row
  int background;
  std::uint64_t generation;

  // The attribute of a pixel; -1 outside the screen.
  int PixelAt(int x, int y) const {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return -1;
    return pixels[y * kWidth + x];
  }
  // kRows * kColumns codes: the letter a person reads where a picture stands for one (the
  // acceleration's a), 0 elsewhere; only the copied text uses them. May be null.
  const std::uint8_t* readings = nullptr;
};

// Local wall-clock reading.
struct ClockReading {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0;
  double second = 0;  // with fraction
};

// Result codes of file operations (0 success; others as the old BASIC runtime numbered them).
using FileStatus = int;
namespace file_status {
constexpr FileStatus kOk = 0;
constexpr FileStatus kDeviceIo = 57;
constexpr FileStatus kNotFound = 53;
constexpr FileStatus kDiskFull = 61;
constexpr FileStatus kPastEnd = 62;
constexpr FileStatus kBadName = 64;
constexpr FileStatus kPermission = 70;
constexpr FileStatus kPathAccess = 75;
constexpr FileStatus kFolderMissing = 76;   // the folder of the file is gone
constexpr FileStatus kNotRegular = 80;      // a FIFO, device or directory in the file's place
constexpr FileStatus kTooLarge = 81;        // more than the largest settings file ever read
constexpr FileStatus kLinkLoop = 82;        // links that point round in a circle
constexpr FileStatus kWriteProtected = 83;  // the file itself may not be written by the user
constexpr FileStatus kForeignLink = 84;     // a link in a shared folder that another user made
constexpr FileStatus kStoreRefused = 85;    // the browser's storage took no more (full, blocked)
}  // namespace file_status

// The most bytes a data file may hold; a settings file is under 100 bytes, and a larger file is
// reported as kTooLarge rather than read on and on.
constexpr std::size_t kMaxDataFileBytes = 64 * 1024;

// The seam through which the data file reaches storage. At most one file is open at a time;
// every call reports a FileStatus so that tests can make any chosen step fail.
// A file is read with OpenRead, Read and Close. It is replaced whole: BeginReplace starts a new
// copy under a name the file system picks, Write fills it, and Commit puts it in place of the
// file in one step, or Abandon drops it; until Commit succeeds the file stays as it was.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing regular file for reading.
  virtual FileStatus OpenRead(const std::string& name) = 0;
  // The permission bits of the file open for reading; 0 in a store without them.
  virtual unsigned ReadPermissions() const { return 0; }
  // Reads up to `capacity` bytes into `buffer`; `got` = 0 at the end of the file.
  virtual FileStatus Read(char* buffer, std::size_t capacity, std::size_t& got) = 0;
  // Closes the file being read.
  virtual FileStatus Close() = 0;
  // Starts a new copy of `name` (created, or to replace the existing file).
  virtual FileStatus BeginReplace(const std::string& name) = 0;
  // As BeginReplace, but for the name itself: a link of that name is replaced by the new file,
  // never followed, and the new file gets the permission bits `permissions` (0: read and write
  // for its owner alone). A store without links or permissions replaces the file as
  // BeginReplace does.
  virtual FileStatus BeginReplaceName(const std::string& name, unsigned permissions) {
    (void)permissions;
    return BeginReplace(name);
  }
  // For a store that keeps a file as more than its bytes (the browser keeps text, whose letters
  // the code page may lack): puts a copy of `from` as the store keeps it in place of `to`. None
  // where the bytes are all a file is; the caller then copies them.
  virtual std::optional<FileStatus> CopyAsKept(const std::string& /*from*/,
                                               const std::string& /*to*/) {
    return std::nullopt;
  }
  // Appends to the new copy.
  virtual FileStatus Write(std::string_view bytes) = 0;
  // Makes the new copy durable and puts it in place of the file. On failure the new copy is
  // gone and the file is as it was.
  virtual FileStatus Commit() = 0;
  // Drops the new copy; the file stays as it was. Does nothing when no copy is pending.
  virtual void Abandon() = 0;
};

// Thrown by a backend when the run must end from outside the program: the window was closed,
// or a key script ran out while the program waited for a key. Caught by the screen loop.
struct ProgramEnd {
  int status = 0;
  bool endOfScript = false;
};

// A key poll whose caller does not count its empty polls.
constexpr long kNoPollLimit = -1;

class Backend {
 public:
  virtual ~Backend() = default;
  // Returns the oldest waiting key press, or false when none is waiting. A window backend waits
  // about a millisecond per empty poll on average and shows the frame if it changed; one wait
  // of its may stand for up to `pollLimit` empty polls in a row (kNoPollLimit: any number, so
  // that it sleeps until something happens), each of the rest then returning at once.
  virtual bool PollKey(const FrameView& frame, RawKey& key, long pollLimit) = 0;
  // A pause of `iterations` empty loop iterations: about 0.1 ms each in a window, none headless.
  // The frame as it stands reaches the display before the pause ends.
  virtual void Pause(long iterations, const FrameView& frame) = 0;
  // Starts a tone and returns; tones queue one after another.
  virtual void PlayTone(int freq_hz, float duration_ticks) = 0;
  virtual ClockReading Now() = 0;
  virtual FileSystem& Files() = 0;
  // The documents of the lab report as it stands: before the first results only its page
  // saying there is nothing to report yet, then the report of the results just computed. The
  // backend keeps the last ones for the user's report key (the window's Ctrl+P, the page's
  // print form and its CSV link, the replay runner's `report`), and takes the kinds it offers.
  virtual void OfferReport(Documents) {}
  // The results screen is shown (true) or left (false): the window names the report key.
  virtual void ResultsShown(bool) {}
};

}  // namespace screen
