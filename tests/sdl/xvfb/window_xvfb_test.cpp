// The window on a real X server (Xvfb at 1920 x 1080, started by CTest through xvfb-run): the
// default size, and in the window and in full screen every source pixel's exact colour at the
// window pixel nearest its centre, read back both from the window's surface and from the X
// server itself (xwd of the window).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/backends/sdl/sdl_backend.h"
#include "screen/memory_file_system.h"
#include "window_pixels.h"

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

// The program's window as the X server holds it, 0xRRGGBB, from `xwd` of the window that
// xdotool finds by its title (24 or 32 bits per pixel, true colour).
bool ReadScreen(std::vector<std::uint32_t>& out, int& w, int& h, std::string& why) {
  FILE* pipe = popen("xwd -silent -id $(xdotool search --name '^Incline Lab$' | head -1)", "r");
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
  const std::uint32_t headerSize = Be32(d, 0), byteOrder = Be32(d, 28), bpp = Be32(d, 44),
                      bytesPerLine = Be32(d, 48), ncolors = Be32(d, 76);
  w = static_cast<int>(Be32(d, 16));
  h = static_cast<int>(Be32(d, 20));
  if (bpp != 24 && bpp != 32) {
    why = "xwd gave " + std::to_string(bpp) + " bits per pixel";
    return false;
  }
  // A depth-24 screen may give 24 as its bits per pixel while its lines hold 4 bytes a pixel.
  const std::size_t bytes = bytesPerLine >= std::uint32_t(w) * 4 ? 4 : bpp / 8,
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

// Lets the window manager-less server map and size the window.
void Settle() {
  SDL_Event e;
  for (int i = 0; i < 50; ++i) {
    while (SDL_PollEvent(&e)) {
    }
    SDL_Delay(10);
  }
}

void CheckEverySourcePixel(screen::SdlBackend& backend, int expectW, int expectH) {
  std::vector<std::uint8_t> pixels = window_test::Checkered();
  std::vector<std::uint8_t> cells(screen::kRows * screen::kColumns, ' ');
  Settle();
  backend.PresentNow(screen::FrameView{pixels.data(), cells.data(), 0, 1});
  int w = 0, h = 0;
  const std::vector<std::uint32_t> window = backend.ReadWindow(w, h);
  ASSERT_EQ(w, expectW);
  ASSERT_EQ(h, expectH);
  std::string where;
  EXPECT_EQ(window_test::CountWrongPixels(window, w, h, pixels.data(), 0, where), 0) << where;

  // The same pixels on the X server.
  std::vector<std::uint32_t> desktop;
  int dw = 0, dh = 0;
  std::string why;
  ASSERT_TRUE(ReadScreen(desktop, dw, dh, why)) << why;
  ASSERT_EQ(dw, w);
  ASSERT_EQ(dh, h);
  const std::vector<std::uint32_t>& shown = desktop;
  where.clear();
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

TEST(WindowOnX, FullScreenKeepsFourToThreeWithBlackBars) {
  screen::MemoryFileSystem files;
  auto backend = screen::SdlBackend::Create(files, screen::WindowOptions{true});
  ASSERT_NE(backend, nullptr);
  CheckEverySourcePixel(*backend, 1920, 1080);
}
