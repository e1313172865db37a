#include "screen/backends/sdl/sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

#include "screen/area_scaling.h"
#include "screen/backends/files/document_files.h"
#include "screen/backends/files/output_file.h"
#include "screen/backends/sdl/desktop_folders.h"
#include "screen/backends/sdl/key_translation.h"
#include "screen/backends/sdl/window_layout.h"
#include "screen/backends/sdl/window_presenter.h"
#include "screen/changed_areas.h"
#include "screen/cp866.h"
#include "screen/font.h"
#include "screen/local_clock.h"
#include "screen/palette.h"
#include "screen/png/indexed_png.h"
#include "screen/report_picture.h"
#include "screen/screen_text.h"
#include "texts/catalogue.h"

namespace screen {

namespace {

constexpr int kAudioRate = 44100;
constexpr double kEmptyPollMs = 1.0;  // a wait of N ms stands for N empty polls
constexpr double kPauseIterationMs = 0.1;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double MsUntil(Clock::time_point t) {
  return -MsSince(t);
}

Clock::time_point AfterMs(Clock::time_point t, double ms) {
  return t +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

// Standard error goes to /dev/null while a library starts up: the video and sound libraries
// print their own complaints there (no XDG_RUNTIME_DIR, no sound card), and the program says
// what matters in its own words.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// ALSA, which SDL loads for sound, also prints from its own calls later (an underrun, a card
// gone): its error handler is set to one that prints nothing, where the library is there.
extern "C" void SilentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}
void SilenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;  // kept open: SDL uses the same library
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(SilentAlsaHandler);
  }
}

// SDL's own log lines (it logs a few failures itself) are dropped for the same reason.
void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

// "YYYY-MM-DD-HHMMSS" of the local time now, for the names of saved files.
std::string FileStamp() {
  const ClockReading now = LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d%02d", now.year % 10000,
                now.month % 100, now.day % 100, now.hour % 100, now.minute % 100,
                static_cast<int>(now.second) % 100);
  return stamp;
}

// Saves ReportPicture of the frame as FOLDER/incline-lab-YYYY-MM-DD-HHMMSS.png, never over
// anything at that name (a second picture within the same second gets -2, -3, ...).
OutputResult SavePicture(const FrameView& frame, const std::string& folder) {
  const std::vector<std::uint8_t> picture = ReportPicture(frame);
  const std::string png =
      IndexedPngBytes(kReportWidth, kReportHeight, picture.data(), frame.background);
  if (png.empty()) return OutputResult{OutputReason::kOther, "the picture cannot be made", ""};
  return SaveNewOutputFiles(folder, "incline-lab-" + FileStamp(), {{".png", png}});
}

// Why a picture or a report was not saved in `folder`, in the program's language.
std::string ReasonNotSaved(const OutputResult& r, const std::string& folder) {
  const texts::Catalogue::Program::SaveReasons& t = texts::Current().program.saveReasons;
  switch (r.reason) {
    case OutputReason::kNoFreeName:
      return std::string(t.noFreeName);
    case OutputReason::kNameTooLong:
      return std::string(t.nameTooLong);
    case OutputReason::kDiskFull:
      return std::string(t.diskFull);
    case OutputReason::kInTheWay:
    case OutputReason::kOthersFile:
      return std::string(t.inTheWay);
    case OutputReason::kForeignLink:
      return std::string(t.foreignLink);
    default:
      return texts::Fill(t.folderNotWritable,
                         {{"folder", FolderForTitle(folder, SDL_getenv("HOME"))}});
  }
}

// What the title says of a saved file: its name, and the folder it went to when that is not
// the current one.
std::string TitleOfSaved(const std::string& name, const std::string& folder) {
  if (folder.empty() || folder == ".") return name;
  return texts::Fill(texts::Current().program.savedIn,
                     {{"file", name}, {"folder", FolderForTitle(folder, SDL_getenv("HOME"))}});
}

}  // namespace

namespace {
bool IsHeadlessDriver(const char* name);
}  // namespace

struct SdlBackend::Impl {
  FileSystem* files = nullptr;
  SDL_Window* window = nullptr;
  // What puts the window's pixels on the screen (window_presenter.h).
  std::unique_ptr<WindowPresenter> presenter;
  // The audio device is open only while tones play, so that a waiting program has no audio
  // thread waking up.
  bool audioAvailable = false;
  SDL_AudioDeviceID audio = 0;
  Clock::time_point audioUntil{};

  // Sound starts with the first tone: a program that never beeps never touches a sound device.
  bool audioStarted = false;
  void OpenAudio() {
    if (!audioStarted) {
      audioStarted = true;
      QuietStandardError quiet;
      SilenceAlsa();
      audioAvailable = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (audio != 0 || !audioAvailable) return;
    QuietStandardError quiet;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio == 0) {
      audioAvailable = false;
      return;
    }
    SDL_PauseAudioDevice(audio, 0);
  }
  void CloseAudioWhenDone() {
    if (audio != 0 && Clock::now() > audioUntil && SDL_GetQueuedAudioSize(audio) == 0) {
      SDL_CloseAudioDevice(audio);
      audio = 0;
    }
  }
  std::deque<RawKey> keys;
  char suppressText = 0;
  std::uint64_t presentedGeneration = ~0ULL;
  int presentedBackground = -1;
  bool windowDirty = true;  // resized or exposed: present the whole window again
  bool closing = false;     // the window was closed: the run ends once the typed keys are read
  Clock::time_point lastPresent{};
  double refreshMs = 1000.0 / 60;
  long freePolls = 0;  // empty polls already paid for by a wait

  // The picture is scaled in software into the window's own pixels; only the window pixels
  // that show source pixels changed since the last presentation are rewritten and sent.
  bool pixelPerfect = false;
  Size surfaceSize;
  std::uint32_t surfaceFormat = 0;
  Area area;
  AxisWeights columns, rows;
  std::vector<std::uint32_t> rowBuffer;
  Uint32 colours[16] = {};
  std::vector<std::uint8_t> shown = std::vector<std::uint8_t>(kWidth * kHeight);
  std::vector<PixelBox> rects;
  std::vector<PixelRect> areas;
  bool shownOnce = false;  // the window is created hidden and shown with its first frame

  // The window's own keys wait here until a poll or pause has the frame at hand.
  bool copyRequested = false;
  int picturesRequested = 0;
  bool reportRequested = false;
  bool dropText = false;  // the text event of a window key press is dropped too
  // The lab report's documents last offered, for Ctrl+P: its PDF and CSV are saved.
  Documents report;
  std::function<UnsavedWork()> closeCheck;
  std::function<void()> reportSaved;
  std::string pictureFolder;
  std::string reportFolder;
  Clock::time_point titleUntil{};
  bool titleChanged = false;
  // The results screen is shown: the title names the report key.
  bool resultsShown = false;
  bool resultsNoticed = false;  // the notice of the report key has been shown in this run
  // In full screen, where no title is seen, the title's note is drawn over the picture's lower
  // edge for a few seconds (in the window's pixels only, never in the frame).
  std::string notice;  // code page 866; empty when none is shown
  Clock::time_point noticeUntil{};

  void HandleEvent(const SDL_Event& e);
  // Ctrl+P's work: saves the report last offered and says so in the title; true when saved.
  bool SaveReport();
  // A close request: true when the window may close now (after the question, if one is due).
  bool MayClose();
  // A click or a touch at window point (x, y), in the window's own units.
  void PointerPressed(double x, double y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (surfaceSize.w <= 0 || w <= 0 || h <= 0) return;  // nothing shown yet
    int px = 0, py = 0;
    RawKey key;
    if (PictureAt(area, Size{kWidth, kHeight}, x * surfaceSize.w / w, y * surfaceSize.h / h, px,
                  py) &&
        PointerKey(px, py, key)) {
      keys.push_back(key);
    }
  }
  // Reads the window system once and handles what came.
  void Pump() {
    SDL_PumpEvents();
    HandleQueued();
  }
  // Handles the events already read, without asking the window system for more.
  void HandleQueued() {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(e);
  }
  // One wait of at most `timeoutMs` (-1: no limit) that ends at the first event; the events
  // that came are handled. True when something came.
  bool WaitForEvents(int timeoutMs) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, timeoutMs)) return false;
    HandleEvent(e);
    HandleQueued();
    return true;
  }
  // Waits until `until`, handling every event that comes meanwhile; ends early once the window
  // is closed. A wait shorter than half a millisecond is not begun (`roundUp`: a millisecond is),
  // so a pause stays as long as asked on average. False when it did not wait at all.
  bool WaitUntil(Clock::time_point until, bool roundUp) {
    bool waited = false;
    for (;;) {
      const double left = MsUntil(until);
      const long ms = roundUp ? static_cast<long>(std::ceil(left)) : std::lround(left);
      if (ms <= 0 || closing) return waited;
      WaitForEvents(static_cast<int>(ms));
      waited = true;
    }
  }
  // How long until the window next has something of its own to do (the title back, the audio
  // device closed), in ms; -1 when nothing is due.
  double MsToNextChore() const {
    double ms = -1;
    auto earliest = [&ms](double t) {
      ms = ms < 0 ? std::max(t, 0.0) : std::min(ms, std::max(t, 0.0));
    };
    if (titleChanged) earliest(MsUntil(titleUntil));
    if (!notice.empty()) earliest(MsUntil(noticeUntil));
    if (audio != 0) {
      const double left = MsUntil(audioUntil);
      earliest(left > 0 ? left + 1 : 10);  // past its time, the queue is still playing out
    }
    return ms;
  }
  void WaitForKey(const FrameView& frame, long pollLimit);
  void ServeWindowKeys(const FrameView& frame);
  void ShowInTitle(const std::string& note) {
    SDL_SetWindowTitle(window, ("Incline Lab — " + note).c_str());
    titleUntil = Clock::now() + std::chrono::seconds(2);
    titleChanged = true;
    ShowNotice(note);
  }
  // The title when no note is shown.
  std::string PlainTitle() const {
    return resultsShown ? "Incline Lab — " + std::string(texts::Current().program.reportKey)
                        : std::string("Incline Lab");
  }
  bool FullScreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  void ShowNotice(const std::string& note) {
    if (!FullScreen()) return;
    // The code page has no dash: a hyphen stands for it; and this display draws ё's code as the
    // plus-minus sign, so е stands for ё, as Russian print allows.
    std::string text = note;
    for (const auto& [from, to] : {std::pair{"—", "-"}, std::pair{"ё", "е"}, std::pair{"Ё", "Е"}}) {
      const std::string_view f = from;
      for (std::size_t at; (at = text.find(f)) != std::string::npos;)
        text.replace(at, f.size(), to);
    }
    notice = screen::ToCp866(text);
    if (notice.size() > 78) notice = notice.substr(0, 77) + '\xfe';
    noticeUntil = Clock::now() + std::chrono::seconds(3);
    windowDirty = true;
  }

  void Present(const FrameView& frame);
  void DrawNotice(Canvas target);
  void Draw(Canvas target, const FrameView& frame, int r0, int r1, int c0, int c1);
  bool NeedsPresent(const FrameView& frame) const {
    return windowDirty || frame.generation != presentedGeneration ||
           frame.background != presentedBackground;
  }
  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullScreen = !full;
    if (shownOnce) presenter->FullScreenChanged(fullScreen);
    windowDirty = true;
  }
  bool fullScreen = false;
};

void SdlBackend::Impl::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (MayClose()) closing = true;  // the keys typed before still reach the program
      break;
    case SDL_KEYDOWN: {
      suppressText = 0;
      dropText = false;
      const KeyAction a =
          TranslateKeyDown(e.key.keysym.sym, e.key.keysym.mod, e.key.keysym.scancode);
      if (a.kind == KeyAction::Kind::ToggleFullScreen) {
        if (!e.key.repeat) ToggleFullScreen();
      } else if (a.kind == KeyAction::Kind::CopyText) {
        if (!e.key.repeat) copyRequested = true;
        dropText = true;
      } else if (a.kind == KeyAction::Kind::SavePicture) {
        if (!e.key.repeat) ++picturesRequested;
        dropText = true;
      } else if (a.kind == KeyAction::Kind::SaveReport) {
        if (!e.key.repeat) reportRequested = true;
        dropText = true;
      } else if (a.kind == KeyAction::Kind::Key) {
        keys.push_back(a.key);
        suppressText = a.suppressText;
      }
      break;
    }
    case SDL_TEXTINPUT: {
      std::string_view text = e.text.text;
      if (dropText) {
        dropText = false;
        break;
      }
      if (suppressText != 0 && text.size() == 1 && text[0] == suppressText) {
        suppressText = 0;
        break;
      }
      std::vector<RawKey> typed;
      TranslateText(text, typed);
      keys.insert(keys.end(), typed.begin(), typed.end());
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // A touch comes as SDL_FINGERDOWN; SDL's mouse press made from it is left out.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        PointerPressed(e.button.x, e.button.y);
      }
      break;
    case SDL_FINGERDOWN: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      PointerPressed(e.tfinger.x * w, e.tfinger.y * h);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED && presenter->TakeMapExposure()) {
        break;  // the window appeared with the frame it shows
      }
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        windowDirty = true;
      }
      break;
    default:
      break;
  }
}

// Copies the text grid to the clipboard and saves the picture as the window shows it (during an
// animation the frame last presented), then puts the title back once its two seconds are over.
void SdlBackend::Impl::ServeWindowKeys(const FrameView& frame) {
  if (copyRequested) {
    copyRequested = false;
    if (SDL_SetClipboardText(ScreenTextUtf8(frame, "\n").c_str()) == 0) {
      ShowInTitle(std::string(texts::Current().program.copied));
    } else {
      std::cerr << "incline-lab: cannot copy to the clipboard: " << SDL_GetError() << "\n";
    }
  }
  for (; picturesRequested > 0; --picturesRequested) {
    const bool presented = presentedBackground >= 0;
    const FrameView shownFrame{presented ? shown.data() : frame.pixels, frame.cells,
                               presented ? presentedBackground : frame.background,
                               frame.generation};
    const OutputResult saved = SavePicture(shownFrame, pictureFolder);
    if (saved.Ok()) {
      const std::string name = saved.path.substr(saved.path.rfind('/') + 1);
      ShowInTitle(TitleOfSaved(name, pictureFolder));
    } else {
      std::cerr << "incline-lab: cannot save the picture in " << pictureFolder << ": "
                << saved.detail << "\n";
      ShowInTitle(texts::Fill(texts::Current().program.pictureNotSaved,
                              {{"reason", ReasonNotSaved(saved, pictureFolder)}}));
    }
  }
  if (reportRequested) {
    reportRequested = false;
    SaveReport();
  }
  if (titleChanged && Clock::now() >= titleUntil) {
    SDL_SetWindowTitle(window, PlainTitle().c_str());
    titleChanged = false;
  }
  if (!notice.empty() && (Clock::now() >= noticeUntil || !FullScreen())) {
    notice.clear();
    windowDirty = true;  // the picture whole again, as it stands
  }
}

// The notice: one line of white text on blue in the picture's bottom rows, centred, scaled as
// the picture is.
void SdlBackend::Impl::DrawNotice(Canvas target) {
  constexpr int kBand = 18;  // source rows: the font's 14 and two above and below
  const int width = std::min(kWidth, 8 * static_cast<int>(notice.size()) + 16);
  const int c0 = (kWidth - width) / 2, r0 = kHeight - kBand;
  const std::uint32_t ink = colours[15], paper = colours[1];
  const int x0 = columns.FirstDest(c0), x1 = columns.FirstDest(c0 + width);
  const int y0 = rows.FirstDest(r0), y1 = rows.FirstDest(kHeight);
  for (int y = y0; y < y1; ++y) {
    auto* out =
        reinterpret_cast<std::uint32_t*>(target.base + (area.y + y) * target.pitch) + area.x;
    const int glyphRow = rows.SourceOf(y) - r0 - 2;
    for (int c = c0; c < c0 + width; ++c) {
      const int k = c - c0 - 8;
      bool on = false;
      if (glyphRow >= 0 && glyphRow < 14 && k >= 0 && k / 8 < static_cast<int>(notice.size())) {
        const unsigned char code = static_cast<unsigned char>(notice[k / 8]);
        on = (kFontGlyphs[code][glyphRow] >> (7 - k % 8)) & 1;
      }
      std::fill(out + columns.FirstDest(c), out + columns.FirstDest(c + 1), on ? ink : paper);
    }
  }
  rects.push_back(PixelBox{area.x + x0, area.y + y0, x1 - x0, y1 - y0});
}

bool SdlBackend::Impl::SaveReport() {
  if (!FindDocument(report, DocumentKind::kPdf)) {
    ShowInTitle(std::string(texts::Current().program.noReport));
    return false;
  }
  const OutputResult saved = SaveNewDocuments(report, {DocumentKind::kPdf, DocumentKind::kCsv},
                                              reportFolder, "incline-lab-report-" + FileStamp());
  if (!saved.Ok()) {
    std::cerr << "incline-lab: cannot save the report in " << reportFolder << ": " << saved.detail
              << "\n";
    ShowInTitle(texts::Fill(texts::Current().program.reportNotSaved,
                            {{"reason", ReasonNotSaved(saved, reportFolder)}}));
    return false;
  }
  const std::string& name = saved.path;
  // `name` is the PDF's path: the title names the file and its folder.
  ShowInTitle(
      texts::Fill(texts::Current().program.reportSaved,
                  {{"file", TitleOfSaved(name.substr(name.rfind('/') + 1), reportFolder)}}));
  if (reportSaved) reportSaved();
  return true;
}

bool SdlBackend::Impl::MayClose() {
  if (!closeCheck || IsHeadlessDriver(SDL_GetCurrentVideoDriver())) return true;
  const UnsavedWork work = closeCheck();
  if (work == UnsavedWork::Nothing) return true;
  const texts::Catalogue::Program& t = texts::Current().program;
  enum Answer { kSave = 1, kClose, kBack };
  std::vector<SDL_MessageBoxButtonData> buttons;
  if (work == UnsavedWork::Reportable) {
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kSave, t.closeSaveReport.data()});
  }
  buttons.push_back({0, kClose, t.closeWithout.data()});
  buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kBack, t.closeBack.data()});
  const std::string text(work == UnsavedWork::Reportable ? t.closeQuestion
                                                         : t.closeQuestionNoReport);
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                               window,
                               "Incline Lab",
                               text.c_str(),
                               static_cast<int>(buttons.size()),
                               buttons.data(),
                               nullptr};
  int answer = kBack;
  // A message window that cannot be shown loses nothing: the program goes on.
  if (SDL_ShowMessageBox(&box, &answer) != 0) {
    std::cerr << "incline-lab: cannot ask before closing: " << SDL_GetError() << "\n";
    return false;
  }
  windowDirty = true;
  if (answer == kSave) return SaveReport();
  return answer == kClose;
}

// Scales source rows r0..r1 and columns c0..c1 (inclusive) into the target surface.
void SdlBackend::Impl::Draw(Canvas target, const FrameView& frame, int r0, int r1, int c0, int c1) {
  auto* origin = reinterpret_cast<std::uint32_t*>(target.base + area.y * target.pitch) + area.x;
  const DeviceBox b = ScalePicture(frame.pixels, kWidth, colours, columns, rows, r0, r1, c0, c1,
                                   origin, target.pitch / 4, rowBuffer);
  if (b.w <= 0 || b.h <= 0) return;
  rects.push_back(PixelBox{area.x + b.x, area.y + b.y, b.w, b.h});
}

// Draws what changed into the presenter's canvas and has it sent: the whole window after a
// change of its size, of the background or an exposure, else the boxes of changed pixels.
void SdlBackend::Impl::Present(const FrameView& frame) {
  if (!shownOnce) presenter->FullScreenChanged(fullScreen);
  const Canvas canvas = presenter->Resize(windowDirty || !shownOnce);
  if (!canvas.base) return;
  const Size size = canvas.size;
  bool whole = windowDirty || frame.background != presentedBackground || !shownOnce;
  if (size.w != surfaceSize.w || size.h != surfaceSize.h || canvas.format != surfaceFormat) {
    surfaceSize = size;
    surfaceFormat = canvas.format;
    area = pixelPerfect ? WholeMultipleArea(surfaceSize) : PictureArea(surfaceSize);
    columns = AxisWeights(kWidth, area.w, !pixelPerfect);
    rows = AxisWeights(kHeight, area.h, !pixelPerfect);
    presentedBackground = -1;
    whole = true;
  }
  if (frame.background != presentedBackground) {
    for (int i = 0; i < 16; ++i) {
      const Rgb c = DisplayColour(i, frame.background);
      colours[i] = presenter->Colour(c.r, c.g, c.b);
    }
  }
  rects.clear();
  if (whole) {
    const std::uint32_t black = presenter->Colour(0, 0, 0);
    for (int y = 0; y < size.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(canvas.base + std::size_t(y) * canvas.pitch);
      std::fill(row, row + size.w, black);
    }
    Draw(canvas, frame, 0, kHeight - 1, 0, kWidth - 1);
    rects.assign(1, PixelBox{0, 0, size.w, size.h});
  } else {
    ChangedAreas(shown.data(), frame.pixels, kWidth, kHeight, areas);
    for (const PixelRect& a : areas) Draw(canvas, frame, a.y, a.y + a.h - 1, a.x, a.x + a.w - 1);
  }
  if (!notice.empty()) DrawNotice(canvas);
  if (!shownOnce) {
    // The window appears with its first frame scaled and ready: drawn by the X server as it
    // maps the window, or sent right after it is shown.
    shownOnce = true;
    const bool appeared = presenter->ShowFirstFrame();
    const Size now = presenter->WindowPixels();
    if (now.w != surfaceSize.w || now.h != surfaceSize.h) {
      windowDirty = true;  // showing gave it another size: all again at the new one
      Present(frame);
      return;
    }
    if (appeared) rects.clear();
  }
  std::copy(frame.pixels, frame.pixels + kWidth * kHeight, shown.begin());
  presenter->Send(rects.data(), static_cast<int>(rects.size()));
  presentedGeneration = frame.generation;
  presentedBackground = frame.background;
  windowDirty = false;
  lastPresent = Clock::now();
}

namespace {

bool IsHeadlessDriver(const char* name) {
  return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
}

// Names the display the window was meant for, for the message when none opens.
std::string DisplayProblem(const char* sdlError) {
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  const bool hasX = x && *x, hasWayland = wayland && *wayland;
  if (!hasX && !hasWayland) return "no display set (DISPLAY and WAYLAND_DISPLAY are empty)";
  std::string names;
  if (hasWayland) names += std::string("WAYLAND_DISPLAY=") + wayland;
  if (hasX) names += std::string(names.empty() ? "" : ", ") + "DISPLAY=" + x;
  std::string text = names + " cannot be reached";
  if (sdlError && *sdlError) text += std::string(" (") + sdlError + ")";
  return text;
}

}  // namespace

void SdlBackend::ShowErrorBox(const std::string& title, const std::string& text) {
  if (IsHeadlessDriver(SDL_GetCurrentVideoDriver())) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), impl_->window);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(FileSystem& files, const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Xlib converts the UTF-8 window title by the character type locale; in the "C" locale a
  // Russian title does not reach the window manager. Only LC_CTYPE changes: numbers keep their
  // point.
  const char* ctype = std::setlocale(LC_CTYPE, "");
  if (!ctype || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  // The picture is scaled by the program itself into the window's surface: no renderer and no
  // GPU driver stack (tens of megabytes) are loaded.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const bool headlessAsked = IsHeadlessDriver(SDL_getenv("SDL_VIDEODRIVER"));
  SDL_LogSetOutputFunction(DropSdlLog, nullptr);
  int started;
  {
    QuietStandardError quiet;
    started = SDL_Init(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    std::cerr << "incline-lab: cannot open a window: " << DisplayProblem(SDL_GetError()) << "\n";
    return nullptr;
  }
  if (!headlessAsked && IsHeadlessDriver(SDL_GetCurrentVideoDriver())) {
    // An invisible window nobody can close would run for ever.
    std::cerr << "incline-lab: cannot open a window: " << DisplayProblem(nullptr) << "\n";
    SDL_Quit();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->files = &files;
  impl->pictureFolder = options.pictureFolder;
  impl->reportFolder = options.reportFolder;
  impl->pixelPerfect = options.pixelPerfect;

  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  const Size size = DefaultWindowSize(Size{usable.w, usable.h});
  // Hidden until its first frame is drawn (the first presentation shows it).
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->fullScreen = options.fullScreen;
  impl->window = SDL_CreateWindow("Incline Lab", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.w, size.h, flags);
  if (!impl->window) {
    std::cerr << "incline-lab: cannot open a window: " << DisplayProblem(SDL_GetError()) << "\n";
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, 640, 480);
  impl->presenter = OpenWindowPresenter(impl->window);
  if (!impl->presenter) {
    std::cerr << "incline-lab: cannot draw in the window: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(impl->window);
    SDL_Quit();
    return nullptr;
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    impl->refreshMs = 1000.0 / mode.refresh_rate;
  }

  SDL_StartTextInput();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() {
  if (impl_->audio != 0) SDL_CloseAudioDevice(impl_->audio);
  impl_->presenter.reset();
  SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

// A poll that finds no key waits for the next event, the next display refresh while a changed
// picture waits for it, or the window's next chore, but for no more than `pollLimit` empty polls
// (-1: no limit). The time waited counts as that many empty polls: the polls after it return at
// once without touching the window system, and a key that arrives meanwhile is read by the next
// wait, which returns as soon as it comes.
void SdlBackend::Impl::WaitForKey(const FrameView& frame, long pollLimit) {
  ServeWindowKeys(frame);
  // A changed picture reaches the window at most once per display refresh.
  if (NeedsPresent(frame) && MsSince(lastPresent) >= refreshMs) Present(frame);
  CloseAudioWhenDone();
  double wait = pollLimit < 0 ? -1 : static_cast<double>(pollLimit) * kEmptyPollMs;
  auto atMost = [&wait](double ms) { wait = wait < 0 ? ms : std::min(wait, ms); };
  if (NeedsPresent(frame)) atMost(std::max(refreshMs - MsSince(lastPresent), 1.0));
  if (const double chore = MsToNextChore(); chore >= 0) atMost(chore);
  const Clock::time_point start = Clock::now();
  WaitForEvents(wait < 0 ? -1 : static_cast<int>(std::ceil(wait)));
  ServeWindowKeys(frame);
  if (pollLimit > 0 && keys.empty()) {
    const long waited = std::lround(MsSince(start) / kEmptyPollMs);
    freePolls = std::clamp(waited, 1L, pollLimit) - 1;
  }
}

bool SdlBackend::PollKey(const FrameView& frame, RawKey& key, long pollLimit) {
  Impl& m = *impl_;
  if (m.keys.empty() && m.freePolls > 0) {
    --m.freePolls;
    return false;
  }
  if (m.keys.empty() && !m.closing) m.WaitForKey(frame, pollLimit);
  if (m.closing && m.keys.empty()) throw ProgramEnd{0, false};
  if (m.keys.empty()) return false;
  key = m.keys.front();
  m.keys.pop_front();
  m.freePolls = 0;
  return true;
}

// A pause is one wait until its end (a key or another event only wakes it to be handled), after
// the wait for the display refresh when its frame changed.
void SdlBackend::Pause(long iterations, const FrameView& frame) {
  Impl& m = *impl_;
  const Clock::time_point start = Clock::now();
  bool pumped = false;
  if (m.NeedsPresent(frame)) {
    // Every step of an animation is shown, each in a display refresh of its own; the wait for
    // the refresh counts as part of the pause.
    pumped = m.WaitUntil(AfterMs(m.lastPresent, m.refreshMs), true);
    if (m.closing) throw ProgramEnd{0, false};
    m.Present(frame);
  }
  const double total = static_cast<double>(iterations) * kPauseIterationMs;
  pumped = m.WaitUntil(AfterMs(start, total), false) || pumped;
  if (!pumped) m.Pump();  // a pause too short to wait still looks at the window once
  m.ServeWindowKeys(frame);
  if (m.closing) throw ProgramEnd{0, false};
}

void SdlBackend::PlayTone(int freq_hz, float duration_ticks) {
  Impl& m = *impl_;
  if (freq_hz <= 0 || !(duration_ticks > 0)) return;
  m.OpenAudio();
  if (m.audio == 0) return;
  const auto samples =
      static_cast<std::size_t>(std::min(duration_ticks, 200.0f) / 18.2f * kAudioRate);
  std::vector<Sint16> wave(samples);
  const double half = kAudioRate / (2.0 * freq_hz);
  for (std::size_t i = 0; i < samples; ++i) {
    wave[i] = (static_cast<long>(static_cast<double>(i) / half) % 2) ? -6000 : 6000;
  }
  SDL_QueueAudio(m.audio, wave.data(), static_cast<Uint32>(samples * sizeof(Sint16)));
  const Uint32 queuedMs = SDL_GetQueuedAudioSize(m.audio) / sizeof(Sint16) * 1000 / kAudioRate;
  m.audioUntil = Clock::now() + std::chrono::milliseconds(queuedMs + 500);
}

ClockReading SdlBackend::Now() {
  return LocalNow();
}

void SdlBackend::OfferReport(Documents documents) {
  impl_->report = std::move(documents);
}

void SdlBackend::SetCloseCheck(std::function<UnsavedWork()> check) {
  impl_->closeCheck = std::move(check);
}

void SdlBackend::OnReportSaved(std::function<void()> saved) {
  impl_->reportSaved = std::move(saved);
}

void SdlBackend::ResultsShown(bool shown) {
  Impl& m = *impl_;
  if (shown == m.resultsShown) return;
  m.resultsShown = shown;
  if (!m.titleChanged) SDL_SetWindowTitle(m.window, m.PlainTitle().c_str());
  if (shown && !m.resultsNoticed) {
    m.resultsNoticed = true;
    m.ShowNotice(std::string(texts::Current().program.reportKey));
  }
}

FileSystem& SdlBackend::Files() {
  return *impl_->files;
}

}  // namespace screen
