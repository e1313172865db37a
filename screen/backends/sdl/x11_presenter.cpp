#include "screen/backends/sdl/x11_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace screen {

namespace {

// Updates of more window pixels than this (a quarter of a megabyte) go through shared memory:
// the server reads them in place, which for a menu move at 2880 x 2160 (114 500 window pixels)
// takes 230-270 us with the round trip against 380-400 us to copy them into the request. The
// screen saver's stars and the animation's steps stay far below it.
constexpr long kCopiedPixelsAtMost = 64 * 1024;

// The errors of one shared-memory attach while it is waited for. The server refuses a segment
// it may not read and write (BadAccess: a server on another machine or in another container),
// and may lack the memory (BadAlloc); an attach is never refused otherwise. Every other error,
// also one of a request sent before the attach, goes to the handler that was there before, as
// it would without the attach. Xlib's error handlers take no context, hence one for the process.
constexpr int kShmAttachRequest = 1;  // the attach's minor request code in the extension
struct AttachTrap {
  int major = 0;             // the shared-memory extension's request code
  unsigned long serial = 0;  // the attach request's
  bool failed = false;
  XErrorHandler previous = nullptr;
};
AttachTrap g_trap;

int TrapAttachError(Display* display, XErrorEvent* error) {
  if (error->request_code == g_trap.major && error->minor_code == kShmAttachRequest &&
      error->serial == g_trap.serial &&
      (error->error_code == BadAccess || error->error_code == BadAlloc)) {
    g_trap.failed = true;
    return 0;
  }
  return g_trap.previous ? g_trap.previous(display, error) : 0;
}

// Attaches the segment of `shm` to the server and waits for its answer: false when the server
// refused it.
bool Attach(Display* display, int major, XShmSegmentInfo& shm) {
  g_trap = AttachTrap{major, NextRequest(display), false, nullptr};
  g_trap.previous = XSetErrorHandler(TrapAttachError);
  const bool sent = XShmAttach(display, &shm) != 0;
  XSync(display, False);
  XSetErrorHandler(g_trap.previous);
  return sent && !g_trap.failed;
}

}  // namespace

struct X11Presenter::X {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  bool shmUsable = false;
  int shmMajor = 0;  // the shared-memory extension's request code
  XShmSegmentInfo shm{};
  XImage* shared = nullptr;  // over the shared segment; null without shared memory
  XImage* copied = nullptr;  // over the same pixels, for XPutImage
};

std::unique_ptr<X11Presenter> X11Presenter::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes)) return nullptr;
  // A direct-colour visual counts too: SDL gives such a window a colour map that maps each
  // channel to itself (Xvfb's default visual is one).
  const Visual* v = attributes.visual;
  if ((v->c_class != TrueColor && v->c_class != DirectColor) || v->red_mask != 0xFF0000 ||
      v->green_mask != 0xFF00 || v->blue_mask != 0xFF ||
      (attributes.depth != 24 && attributes.depth != 32)) {
    return nullptr;
  }
  int formats = 0;
  XPixmapFormatValues* list = XListPixmapFormats(display, &formats);
  bool fourBytes = false;
  for (int i = 0; i < formats; ++i) {
    if (list[i].depth == attributes.depth) fourBytes = list[i].bits_per_pixel == 32;
  }
  if (list) XFree(list);
  const std::uint32_t one = 1;
  const bool littleEndian = *reinterpret_cast<const unsigned char*>(&one) == 1;
  if (!fourBytes || ImageByteOrder(display) != (littleEndian ? LSBFirst : MSBFirst)) {
    return nullptr;
  }
  std::unique_ptr<X11Presenter> p(new X11Presenter);
  p->x_ = std::make_unique<X>();
  p->sdlWindow_ = window;
  X& x = *p->x_;
  x.display = display;
  x.window = xwindow;
  x.visual = attributes.visual;
  x.depth = attributes.depth;
  x.gc = XCreateGC(display, xwindow, 0, nullptr);
  // Shared memory only where the server can attach it: a remote server cannot.
  int firstEvent = 0, firstError = 0;
  x.shmUsable = XShmQueryExtension(display) == True &&
                XQueryExtension(display, "MIT-SHM", &x.shmMajor, &firstEvent, &firstError);
  return p;
}

X11Presenter::~X11Presenter() {
  Release();
  if (x_ && x_->gc) XFreeGC(x_->display, x_->gc);
}

void X11Presenter::Release() {
  X& x = *x_;
  if (x.copied) {
    x.copied->data = nullptr;  // the pixels are freed below, not by Xlib
    XDestroyImage(x.copied);
    x.copied = nullptr;
  }
  if (x.shared) {
    XShmDetach(x.display, &x.shm);
    XSync(x.display, False);
    x.shared->data = nullptr;
    XDestroyImage(x.shared);
    x.shared = nullptr;
    shmdt(x.shm.shmaddr);
    x.shm = {};
  } else {
    std::free(pixels_);
  }
  pixels_ = nullptr;
  width_ = height_ = 0;
}

bool X11Presenter::Resize(int w, int h) {
  if (w == width_ && h == height_ && pixels_) return true;
  Release();
  if (w <= 0 || h <= 0) return false;
  X& x = *x_;
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  if (x.shmUsable) {
    x.shared = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap,
                               nullptr, &x.shm, static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (x.shared) {
      x.shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      x.shm.shmaddr = x.shm.shmid >= 0 ? static_cast<char*>(shmat(x.shm.shmid, nullptr, 0))
                                       : reinterpret_cast<char*>(-1);
      bool attached = false;
      if (x.shm.shmaddr != reinterpret_cast<char*>(-1)) {
        x.shm.readOnly = False;
        attached = Attach(x.display, x.shmMajor, x.shm);
      }
      // The segment goes when the program and the server have both let go of it.
      if (x.shm.shmid >= 0) shmctl(x.shm.shmid, IPC_RMID, nullptr);
      if (attached) {
        x.shared->data = x.shm.shmaddr;
      } else {
        if (x.shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(x.shm.shmaddr);
        x.shared->data = nullptr;
        XDestroyImage(x.shared);
        x.shared = nullptr;
        x.shm = {};
        x.shmUsable = false;
      }
    } else {
      x.shmUsable = false;
    }
  }
  char* data = x.shared ? x.shm.shmaddr : static_cast<char*>(std::malloc(bytes));
  if (!data) return false;
  x.copied = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0, data,
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
  if (!x.copied) {
    if (!x.shared) std::free(data);
    Release();
    return false;
  }
  pixels_ = reinterpret_cast<std::uint32_t*>(data);
  width_ = w;
  height_ = h;
  return true;
}

void X11Presenter::Send(const PixelBox* boxes, int count) {
  X& x = *x_;
  if (!pixels_ || count <= 0) return;
  sentSinceMap_ = true;
  long total = 0;
  for (int i = 0; i < count; ++i) total += static_cast<long>(boxes[i].w) * boxes[i].h;
  const bool shared = x.shared && total > kCopiedPixelsAtMost;
  for (int i = 0; i < count; ++i) {
    const PixelBox& b = boxes[i];
    if (shared) {
      XShmPutImage(x.display, x.window, x.gc, x.shared, b.x, b.y, b.x, b.y,
                   static_cast<unsigned>(b.w), static_cast<unsigned>(b.h), False);
    } else {
      XPutImage(x.display, x.window, x.gc, x.copied, b.x, b.y, b.x, b.y, static_cast<unsigned>(b.w),
                static_cast<unsigned>(b.h));
    }
  }
  // Copied pixels are in the request already; shared ones must be read before they change.
  if (shared) {
    XSync(x.display, False);
  } else {
    XFlush(x.display);
  }
}

bool X11Presenter::WindowSize(int& w, int& h) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(x_->display, x_->window, &a)) return false;
  w = a.width;
  h = a.height;
  return true;
}

bool X11Presenter::Managed() {
  XWindowAttributes root;
  return XGetWindowAttributes(x_->display, DefaultRootWindow(x_->display), &root) &&
         (root.all_event_masks & SubstructureRedirectMask) != 0;
}

PixelBox X11Presenter::Place(const PixelBox& where) {
  X& x = *x_;
  PixelBox was;
  XWindowAttributes a;
  if (XGetWindowAttributes(x.display, x.window, &a)) {
    was = PixelBox{a.x, a.y, a.width, a.height};  // on the root window: no manager reparents it
  }
  XMoveResizeWindow(x.display, x.window, where.x, where.y, static_cast<unsigned>(where.w),
                    static_cast<unsigned>(where.h));
  XRaiseWindow(x.display, x.window);
  XSync(x.display, False);  // in place before the next frame is sized
  return was;
}

void X11Presenter::MapWithPicture() {
  X& x = *x_;
  if (!pixels_) return;
  // The server's first read of new shared memory is slow (about a millisecond per megabyte):
  // it reads the picture into a pixmap of its own while the window is still unmapped.
  const auto w = static_cast<unsigned>(width_), h = static_cast<unsigned>(height_);
  const Pixmap picture = XCreatePixmap(x.display, x.window, w, h, static_cast<unsigned>(x.depth));
  if (x.shared) {
    XShmPutImage(x.display, picture, x.gc, x.shared, 0, 0, 0, 0, w, h, False);
  } else {
    XPutImage(x.display, picture, x.gc, x.copied, 0, 0, 0, 0, w, h);
  }
  XSync(x.display, False);  // read before the pixels change
  if (Managed()) {
    // A window manager maps the window when it is ready: the picture is the window's
    // background until then, painted by the server as the window becomes viewable.
    XSetWindowBackgroundPixmap(x.display, x.window, picture);
    backgroundSet_ = true;
  } else {
    // Mapped and copied from the pixmap in the same flush: the window is viewable with its
    // picture one copy later.
    XMapRaised(x.display, x.window);
    XCopyArea(x.display, picture, x.window, x.gc, 0, 0, w, h, 0, 0);
  }
  XFreePixmap(x.display, picture);  // a background keeps its pixmap
  XFlush(x.display);
  pictureAtMap_ = true;
  sentSinceMap_ = false;
}

bool X11Presenter::TakeMapExposure() {
  if (!pictureAtMap_) return false;
  pictureAtMap_ = false;
  if (backgroundSet_) {
    // Black again, so that a later exposure shows no old picture.
    X& x = *x_;
    XSetWindowBackground(x.display, x.window, x.depth == 32 ? 0xFF000000UL : 0UL);
    XFlush(x.display);
    backgroundSet_ = false;
  }
  return !sentSinceMap_;
}

Size X11Presenter::WindowPixels() {
  int w = 0, h = 0;
  if (!WindowSize(w, h)) SDL_GetWindowSize(sdlWindow_, &w, &h);
  return Size{w, h};
}

Canvas X11Presenter::Resize(bool mayHaveChanged) {
  // The server is asked only when the window may have changed; else it is as last presented.
  const Size size = mayHaveChanged || width_ == 0 ? WindowPixels() : Size{width_, height_};
  if (!Resize(size.w, size.h)) return Canvas{};
  return Canvas{reinterpret_cast<std::uint8_t*>(pixels_), Pitch(), Size{width_, height_},
                SDL_PIXELFORMAT_ARGB8888};
}

std::uint32_t X11Presenter::Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
  return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

bool X11Presenter::ShowFirstFrame() {
  MapWithPicture();
  SDL_ShowWindow(sdlWindow_);
  return true;
}

// Full screen is a window manager's business on X: SDL asks the manager for it and then takes
// the window to be as large as the screen. With no manager nobody answers, so the program
// itself makes its window cover the screen, and gives it its place back after.
void X11Presenter::FullScreenChanged(bool fullScreen) {
  if (Managed()) return;
  if (fullScreen) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(sdlWindow_), 0), &b) != 0) return;
    const PixelBox was = Place(PixelBox{b.x, b.y, b.w, b.h});
    if (!windowedPlace_) windowedPlace_ = was;
  } else if (windowedPlace_) {
    Place(*windowedPlace_);
    windowedPlace_.reset();
  }
}

}  // namespace screen
