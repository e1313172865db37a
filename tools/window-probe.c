/* Microsecond pollers of an X window for tools/measure-window.sh (CLOCK_MONOTONIC times).
 *   window-probe first-frame PROGRAM [ARGS...]
 *       Starts PROGRAM and polls the X server: the first time a new top-level window is
 *       viewable (the start of that poll), and the first time its middle row holds what it
 *       holds once the program has settled. Prints "window ID", "viewable US" and "frame US" (microseconds after the
 *       fork) and leaves the program running; its process id on the first line ("pid PID").
 *   window-probe latency WINDOW N
 *       Key to screen: finds a window pixel that the Down key changes (and Up changes back),
 *       then N times sends Down (or Up) through XTest and polls that pixel until it changes.
 *       Prints every time in microseconds, then "median US".
 *   window-probe fill-window W H
 *       A bare X client for comparison: maps a W x H window and fills it in the same flush.
 * Built by the script: cc -O2 window-probe.c -lX11 -l:libXtst.so.6 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* From libXtst (its development header is not needed for two calls). */
extern int XTestFakeKeyEvent(Display *, unsigned int keycode, Bool is_press, unsigned long delay);

static long long NowUs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

static int IgnoreErrors(Display *d, XErrorEvent *e) {
  (void)d;
  (void)e;
  return 0;
}

static unsigned long long RowHash(Display *d, Window w, int width, int y) {
  XImage *image = XGetImage(d, w, 0, y, (unsigned)width, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long long h = 1469598103934665603ULL;
  for (int x = 0; x < width; ++x) h = (h ^ (XGetPixel(image, x, 0) & 0xFFFFFF)) * 1099511628211ULL;
  XDestroyImage(image);
  return h;
}

static int FirstFrame(char **argv) {
  Display *d = XOpenDisplay(NULL);
  if (!d) return fprintf(stderr, "window-probe: no display\n"), 1;
  XSetErrorHandler(IgnoreErrors);
  Window root = DefaultRootWindow(d), parent, *kids = NULL;
  unsigned n = 0, before = 0;
  XQueryTree(d, root, &root, &parent, &kids, &n);
  Window *old = malloc(sizeof(Window) * (n + 1));
  memcpy(old, kids, sizeof(Window) * n);
  before = n;
  XFree(kids);
  const long long t0 = NowUs();
  pid_t pid = fork();
  if (pid == 0) {
    /* The program keeps running after the probe: it must not hold the probe's output open. */
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv);
    _exit(127);
  }
  printf("pid %d\n", (int)pid);
  Window w = 0;
  long long viewable = -1, frame = -1;
  int width = 0, height = 0;
  enum { kMaxPolls = 400000 };
  static long long when[kMaxPolls];
  static unsigned long long hash[kMaxPolls];
  int polls = 0;
  while (NowUs() - t0 < 10000000) {
    if (!w) {
      /* Viewable from the start of the poll that first sees it so: a reply can wait behind the
         program's first frame on the server, and its arrival would make the frame look quicker. */
      const long long asked = NowUs();
      XQueryTree(d, root, &root, &parent, &kids, &n);
      for (unsigned i = 0; i < n && !w; ++i) {
        int known = 0;
        for (unsigned j = 0; j < before; ++j) known |= kids[i] == old[j];
        XWindowAttributes a;
        if (!known && XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable &&
            a.width > 1) {
          w = kids[i];
          viewable = asked - t0;
          width = a.width;
          height = a.height;
        }
      }
      XFree(kids);
      continue;
    }
    if (polls < kMaxPolls) {
      hash[polls] = RowHash(d, w, width, height / 2);
      when[polls++] = NowUs() - t0;
    }
    if (NowUs() - t0 - viewable > 1500000) break; /* settled by then */
  }
  if (!w) return fprintf(stderr, "window-probe: no window appeared\n"), 1;
  const unsigned long long final = RowHash(d, w, width, height / 2);
  for (int i = 0; i < polls && frame < 0; ++i) {
    if (hash[i] == final) frame = when[i];
  }
  printf("window %lu\nsize %dx%d\nviewable %lld\nframe %lld\npolls %d\n", (unsigned long)w, width,
         height, viewable, frame, polls);
  return 0;
}

static unsigned long PixelAt(Display *d, Window w, int x, int y) {
  XImage *image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0UL;
  const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return p;
}

static void Key(Display *d, KeySym sym) {
  const KeyCode code = XKeysymToKeycode(d, sym);
  XTestFakeKeyEvent(d, code, True, 0);
  XTestFakeKeyEvent(d, code, False, 0);
  XFlush(d);
}

static int CompareLl(const void *a, const void *b) {
  const long long x = *(const long long *)a, y = *(const long long *)b;
  return x < y ? -1 : x > y;
}

static int Latency(Window w, int count) {
  Display *d = XOpenDisplay(NULL);
  if (!d) return fprintf(stderr, "window-probe: no display\n"), 1;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return fprintf(stderr, "window-probe: no window\n"), 1;
  XWarpPointer(d, None, w, 0, 0, 0, 0, a.width / 2, a.height / 2);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  usleep(200000);
  /* A pixel that Down changes (and Up changes back): the first difference. */
  XImage *was = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  Key(d, XK_Down);
  usleep(400000);
  XImage *now = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  int px = -1, py = -1;
  for (int y = 0; y < a.height && px < 0; ++y) {
    for (int x = 0; x < a.width && px < 0; ++x) {
      if ((XGetPixel(was, x, y) & 0xFFFFFF) != (XGetPixel(now, x, y) & 0xFFFFFF)) px = x, py = y;
    }
  }
  XDestroyImage(was);
  XDestroyImage(now);
  if (px < 0) return fprintf(stderr, "window-probe: Down changed no pixel\n"), 1;
  long long *times = calloc((size_t)count, sizeof *times);
  for (int i = 0; i < count; ++i) {
    const unsigned long before = PixelAt(d, w, px, py);
    const long long t = NowUs();
    Key(d, i % 2 == 0 ? XK_Up : XK_Down);
    while (PixelAt(d, w, px, py) == before && NowUs() - t < 1000000) {
    }
    times[i] = NowUs() - t;
    printf("%lld\n", times[i]);
    usleep(150000);
  }
  qsort(times, (size_t)count, sizeof *times, CompareLl);
  printf("pixel %d %d\nmedian %lld\n", px, py, times[count / 2]);
  return 0;
}

/* The floor for a first frame: a bare client that maps a W x H window and fills it with one
   colour in the same flush, then waits to be ended. */
static int FillWindow(int width, int height) {
  Display *d = XOpenDisplay(NULL);
  if (!d) return fprintf(stderr, "window-probe: no display\n"), 1;
  const int s = DefaultScreen(d);
  Window w = XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, (unsigned)width, (unsigned)height, 0,
                                 0, 0);
  XSetWindowAttributes none;
  none.background_pixmap = None;
  XChangeWindowAttributes(d, w, CWBackPixmap, &none);
  GC gc = XCreateGC(d, w, 0, NULL);
  XSetForeground(d, gc, 0xAAAAAA);
  XSync(d, False);
  XMapRaised(d, w);
  XFillRectangle(d, w, gc, 0, 0, (unsigned)width, (unsigned)height);
  XFlush(d);
  pause();
  return 0;
}

int main(int argc, char **argv) {
  setvbuf(stdout, NULL, _IOLBF, 0);
  if (argc >= 3 && strcmp(argv[1], "first-frame") == 0) return FirstFrame(argv + 2);
  if (argc == 4 && strcmp(argv[1], "latency") == 0) {
    return Latency((Window)strtoul(argv[2], NULL, 0), atoi(argv[3]));
  }
  if (argc == 4 && strcmp(argv[1], "fill-window") == 0) return FillWindow(atoi(argv[2]), atoi(argv[3]));
  fprintf(stderr,
          "usage: window-probe first-frame PROGRAM [ARGS...] | latency WINDOW N |"
          " fill-window W H\n");
  return 2;
}
