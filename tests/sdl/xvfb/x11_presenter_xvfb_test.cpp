// The program's own X presenter on a real X server (Xvfb, started by CTest through xvfb-run, no
// window manager): what the server shows after a send through shared memory, what becomes of
// X errors while the shared memory is attached, a server that refuses the attach, and the
// switch that leaves the pixels to SDL's window surface. Each test runs in a process of its own.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/backends/sdl/x11_presenter.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2-2.0.so\nleak:libxcb.so\n"
         "leak:libfontconfig.so\n";
}

namespace {

constexpr int kW = 1280, kH = 960;

const bool kNoSound = [] {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return true;
}();

// The errors that reached the handler before the presenter's.
std::vector<XErrorEvent> g_errors;
int RecordError(Display*, XErrorEvent* e) {
  g_errors.push_back(*e);
  return 0;
}

// The System V shared memory segments this process made, as "size permissions" lines.
std::vector<std::string> OwnSegments() {
  std::ifstream in("/proc/sysvipc/shm");
  std::string line;
  std::getline(in, line);  // the heading
  std::vector<std::string> out;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key, id, perms, size, cpid;
    fields >> key >> id >> perms >> size >> cpid;
    // The permission bits, without the mark of a segment removed once all have let go of it.
    char bits[8];
    std::snprintf(bits, sizeof bits, "%o",
                  static_cast<unsigned>(std::stoul(perms, nullptr, 8) & 0777));
    if (cpid == std::to_string(getpid())) out.push_back(size + " " + bits);
  }
  return out;
}

bool HasSegment(const std::string& sizeAndPerms) {
  for (const std::string& s : OwnSegments()) {
    if (s == sizeAndPerms) return true;
  }
  return false;
}

const std::string kPresenterSegment = std::to_string(kW * kH * 4) + " 600";

struct TestWindow {
  SDL_Window* window = nullptr;
  Display* display = nullptr;
  ::Window xwindow = 0;
  bool Open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow("presenter", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
  }
  ~TestWindow() {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  // Waits until the server shows the window.
  bool Viewable() {
    for (int i = 0; i < 200; ++i) {
      SDL_PumpEvents();
      XWindowAttributes a;
      if (XGetWindowAttributes(display, xwindow, &a) && a.map_state == IsViewable) return true;
      SDL_Delay(10);
    }
    return false;
  }
  // The pixels that differ from `colour` in the window as the server holds it.
  long Differing(std::uint32_t colour) {
    XImage* image = XGetImage(display, xwindow, 0, 0, kW, kH, AllPlanes, ZPixmap);
    if (!image) return -1;
    long wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != colour;
    }
    XDestroyImage(image);
    return wrong;
  }
};

void Fill(screen::X11Presenter& p, std::uint32_t colour) {
  std::fill(p.Pixels(), p.Pixels() + std::size_t(p.Pitch() / 4) * p.Height(), 0xFF000000u | colour);
}

}  // namespace

// A send through shared memory has been read by the server when it returns: pixels drawn
// right after it, and not sent, do not reach the window.
TEST(PresenterOnX, ASendThroughSharedMemoryIsReadBeforeItReturns) {
  TestWindow w;
  ASSERT_TRUE(w.Open()) << SDL_GetError();
  auto p = screen::X11Presenter::Open(w.window);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->Resize(kW, kH));
  ASSERT_TRUE(HasSegment(kPresenterSegment))
      << "the picture is not in shared memory: " << ::testing::PrintToString(OwnSegments());
  Fill(*p, 0x000000);
  p->MapWithPicture();
  SDL_ShowWindow(w.window);
  ASSERT_TRUE(w.Viewable());
  const screen::PixelBox whole{0, 0, kW, kH};
  int torn = 0;
  std::string seen;
  for (int i = 0; i < 20; ++i) {
    const std::uint32_t sent = i % 2 ? 0x0000AA : 0xAA5500, drawn = i % 2 ? 0xFFFF55 : 0x55FFFF;
    Fill(*p, sent);
    p->Send(&whole, 1);
    Fill(*p, drawn);  // the next frame, being drawn
    const long wrong = w.Differing(sent);
    if (wrong != 0) {
      ++torn;
      seen += " " + std::to_string(wrong);
    }
  }
  EXPECT_EQ(torn, 0) << "of 20 sends, wrong pixels on the server:" << seen;
}

// An X error of another request while the shared memory is attached reaches the handler that
// was there before, and the attach still succeeds.
TEST(PresenterOnX, OtherErrorsDuringTheAttachReachThePreviousHandler) {
  TestWindow w;
  ASSERT_TRUE(w.Open()) << SDL_GetError();
  auto p = screen::X11Presenter::Open(w.window);
  ASSERT_NE(p, nullptr);
  XSync(w.display, False);
  XErrorHandler before = XSetErrorHandler(RecordError);
  g_errors.clear();
  XFreePixmap(w.display, 0x1F00000F);  // no such pixmap: its error arrives with the attach's reply
  const bool resized = p->Resize(kW, kH);
  XSync(w.display, False);
  XSetErrorHandler(before);
  ASSERT_TRUE(resized);
  ASSERT_EQ(g_errors.size(), 1u);
  EXPECT_EQ(g_errors[0].error_code, BadPixmap);
  EXPECT_TRUE(HasSegment(kPresenterSegment)) << "the attach was taken for refused";
}

// A server that may not read the program's memory (here one reached over TCP, which cannot
// tell who the client is) refuses the attach: the presenter then copies the pixels into its
// requests, and the refusal reaches no error handler.
TEST(PresenterOnX, ARefusedAttachFallsBackToCopiedPixels) {
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && display[0] == ':') << "run by CTest on a server that listens on TCP";
  setenv("DISPLAY", ("127.0.0.1" + std::string(display)).c_str(), 1);
  TestWindow w;
  ASSERT_TRUE(w.Open()) << SDL_GetError() << " (the X server must listen on TCP: -listen tcp)";
  auto p = screen::X11Presenter::Open(w.window);
  ASSERT_NE(p, nullptr);
  XSync(w.display, False);
  XErrorHandler before = XSetErrorHandler(RecordError);
  g_errors.clear();
  ASSERT_TRUE(p->Resize(kW, kH));
  XSync(w.display, False);
  EXPECT_TRUE(g_errors.empty()) << "error " << int(g_errors.empty() ? 0 : g_errors[0].error_code);
  EXPECT_FALSE(HasSegment(kPresenterSegment)) << "the refused segment is still there";
  Fill(*p, 0x000000);
  p->MapWithPicture();
  SDL_ShowWindow(w.window);
  ASSERT_TRUE(w.Viewable());
  Fill(*p, 0x55FF55);
  const screen::PixelBox whole{0, 0, kW, kH};
  p->Send(&whole, 1);
  EXPECT_EQ(w.Differing(0x55FF55), 0);
  XSetErrorHandler(before);
}

// The pixels that differ from `colour` in the viewable window of `w` x `h` under `parent`
// (searched depth first: a window manager puts its frame around it), or -2 when there is none.
long DifferingIn(Display* d, ::Window parent, int w, int h, std::uint32_t colour) {
  ::Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  long wrong = -2;
  if (!XQueryTree(d, parent, &root, &up, &children, &count)) return wrong;
  for (unsigned i = 0; i < count && wrong == -2; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    if (a.width != w || a.height != h) {
      wrong = DifferingIn(d, children[i], w, h, colour);
      continue;
    }
    XImage* image = XGetImage(d, children[i], 0, 0, w, h, AllPlanes, ZPixmap);
    if (!image) continue;
    wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != colour;
    }
    XDestroyImage(image);
  }
  if (children) XFree(children);
  return wrong;
}

// The same through a connection of the test's own, as another program would see the window.
long DifferingOnTheServer(int w, int h, std::uint32_t colour) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return -1;
  const long wrong = DifferingIn(d, DefaultRootWindow(d), w, h, colour);
  XCloseDisplay(d);
  return wrong;
}

// INCLINE_LAB_PRESENTER=sdl (CTest runs this with and without it, and with a window manager):
// the window's pixels go through SDL's window surface, and the program's presenter makes no
// shared memory of its own. Either way the frame is on the server.
TEST(PresenterOnX, TheSwitchLeavesThePixelsToSdl) {
  const char* choice = std::getenv("INCLINE_LAB_PRESENTER");
  const bool sdl = choice && std::string(choice) == "sdl";
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files);
  ASSERT_NE(backend, nullptr);
  std::vector<std::uint8_t> pixels(screen::kWidth * screen::kHeight, 14);
  std::vector<std::uint8_t> cells(screen::kRows * screen::kColumns, ' ');
  for (int i = 0; i < 10; ++i)
    backend->Pause(100, screen::FrameView{pixels.data(), cells.data(), 0, 1});
  EXPECT_EQ(HasSegment(kPresenterSegment), !sdl);
  EXPECT_EQ(DifferingOnTheServer(kW, kH, 0xFFFF55), 0);
}
