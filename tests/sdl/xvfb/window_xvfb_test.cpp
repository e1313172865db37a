// The window on a real X server (Xvfb at 1920 x 1080, started by CTest through xvfb-run): the
// default size, and in the window and in full screen every source pixel's exact colour at the
// window pixel nearest its centre, read back both from the window's surface and from the X
// server itself (xwd of the window). Then the window's own keys against the replay runner's
// snapshots of the same keys: the text on the X clipboard (xclip) and the saved pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/files/posix_file_system.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/screen.h"
#include "shared/lab_session.h"
#include "texts/catalogue.h"
#include "window_pixels.h"

// SDL's X11 and D-Bus libraries keep allocations for the life of the process; the leak checker
// still watches the program's own code here.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2-2.0.so\nleak:libxcb.so\n"
         "leak:libfontconfig.so\n";
}

namespace {

const bool kNoSound = [] {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_VIDEODRIVER");
  return true;
}();

std::uint32_t Be32(const std::string& d, std::size_t at) {
  return (std::uint32_t(std::uint8_t(d[at])) << 24) |
         (std::uint32_t(std::uint8_t(d[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(d[at + 2])) << 8) | std::uint8_t(d[at + 3]);
}

// The X window of this process (xdotool finds it by _NET_WM_PID).
std::string WindowId() {
  return "$(xdotool search --pid " + std::to_string(getpid()) + " | head -1)";
}

// The program's window as the X server holds it, 0xRRGGBB, from `xwd` of the window (24 or 32
// bits per pixel, true colour); with `wholeScreen`, the whole screen as the pupil sees it.
bool ReadScreen(std::vector<std::uint32_t>& out, int& w, int& h, std::string& why,
                bool wholeScreen = false) {
  FILE* pipe =
      popen(wholeScreen ? "xwd -silent -root" : ("xwd -silent -id " + WindowId()).c_str(), "r");
  if (!pipe) {
    why = "xwd did not start";
    return false;
  }
  std::string d;
  char buffer[65536];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) d.append(buffer, got);
  if (pclose(pipe) != 0 || d.size() < 100) {
    why = "xwd failed (package x11-apps)";
    return false;
  }
  const std::uint32_t headerSize = Be32(d, 0), byteOrder = Be32(d, 28), pad = Be32(d, 40),
                      bpp = Be32(d, 44), bytesPerLine = Be32(d, 48), ncolors = Be32(d, 76);
  w = static_cast<int>(Be32(d, 16));
  h = static_cast<int>(Be32(d, 20));
  if (bpp != 24 && bpp != 32) {
    why = "xwd gave " + std::to_string(bpp) + " bits per pixel";
    return false;
  }
  // A depth-24 screen may give 24 as its bits per pixel while its lines hold 4 bytes a pixel;
  // the screen read across windows of two visuals is packed 3 bytes a pixel (pad 8).
  const std::size_t bytes = bpp == 24 && pad == 8                  ? 3
                            : bytesPerLine >= std::uint32_t(w) * 4 ? 4
                                                                   : bpp / 8,
                    start = headerSize + ncolors * 12;
  if (d.size() < start + std::size_t(bytesPerLine) * h) {
    why = "xwd output too short";
    return false;
  }
  out.assign(std::size_t(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = start + std::size_t(y) * bytesPerLine + std::size_t(x) * bytes;
      std::uint32_t v = 0;
      for (std::size_t i = 0; i < bytes; ++i) {
        const std::uint32_t b = std::uint8_t(d[at + i]);
        v |= byteOrder == 0 ? b << (8 * i) : b << (8 * (bytes - 1 - i));
      }
      out[std::size_t(y) * w + x] = v & 0xFFFFFF;
    }
  }
  return true;
}

// A key pressed and let go, as the window system sends it.
void PushKey(SDL_Keycode sym, Uint16 mod = 0, const char* text = nullptr) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
  if (text) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, text, sizeof t.text.text);
    SDL_PushEvent(&t);
  }
  SDL_Event up = e;
  up.type = SDL_KEYUP;
  SDL_PushEvent(&up);
}

// Lets the window manager-less server map and size the window.
void Settle() {
  SDL_Event e;
  for (int i = 0; i < 50; ++i) {
    while (SDL_PollEvent(&e)) {
    }
    SDL_Delay(10);
  }
}

// Shows the checkered frame as a program's pause does (each call a frame of its own) and
// checks it in the window as the X server holds it.
void CheckEverySourcePixel(screen::SdlBackend& backend, int expectW, int expectH) {
  static std::uint64_t generation = 1000;
  std::vector<std::uint8_t> pixels = window_test::Checkered();
  std::vector<std::uint8_t> cells(screen::kRows * screen::kColumns, ' ');
  Settle();
  backend.Pause(1, screen::FrameView{pixels.data(), cells.data(), 0, generation++});
  std::vector<std::uint32_t> shown;
  int w = 0, h = 0;
  std::string why;
  ASSERT_TRUE(ReadScreen(shown, w, h, why)) << why;
  ASSERT_EQ(w, expectW);
  ASSERT_EQ(h, expectH);
  std::string where;
  EXPECT_EQ(window_test::CountWrongPixels(shown, w, h, pixels.data(), 0, where), 0) << where;
  where.clear();
  EXPECT_EQ(window_test::CountDifferencesFromFullScaling(shown, w, h, pixels.data(), 0, where), 0)
      << where;
}

}  // namespace

TEST(WindowOnX, DefaultWindowIsTwiceTheSizeAndShowsEveryPixel) {
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files);
  ASSERT_NE(backend, nullptr);
  CheckEverySourcePixel(*backend, 1280, 960);
}

// Full screen covers the whole screen, with a window manager or without one (a kiosk started
// from xinit), the picture 4:3 and centred between black bars: every source pixel at its place
// on the screen itself. F11 gives the window back and takes the screen again.
TEST(WindowOnX, FullScreenKeepsFourToThreeWithBlackBars) {
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files, screen::WindowOptions{true});
  ASSERT_NE(backend, nullptr);
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  auto checkTheScreen = [&] {
    SCOPED_TRACE("the screen");
    std::vector<std::uint32_t> shown;
    int w = 0, h = 0;
    std::string why, where;
    ASSERT_TRUE(ReadScreen(shown, w, h, why, true)) << why;
    ASSERT_EQ(w, bounds.w);
    ASSERT_EQ(h, bounds.h);
    const std::vector<std::uint8_t> pixels = window_test::Checkered();
    EXPECT_EQ(window_test::CountWrongPixels(shown, w, h, pixels.data(), 0, where), 0) << where;
  };
  CheckEverySourcePixel(*backend, bounds.w, bounds.h);
  checkTheScreen();

  // F11 as the window reads it: the backend handles it at its next poll.
  std::vector<std::uint8_t> pixels = window_test::Checkered();
  std::vector<std::uint8_t> cells(screen::kRows * screen::kColumns, ' ');
  const screen::FrameView frame{pixels.data(), cells.data(), 0, 1};
  auto pressF11 = [&] {
    PushKey(SDLK_F11);
    screen::RawKey key;
    for (int i = 0; i < 20; ++i) backend->PollKey(frame, key, 5);
  };
  pressF11();
  Settle();
  backend->Pause(1, screen::FrameView{pixels.data(), cells.data(), 0, 2});
  std::vector<std::uint32_t> shown;
  int w = 0, h = 0;
  std::string why;
  ASSERT_TRUE(ReadScreen(shown, w, h, why)) << why;
  EXPECT_LT(w, bounds.w) << "still full screen after F11";
  CheckEverySourcePixel(*backend, w, h);
  pressF11();
  CheckEverySourcePixel(*backend, bounds.w, bounds.h);
  checkTheScreen();
}

// --- Taking the results into a report --------------------------------------------------------

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Command(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

struct Picture {
  unsigned width = 0, height = 0;
  bool indexed = false;
  std::vector<std::uint8_t> rgb;
};

bool ReadPng(const std::string& path, Picture& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  p.width = image.width;
  p.height = image.height;
  p.indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  image.format = PNG_FORMAT_RGB;
  p.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  return png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0;
}

// The replay snapshot's pixels as 0xRRGGBB and as attributes (its palette index is the attribute).
struct Snap {
  Picture png;
  std::string text;
};

// Counts the source pixels whose block centre in a 1280 x 960 picture differs from the snapshot.
int CountReportDifferences(const Picture& report, const Picture& snap, std::string& first) {
  int wrong = 0;
  for (int sy = 0; sy < screen::kHeight; ++sy) {
    for (int sx = 0; sx < screen::kWidth; ++sx) {
      const int x = 2 * sx + 1, y = ((2 * sy + 1) * 960) / 700;
      const std::uint8_t* a = &report.rgb[(std::size_t(y) * 1280 + x) * 3];
      const std::uint8_t* b = &snap.rgb[(std::size_t(sy) * screen::kWidth + sx) * 3];
      if ((a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) && ++wrong <= 5) {
        first += "(" + std::to_string(sx) + "," + std::to_string(sy) + ")\n";
      }
    }
  }
  return wrong;
}

// The window's bottom rows of the picture against the snapshot's: how many source pixels of
// the last `band` rows differ, and whether every pixel above them is the snapshot's.
struct BandCheck {
  bool aboveSame = false;
  int bandDiffering = 0;
};
BandCheck CompareBand(const Picture& snap, int band) {
  BandCheck c;
  std::vector<std::uint32_t> shown;
  int w = 0, h = 0;
  std::string why;
  if (!ReadScreen(shown, w, h, why)) return c;
  const screen::Area a = screen::PictureArea(screen::Size{w, h});
  c.aboveSame = true;
  for (int sy = 0; sy < screen::kHeight; ++sy) {
    const int dy = window_test::PureDest(screen::kHeight, a.h, sy);
    for (int sx = 0; sx < screen::kWidth && dy >= 0; ++sx) {
      const int dx = window_test::PureDest(screen::kWidth, a.w, sx);
      if (dx < 0) continue;
      const std::uint8_t* b = &snap.rgb[(std::size_t(sy) * screen::kWidth + sx) * 3];
      const std::uint32_t want = (std::uint32_t(b[0]) << 16) | (std::uint32_t(b[1]) << 8) | b[2];
      const int x = a.x + dx, y = a.y + dy;
      if (shown[std::size_t(y) * w + x] == want) continue;
      if (sy >= screen::kHeight - band) {
        ++c.bandDiffering;
      } else {
        c.aboveSame = false;
      }
    }
  }
  return c;
}

// Whether the window on the X server shows the snapshot (every source pixel's colour at the
// window pixel nearest its centre that shows it alone; where the scale is below 2, some have
// none and are passed over).
bool WindowShows(const Picture& snap) {
  return CompareBand(snap, 0).aboveSame;
}

template <typename Condition>
bool WaitFor(Condition done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    SDL_Delay(50);
  }
  return done();
}

// The window closed: the run ends once the keys before it are read.
void PushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// The replay script's keys as window events.
void PushScript(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("type ", 0) == 0) {
      for (char c : line.substr(5)) {
        const char text[2] = {c, 0};
        PushKey(SDLK_UNKNOWN, 0, text);
      }
    } else if (line == "Down") {
      PushKey(SDLK_DOWN);
    } else if (line == "Left") {
      PushKey(SDLK_LEFT);
    } else if (line == "Right") {
      PushKey(SDLK_RIGHT);
    } else if (line == "Enter") {
      PushKey(SDLK_RETURN);
    } else if (line == "Ins") {
      PushKey(SDLK_INSERT);
    } else if (line == "End") {
      PushKey(SDLK_END);
    } else if (line == "Space") {
      PushKey(SDLK_SPACE, 0, " ");
    } else if (!line.empty() && line.rfind("snap ", 0) != 0) {
      ADD_FAILURE() << "no window key for " << line;
    }
  }
}

std::vector<std::string> SavedPictures(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("incline-lab-", 0) == 0) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Two experiments and the instrument errors: the message after End on the measurements, then
// the results.
constexpr const char* kToMessage =
    "Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nIns\nDown\nLeft\ntype 3.1\nRight\ntype .9\n"
    "End\n";
constexpr const char* kToResults =
    "Space\ntype .001\nRight\ntype .0005\nDown\nLeft\ntype .01\nRight\ntype .2\nEnd\n";

}  // namespace

TEST(ReportOnX, CopyAndSaveWhileAMessageWaitsAndOnTheResults) {
  const std::string root = "/tmp/incline-report-" + std::to_string(getpid());
  const std::string replayDir = root + "/replay", settings = root + "/settings";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(replayDir);
  std::filesystem::create_directories(settings);

  // What the replay runner shows of the same keys.
  {
    std::ofstream(replayDir + "/keys.txt") << kToMessage << "snap message\ncopy message-copy\n"
                                           << kToResults << "snap results\ncopy results-copy\n";
    const std::string out =
        Command("cd " + replayDir + " && " INCLINE_REPLAY " --out " + replayDir + " keys.txt 2>&1");
    ASSERT_NE(out.find("end of script"), std::string::npos) << out;
  }
  Snap message, results;
  ASSERT_TRUE(ReadPng(replayDir + "/message.png", message.png));
  ASSERT_TRUE(ReadPng(replayDir + "/results.png", results.png));
  message.text = ReadFile(replayDir + "/message.txt");
  results.text = ReadFile(replayDir + "/results.txt");
  const std::string messageCopy = ReadFile(replayDir + "/message-copy.txt");
  const std::string resultsCopy = ReadFile(replayDir + "/results-copy.txt");

  screen::PosixFileSystem files(settings);
  auto backend =
      screen::SdlBackend::Create(files, screen::WindowOptions{false, settings, settings});
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  shared::LabSession session;
  shared::SettingsStore store(files);

  // The keys come from a second thread while the program runs; everything is checked after.
  bool messageShown = false, messageStillShown = false, resultsShown = false,
       resultsStillShown = false, titleSaysCopied = false;
  std::string messageClip, resultsClip, title;
  std::vector<std::string> afterMessage, afterResults;
  std::thread keys([&] {
    SDL_Delay(300);
    PushScript(kToMessage);
    messageShown = WaitFor([&] { return WindowShows(message.png); }, 20);
    // While the message waits for a key: Ctrl+Insert and PrintScreen, which it must not take.
    PushKey(SDLK_INSERT, KMOD_LCTRL);
    PushKey(SDLK_PRINTSCREEN);
    WaitFor([&] { return SavedPictures(settings).size() == 1; }, 10);
    afterMessage = SavedPictures(settings);
    WaitFor([&] { return (messageClip = Command("xclip -o -selection clipboard")) != ""; }, 10);
    SDL_Delay(200);
    messageStillShown = WindowShows(message.png);

    PushScript(kToResults);
    resultsShown = WaitFor([&] { return WindowShows(results.png); }, 20);
    PushKey(SDLK_c, KMOD_LCTRL, "c");
    WaitFor([&] { return (resultsClip = Command("xclip -o -selection clipboard")) != messageClip; },
            10);
    title = Command("LC_ALL=C.UTF-8 xprop -id " + WindowId() + " _NET_WM_NAME");
    titleSaysCopied = title.find("\"Incline Lab — скопировано\"") != std::string::npos;
    PushKey(SDLK_PRINTSCREEN);
    WaitFor([&] { return SavedPictures(settings).size() == 2; }, 10);
    afterResults = SavedPictures(settings);
    SDL_Delay(200);
    resultsStillShown = WindowShows(results.png);
    PushQuit();
  });
  const app::RunOutcome outcome = app::RunProgram(s, session, store);
  keys.join();
  EXPECT_EQ(outcome.status, 0);

  EXPECT_TRUE(messageShown);
  EXPECT_TRUE(messageStillShown) << "a window key reached the waiting message";
  EXPECT_TRUE(resultsShown) << "a window key reached the program on its way to the results";
  EXPECT_TRUE(resultsStillShown);
  // The clipboard holds what the replay runner's `copy` writes: the screen as it reads, with
  // the snapshot's lines (trailing blanks dropped) and the acceleration's a.
  EXPECT_EQ(messageClip, messageCopy);
  EXPECT_EQ(resultsClip, resultsCopy);
  EXPECT_NE(resultsClip.find("a = .222 ± .034"), std::string::npos) << resultsClip;
  EXPECT_NE(resultsClip.find("РАСЧЕТ ПОГРЕШНОСТИ"), std::string::npos) << resultsClip;
  EXPECT_TRUE(titleSaysCopied) << title;

  ASSERT_EQ(afterMessage.size(), 1u);
  ASSERT_EQ(afterResults.size(), 2u);
  const struct {
    std::string name;
    const Snap& snap;
  } saved[] = {{afterMessage[0], message},
               {afterResults[0] == afterMessage[0] ? afterResults[1] : afterResults[0], results}};
  for (const auto& one : saved) {
    Picture report;
    ASSERT_TRUE(ReadPng(settings + "/" + one.name, report)) << one.name;
    EXPECT_EQ(report.width, 1280u);
    EXPECT_EQ(report.height, 960u);
    EXPECT_TRUE(report.indexed) << one.name;
    std::string where;
    EXPECT_EQ(CountReportDifferences(report, one.snap.png, where), 0) << one.name << "\n" << where;
  }
  std::filesystem::remove_all(root);
}

// Ctrl+P before any results writes nothing and says so in the title; on the results it writes one
// PDF and one CSV beside the pictures, whose text holds the result the window shows, and the
// program runs on with its screen untouched.
TEST(ReportOnX, CtrlPBeforeAndOnTheResults) {
  const std::string root = "/tmp/incline-report-p-" + std::to_string(getpid());
  const std::string replayDir = root + "/replay", settings = root + "/settings";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(replayDir);
  std::filesystem::create_directories(settings);
  {
    std::ofstream(replayDir + "/keys.txt") << kToMessage << kToResults << "snap results\n";
    const std::string out =
        Command("cd " + replayDir + " && " INCLINE_REPLAY " --out " + replayDir + " keys.txt 2>&1");
    ASSERT_NE(out.find("end of script"), std::string::npos) << out;
  }
  Snap results;
  ASSERT_TRUE(ReadPng(replayDir + "/results.png", results.png));

  screen::PosixFileSystem files(settings);
  auto backend =
      screen::SdlBackend::Create(files, screen::WindowOptions{false, settings, settings});
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  shared::LabSession session;
  shared::SettingsStore store(files);

  auto reports = [&] {
    std::vector<std::string> names;
    for (const auto& n : SavedPictures(settings)) {
      if (n.rfind("incline-lab-report-", 0) == 0) names.push_back(n);
    }
    return names;
  };
  auto title = [] { return Command("LC_ALL=C.UTF-8 xprop -id " + WindowId() + " _NET_WM_NAME"); };
  std::string titleBefore, titleOnResults, titleAfter;
  std::vector<std::string> before, after;
  bool resultsShown = false, resultsStillShown = false;
  std::thread keys([&] {
    SDL_Delay(300);
    PushKey(SDLK_p, KMOD_LCTRL, "p");
    WaitFor([&] { return title().find("отчёта нет") != std::string::npos; }, 10);
    titleBefore = title();
    SDL_Delay(200);
    before = reports();
    PushScript(kToMessage);
    PushScript(kToResults);
    resultsShown = WaitFor([&] { return WindowShows(results.png); }, 20);
    WaitFor([&] { return title().find("Ctrl+P — ") != std::string::npos; }, 5);
    titleOnResults = title();
    PushKey(SDLK_p, KMOD_LCTRL, "p");
    WaitFor([&] { return reports().size() == 2; }, 10);
    titleAfter = title();
    SDL_Delay(300);
    after = reports();
    resultsStillShown = WindowShows(results.png);
    PushQuit();
  });
  const app::RunOutcome outcome = app::RunProgram(s, session, store);
  keys.join();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(titleBefore.find("Incline Lab — отчёта нет"), std::string::npos) << titleBefore;
  EXPECT_NE(titleOnResults.find("\"Incline Lab — Ctrl+P — отчёт\""), std::string::npos)
      << titleOnResults;
  // The saved file's folder, named in the title in the language's own words.
  EXPECT_NE(titleAfter.find(" в "), std::string::npos) << titleAfter;
  EXPECT_TRUE(before.empty());
  EXPECT_TRUE(resultsShown);
  EXPECT_TRUE(resultsStillShown) << "Ctrl+P reached the program";
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NE(after[0].find(".csv"), std::string::npos);
  ASSERT_NE(after[1].find(".pdf"), std::string::npos);
  EXPECT_NE(titleAfter.find(after[1]), std::string::npos) << titleAfter;
  // The results of the two experiments: 0,256 and 0,187, mean 0,222, and the error as the
  // results screen shows it (" .034": a blank for the sign, no zero before the point).
  std::string text = Command("pdftotext " + settings + "/" + after[1] + " -");
  std::replace(text.begin(), text.end(), '\n', ' ');
  const std::string screenText = ReadFile(replayDir + "/results.txt");
  EXPECT_NE(text.find("0,256"), std::string::npos) << text;
  EXPECT_NE(text.find("0,187"), std::string::npos) << text;
  const std::size_t pm = screenText.find("±");
  ASSERT_NE(pm, std::string::npos);
  std::istringstream afterSign(screenText.substr(pm + 2));
  std::string shownError;
  afterSign >> shownError;
  ASSERT_EQ(shownError.size(), 4u) << shownError;
  EXPECT_NE(text.find("a = 0,222 ± 0," + shownError.substr(1) + " "), std::string::npos)
      << shownError << "\n"
      << text;
  std::filesystem::remove_all(root);
}

// In full screen no title is seen: when the results first appear, and after Ctrl+P, a notice
// is drawn over the picture's lower edge, and within five seconds the picture is as it was; a
// picture saved meanwhile holds no notice. An English run's titles hold no Cyrillic letter.
TEST(ReportOnX, FullScreenNoticeAfterTheResultsAndCtrlP) {
  texts::Use(*texts::Find("en"));
  const std::string root = "/tmp/incline-notice-" + std::to_string(getpid());
  const std::string replayDir = root + "/replay", settings = root + "/settings";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(replayDir);
  std::filesystem::create_directories(settings);
  {
    std::ofstream(replayDir + "/keys.txt") << kToMessage << kToResults << "snap results\n";
    const std::string out = Command("cd " + replayDir + " && " INCLINE_REPLAY " --lang en --out " +
                                    replayDir + " keys.txt 2>&1");
    ASSERT_NE(out.find("end of script"), std::string::npos) << out;
  }
  Snap results;
  ASSERT_TRUE(ReadPng(replayDir + "/results.png", results.png));

  screen::PosixFileSystem files(settings);
  auto backend = screen::SdlBackend::Create(files, screen::WindowOptions{true, settings, settings});
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  shared::LabSession session;
  shared::SettingsStore store(files);

  auto title = [] { return Command("LC_ALL=C.UTF-8 xprop -id " + WindowId() + " _NET_WM_NAME"); };
  auto noticeShown = [&] {
    const BandCheck c = CompareBand(results.png, 18);
    return c.aboveSame && c.bandDiffering > 100;
  };
  using Seconds = std::chrono::duration<double>;
  std::vector<std::string> titles;
  bool firstNotice = false, firstGone = false, ctrlPNotice = false, ctrlPGone = false;
  double firstLasted = 0, ctrlPLasted = 0;
  std::vector<std::string> pictures;
  std::thread keys([&] {
    SDL_Delay(300);
    PushScript(kToMessage);
    PushScript(kToResults);
    firstNotice = WaitFor(noticeShown, 20);
    auto seen = std::chrono::steady_clock::now();
    titles.push_back(title());
    firstGone = WaitFor([&] { return WindowShows(results.png); }, 6);
    firstLasted = Seconds(std::chrono::steady_clock::now() - seen).count();

    PushKey(SDLK_p, KMOD_LCTRL, "p");
    ctrlPNotice = WaitFor(noticeShown, 5);
    seen = std::chrono::steady_clock::now();
    titles.push_back(title());
    // A picture saved while the notice is drawn.
    PushKey(SDLK_PRINTSCREEN);
    WaitFor([&] { return SavedPictures(settings).size() == 3; }, 5);  // PDF, CSV and PNG
    titles.push_back(title());
    ctrlPGone = WaitFor([&] { return WindowShows(results.png); }, 8);
    ctrlPLasted = Seconds(std::chrono::steady_clock::now() - seen).count();
    pictures = SavedPictures(settings);
    titles.push_back(title());
    PushQuit();
  });
  const app::RunOutcome outcome = app::RunProgram(s, session, store);
  keys.join();
  texts::Use(texts::Russian());
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(firstNotice) << "no notice when the results first appeared";
  EXPECT_TRUE(firstGone);
  EXPECT_LT(firstLasted, 5);
  EXPECT_TRUE(ctrlPNotice) << "no notice after Ctrl+P";
  EXPECT_TRUE(ctrlPGone) << "the picture is not as it was once the notice has gone";
  EXPECT_LT(ctrlPLasted, 5 + 3);  // the picture's own notice follows Ctrl+P's
  ASSERT_EQ(titles.size(), 4u);
  EXPECT_NE(titles[0].find("\"Incline Lab — Ctrl+P — report\""), std::string::npos) << titles[0];
  EXPECT_NE(titles[1].find("report: incline-lab-report-"), std::string::npos) << titles[1];
  for (const std::string& t : titles) {
    EXPECT_EQ(t.find_first_of("\xD0\xD1"), std::string::npos) << "Cyrillic in " << t;
  }
  std::string png;
  for (const std::string& n : pictures) {
    if (n.size() > 4 && n.substr(n.size() - 4) == ".png") png = n;
  }
  ASSERT_FALSE(png.empty());
  Picture saved;
  ASSERT_TRUE(ReadPng(settings + "/" + png, saved));
  std::string first;
  EXPECT_EQ(CountReportDifferences(saved, results.png, first), 0) << "the notice saved:\n" << first;
  std::filesystem::remove_all(root);
}

// --- A start that cannot go on --------------------------------------------------------------

// A settings folder that cannot be made: besides the line on standard error, a message window
// over the program's window, which waits for the pupil; closing it ends the program with
// status 1.
TEST(StartOnX, ASettingsFolderThatCannotBeMadeIsShownInAMessageWindow) {
  const std::string root = "/tmp/incline-startx-" + std::to_string(getpid());
  std::filesystem::create_directories(root);
  std::ofstream(root + "/file") << "x";
  // In the sanitizer build: SDL's D-Bus library keeps an allocation for the life of the process.
  std::ofstream(root + "/leaks") << "leak:libdbus-1.so\n";
  const pid_t child = fork();
  if (child == 0) {
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + root + "/leaks").c_str(), 1);
    const int err = open((root + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    execl(INCLINE_WINDOW_PROGRAM, "incline-lab", "--settings-dir", (root + "/file/sub").c_str(),
          nullptr);
    _exit(251);
  }
  // The message window is named as the program's window, but has no class of its own.
  const std::string box =
      "xwininfo -root -tree 2>/dev/null | grep '\"Incline Lab\": ()' | awk '{print $1}' | head -1";
  bool shown = false;
  for (int i = 0; i < 1000 && !shown; ++i) {
    shown = Command(box).rfind("0x", 0) == 0;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(shown) << "no message window within 10 s";
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program did not wait for the pupil";
  // The pupil presses Enter on the message window's button.
  Command("xdotool windowactivate --sync $(" + box + ") key Return");
  pid_t ended = 0;
  for (int i = 0; i < 1000 && ended == 0; ++i) {
    ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  EXPECT_EQ(ended, child) << "closing the message window did not end the program";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(ReadFile(root + "/stderr"),
            "incline-lab: cannot make the settings folder " + root + "/file/sub: not a folder\n");
  std::filesystem::remove_all(root);
}

// Started from the desktop menu with a user-dirs.dirs that would stop a careless reader: a FIFO
// nobody writes, a link to /dev/zero. The window appears at once, the program's memory stays
// small, and nothing is said: the pictures and reports simply go to the home folder.
TEST(StartOnX, AHostileUserDirsFileStillOpensTheWindowAtOnce) {
  const std::string root = "/tmp/incline-userdirs-" + std::to_string(getpid());
  struct Case {
    const char* what;
    void (*plant)(const std::string& file);
  } cases[] = {
      {"a FIFO", [](const std::string& file) { mkfifo(file.c_str(), 0644); }},
      {"a link to /dev/zero",
       [](const std::string& file) { std::filesystem::create_symlink("/dev/zero", file); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/home/.config");
    c.plant(root + "/home/.config/user-dirs.dirs");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      setenv("HOME", (root + "/home").c_str(), 1);
      unsetenv("XDG_CONFIG_HOME");
      unsetenv("XDG_DATA_HOME");
      const int err = open((root + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, 2);
      execl(INCLINE_WINDOW_PROGRAM, "incline-lab", "--desktop", nullptr);
      _exit(251);
    }
    const std::string search =
        "xdotool search --onlyvisible --pid " + std::to_string(child) + " 2>/dev/null";
    bool shown = false;
    double seconds = 0;
    while (!shown && seconds < 10) {
      shown = !Command(search).empty();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    EXPECT_TRUE(shown) << c.what << ": no window within 10 s";
    EXPECT_LT(usage.ru_maxrss, 200L * 1024) << c.what << ": peak memory in KiB";
    EXPECT_EQ(ReadFile(root + "/stderr"), "") << c.what;
    std::printf("%s: window after %.2f s, peak memory %ld KiB\n", c.what, seconds, usage.ru_maxrss);
  }
  std::filesystem::remove_all(root);
}

// A real mouse on the X server: xdotool moves the pointer over the third menu item's text box
// and clicks; the window then shows the measurement table as the replay runner draws it after
// Down, Down, Enter.
TEST(PointerOnX, AClickOnTheThirdItemOpensTheTable) {
  const std::string dir = "/tmp/incline-pointer-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/keys.txt") << "snap menu\nDown\nDown\nEnter\nsnap table\n";
  const std::string out =
      Command("cd " + dir + " && " INCLINE_REPLAY " --out " + dir + " keys.txt 2>&1");
  ASSERT_NE(out.find("end of script"), std::string::npos) << out;
  Snap menu, table;
  ASSERT_TRUE(ReadPng(dir + "/menu.png", menu.png));
  ASSERT_TRUE(ReadPng(dir + "/table.png", table.png));

  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files);
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  shared::LabSession session;
  shared::SettingsStore store(files);
  bool menuShown = false, tableShown = false;
  std::string clicked;
  std::thread mouse([&] {
    menuShown = WaitFor([&] { return WindowShows(menu.png); }, 20);
    std::vector<std::uint32_t> shown;
    int w = 0, h = 0;
    std::string why;
    if (menuShown && ReadScreen(shown, w, h, why)) {
      // The window pixel that shows picture pixel (300, 200), inside the item's frame.
      const screen::Area a = screen::PictureArea(screen::Size{w, h});
      const int x = a.x + window_test::NearestDest(screen::kWidth, a.w, 300);
      const int y = a.y + window_test::NearestDest(screen::kHeight, a.h, 200);
      clicked = Command("xdotool mousemove --window " + WindowId() + " " + std::to_string(x) + " " +
                        std::to_string(y) + " click 1 2>&1; echo done");
      tableShown = WaitFor([&] { return WindowShows(table.png); }, 20);
    }
    PushQuit();
  });
  const app::RunOutcome outcome = app::RunProgram(s, session, store);
  mouse.join();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(menuShown);
  EXPECT_EQ(clicked, "done\n");
  EXPECT_TRUE(tableShown) << "the click did not open the measurement table";
  EXPECT_EQ(session.menuItem, 3);
  std::filesystem::remove_all(dir);
}

// --- Strokes at sizes that are not whole multiples ------------------------------------------

namespace {

// Whether the window shows the snapshot, judged at the window pixels that show one source
// pixel alone.
bool WindowShowsWhereUnblended(const Picture& snap, int expectW, int expectH) {
  std::vector<std::uint32_t> shown;
  int w = 0, h = 0;
  std::string why;
  if (!ReadScreen(shown, w, h, why) || w != expectW || h != expectH) return false;
  const screen::Area a = screen::PictureArea(screen::Size{w, h});
  for (int sy = 0; sy < screen::kHeight; ++sy) {
    const int y = window_test::PureDest(screen::kHeight, a.h, sy);
    for (int sx = 0; sx < screen::kWidth && y >= 0; ++sx) {
      const int x = window_test::PureDest(screen::kWidth, a.w, sx);
      if (x < 0) continue;
      const std::uint8_t* b = &snap.rgb[(std::size_t(sy) * screen::kWidth + sx) * 3];
      const std::uint32_t want = (std::uint32_t(b[0]) << 16) | (std::uint32_t(b[1]) << 8) | b[2];
      if (shown[std::size_t(a.y + y) * w + a.x + x] != want) return false;
    }
  }
  return true;
}

struct StrokeCount {
  int checked = 0;
  int wrong = 0;
  std::string first;
};

// Every one-pixel stroke of the snapshot across one axis (a pixel of colour C between two of
// colour B, the same for the rows (or columns) beside it, so that the stroke's profile is all
// the window pixels across it show): its ink summed over the window pixels it touches is the
// scale within 0.1, and only the first and last of them are blended.
StrokeCount CheckStrokes(const Picture& snap, const std::vector<std::uint32_t>& shown, int w,
                         bool across) {
  const int h = static_cast<int>(shown.size() / w);
  const screen::Area a = screen::PictureArea(screen::Size{w, h});
  auto at = [&](int x, int y) {
    const std::uint8_t* b = &snap.rgb[(std::size_t(y) * screen::kWidth + x) * 3];
    return (std::uint32_t(b[0]) << 16) | (std::uint32_t(b[1]) << 8) | b[2];
  };
  // Along the stroke's axis: source n into d; u is the position across, v along.
  const int n = across ? screen::kWidth : screen::kHeight, d = across ? a.w : a.h;
  const int m = across ? screen::kHeight : screen::kWidth, dm = across ? a.h : a.w;
  const double scale = double(d) / n;
  auto source = [&](int u, int v) { return across ? at(u, v) : at(v, u); };
  auto device = [&](int u, int v) {
    return across ? shown[std::size_t(a.y + v) * w + a.x + u]
                  : shown[std::size_t(a.y + u) * w + a.x + v];
  };
  StrokeCount count;
  for (int v = 1; v + 1 < m; ++v) {
    for (int u = 1; u + 1 < n; ++u) {
      const std::uint32_t c = source(u, v), b = source(u - 1, v);
      if (c == b) continue;
      bool stroke = true;
      for (int dv = -1; dv <= 1 && stroke; ++dv) {
        stroke = source(u, v + dv) == c && source(u - 1, v + dv) == b && source(u + 1, v + dv) == b;
      }
      if (!stroke) continue;
      // The channel where C and B differ most measures how much of C a window pixel shows.
      int shift = 0;
      for (int s : {8, 16}) {
        auto diff = [&](int k) { return std::abs(int((c >> k) & 0xFF) - int((b >> k) & 0xFF)); };
        if (diff(s) > diff(shift)) shift = s;
      }
      const double cv = (c >> shift) & 0xFF, bv = (b >> shift) & 0xFF;
      // A window line along the stroke over source line v (any: its neighbours look the same).
      const int line = static_cast<int>((2LL * v + 1) * dm / (2LL * m));
      const int from = static_cast<int>(std::floor(u * scale));
      const int to = static_cast<int>(std::ceil((u + 1) * scale));  // exclusive
      double ink = 0;
      bool ok = true;
      for (int i = from; i < to; ++i) {
        const double t = (double((device(i, line) >> shift) & 0xFF) - bv) / (cv - bv);
        ink += t;
        const bool blended = t > 0.02 && t < 0.98;
        if (blended && i != from && i != to - 1) ok = false;
        if (t < -0.02 || t > 1.02) ok = false;
      }
      ok = ok && std::abs(ink - scale) <= 0.1;
      ++count.checked;
      if (!ok && ++count.wrong <= 5) {
        count.first += std::string(across ? "column " : "row ") + std::to_string(u) + " at " +
                       std::to_string(v) + ": ink " + std::to_string(ink) + " for " +
                       std::to_string(scale) + "\n";
      }
    }
  }
  return count;
}

// The menu as the replay runner draws it, shown in the window at `size` (full screen, or a
// window made that size by xdotool): its strokes across and down.
void CheckMenuStrokes(bool fullScreen, int expectW, int expectH) {
  const std::string dir = "/tmp/incline-strokes-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/keys.txt") << "snap menu\n";
  const std::string out =
      Command("cd " + dir + " && " INCLINE_REPLAY " --out " + dir + " keys.txt 2>&1");
  ASSERT_NE(out.find("end of script"), std::string::npos) << out;
  Picture menu;
  ASSERT_TRUE(ReadPng(dir + "/menu.png", menu));

  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files, screen::WindowOptions{fullScreen});
  ASSERT_NE(backend, nullptr);
  screen::Screen s(*backend);
  shared::LabSession session;
  shared::SettingsStore store(files);
  bool shown = false;
  std::vector<std::uint32_t> desktop;
  int w = 0, h = 0;
  std::thread watcher([&] {
    if (!fullScreen) {
      WaitFor([&] { return !Command("xdotool search --pid " + std::to_string(getpid())).empty(); },
              20);
      Command("xdotool windowsize --sync " + WindowId() + " " + std::to_string(expectW) + " " +
              std::to_string(expectH) + " 2>&1");
    }
    shown = WaitFor([&] { return WindowShowsWhereUnblended(menu, expectW, expectH); }, 20);
    std::string why;
    if (shown && !ReadScreen(desktop, w, h, why)) shown = false;
    PushQuit();
  });
  app::RunProgram(s, session, store);
  watcher.join();
  ASSERT_TRUE(shown) << "the window never showed the menu at " << expectW << "x" << expectH;
  for (const bool across : {true, false}) {
    const StrokeCount c = CheckStrokes(menu, desktop, w, across);
    std::printf("%d strokes %s checked\n", c.checked, across ? "across" : "down");
    EXPECT_GT(c.checked, 100) << (across ? "across" : "down");
    EXPECT_EQ(c.wrong, 0) << c.checked << " strokes " << (across ? "across" : "down") << "\n"
                          << c.first;
  }
  // A look at what a person sees, when asked: the window, and a crop of it four times
  // enlarged, as PNG files.
  if (const char* keep = std::getenv("INCLINE_STROKES_PNG"); keep && *keep) {
    auto write = [](const std::string& path, int pw, int ph, auto pixel) {
      std::vector<std::uint8_t> rgb(std::size_t(pw) * ph * 3);
      for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
          for (int k = 0; k < 3; ++k)
            rgb[(std::size_t(y) * pw + x) * 3 + k] = (pixel(x, y) >> (16 - 8 * k)) & 0xFF;
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      image.width = unsigned(pw);
      image.height = unsigned(ph);
      image.format = PNG_FORMAT_RGB;
      png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    };
    const std::string base = std::string(keep) + "-" + std::to_string(w) + "x" + std::to_string(h);
    write(base + ".png", w, h, [&](int x, int y) { return desktop[std::size_t(y) * w + x]; });
    const screen::Area a = screen::PictureArea(screen::Size{w, h});
    write(base + "-crop.png", 800, 480, [&](int x, int y) {
      return desktop[std::size_t(a.y + a.h * 7 / 30 + y / 4) * w + a.x + a.w * 5 / 32 + x / 4];
    });
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// Full screen on the most common school laptop screen: the picture is 1024 x 768 (1.6 across,
// 2.19 down).
TEST(StrokesOnX, FullScreenAt1366x768EveryStrokeHasItsWidth) {
  CheckMenuStrokes(true, 1366, 768);
}

// A window of 1600 x 900: the picture is 1200 x 900 (1.875 across, 2.57 down).
TEST(StrokesOnX, AWindowOf1600x900EveryStrokeHasItsWidth) {
  CheckMenuStrokes(false, 1600, 900);
}
