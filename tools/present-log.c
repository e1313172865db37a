// A presentation log of the window program, for tools/measure-window.sh, kept out of the
// program itself: loaded with LD_PRELOAD, it stands between the program and Xlib's image calls.
// The pixels put into a window (XPutImage, XShmPutImage) are summed until the flush or sync that
// ends the presentation; then one line goes to the file named by WINDOW_PRESENT_LOG:
//   CLOCK_MONOTONIC microseconds, window pixels sent, rectangles they were sent in.
// The program's own calls into Xlib pass through here; SDL's, which it looks up in the library
// itself, do not, so the log covers the program's own X presenter.
//   cc -O2 -shared -fPIC -o present-log.so tools/present-log.c -ldl
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long pixels = 0;
static long long rects = 0;
static FILE* out = NULL;

static void* Next(const char* name) {
  return dlsym(RTLD_NEXT, name);
}

static void Logged(unsigned w, unsigned h) {
  pixels += (long long)w * h;
  ++rects;
}

// Ends a presentation: one line, when pixels were put since the last one.
static void Presented(void) {
  if (rects == 0) return;
  if (!out) {
    const char* name = getenv("WINDOW_PRESENT_LOG");
    if (!name || !*name || !(out = fopen(name, "w"))) {
      pixels = rects = 0;
      return;
    }
  }
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  fprintf(out, "%lld %lld %lld\n", (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000, pixels, rects);
  fflush(out);
  pixels = rects = 0;
}

int XPutImage(Display* d, Drawable to, GC gc, XImage* image, int sx, int sy, int dx, int dy,
              unsigned w, unsigned h) {
  static int (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned);
  if (!real) *(void**)&real = Next("XPutImage");
  Logged(w, h);
  return real(d, to, gc, image, sx, sy, dx, dy, w, h);
}

Bool XShmPutImage(Display* d, Drawable to, GC gc, XImage* image, int sx, int sy, int dx, int dy,
                  unsigned w, unsigned h, Bool sendEvent) {
  static Bool (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned,
                      Bool);
  if (!real) *(void**)&real = Next("XShmPutImage");
  Logged(w, h);
  return real(d, to, gc, image, sx, sy, dx, dy, w, h, sendEvent);
}

int XFlush(Display* d) {
  static int (*real)(Display*);
  if (!real) *(void**)&real = Next("XFlush");
  const int r = real(d);
  Presented();
  return r;
}

int XSync(Display* d, Bool discard) {
  static int (*real)(Display*, Bool);
  if (!real) *(void**)&real = Next("XSync");
  const int r = real(d, discard);
  Presented();
  return r;
}
