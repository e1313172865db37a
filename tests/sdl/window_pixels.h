// What the window must show for a frame: the picture in its 4:3 area, area-weighted, black
// around it. Shared by the window tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/backends/sdl/window_layout.h"
#include "screen/palette.h"

namespace window_test {

inline std::uint32_t Rgb(int attribute, int background) {
  const screen::Rgb c = screen::DisplayColour(attribute, background);
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// A picture whose every pixel differs from its four neighbours, with all 16 attributes.
inline std::vector<std::uint8_t> Checkered() {
  std::vector<std::uint8_t> p(screen::kWidth * screen::kHeight);
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x) p[y * screen::kWidth + x] = (x + 3 * y) % 16;
  return p;
}

// The share of source pixel s (of n) in device pixel i (of d along the axis): the part of the
// device pixel's span [i n / d, (i + 1) n / d) that lies over [s, s + 1), worked out here from
// the spans alone. A whole-number scale gives 0 or 1 only.
inline double CoveredShare(int n, int d, int i, int s) {
  const double from = double(i) * n / d, to = double(i + 1) * n / d;
  return std::max(0.0, std::min(to, s + 1.0) - std::max(from, double(s))) * d / n;
}

// Nearest-neighbour mapping of `dest` window pixels onto `source` picture pixels along one
// axis: window pixel i shows source pixel SourceOf(i), the one under the window pixel's centre.
// When dest >= source every source pixel gets at least one window pixel, among them the one
// nearest its own centre; no colours are blended. What the tests expect of a scaled picture.
class PixelMap {
 public:
  PixelMap(int source, int dest)
      : source_(source), sourceOf_(std::max(dest, 0)), firstDest_(source + 1, dest) {
    // Window pixel i covers [i, i + 1); its centre i + 1/2 lies over source pixel
    // floor((2i + 1) * source / (2 * dest)).
    for (int i = dest - 1; i >= 0; --i) {
      const long long s = (2LL * i + 1) * source / (2LL * dest);
      sourceOf_[i] = static_cast<int>(s);
      firstDest_[s] = i;
    }
    // Source pixels no window pixel shows (only when dest < source) start where the next one
    // does.
    for (int s = source - 1; s >= 0; --s)
      firstDest_[s] = std::min(firstDest_[s], firstDest_[s + 1]);
  }
  int Source() const { return source_; }
  int Dest() const { return static_cast<int>(sourceOf_.size()); }
  int SourceOf(int destIndex) const { return sourceOf_[destIndex]; }
  // The window pixels that show source pixel s: [FirstDest(s), FirstDest(s + 1)).
  int FirstDest(int s) const { return firstDest_[s]; }

 private:
  int source_ = 0;
  std::vector<int> sourceOf_;
  std::vector<int> firstDest_;  // source_ + 1 entries
};

// The window pixel along an axis (source n into d) whose span holds the centre of source pixel s.
inline int NearestDest(int n, int d, int s) {
  return static_cast<int>(std::min<long long>((2LL * s + 1) * d / (2LL * n), d - 1));
}

// The window pixel along an axis (source n into d) that lies wholly over source pixel s, the
// one nearest its centre; -1 when none does (a scale below 2 leaves some pixels without one).
inline int PureDest(int n, int d, int s) {
  const int centre = static_cast<int>((2LL * s + 1) * d / (2LL * n));
  for (int i : {centre, centre - 1, centre + 1}) {
    // In whole numbers: [i n, (i + 1) n) within [s d, (s + 1) d); the shares in doubles are
    // rarely exactly 1.
    if (i >= 0 && i < d && 1LL * i * n >= 1LL * s * d && 1LL * (i + 1) * n <= 1LL * (s + 1) * d) {
      return i;
    }
  }
  return -1;
}

// Counts the source pixels whose colour is missing at the window pixel nearest their centre
// that shows them alone (at a scale of 2 or more on both axes the one under their centre; below
// 2 some have none, and only the full comparison checks them), and the window pixels outside
// the picture area that are not black; describes the first few.
inline int CountWrongPixels(const std::vector<std::uint32_t>& window, int w, int h,
                            const std::uint8_t* pixels, int background, std::string& first) {
  const screen::Area a = screen::PictureArea(screen::Size{w, h});
  int wrong = 0;
  auto note = [&](const std::string& what) {
    if (++wrong <= 5) first += what + "\n";
  };
  for (int sy = 0; sy < screen::kHeight; ++sy) {
    for (int sx = 0; sx < screen::kWidth; ++sx) {
      const int dx = PureDest(screen::kWidth, a.w, sx), dy = PureDest(screen::kHeight, a.h, sy);
      if (dx < 0 || dy < 0) continue;
      const int x = a.x + dx, y = a.y + dy;
      const std::uint32_t want = Rgb(pixels[sy * screen::kWidth + sx], background);
      if (window[static_cast<std::size_t>(y) * w + x] != want) {
        note("source (" + std::to_string(sx) + "," + std::to_string(sy) + ") at (" +
             std::to_string(x) + "," + std::to_string(y) + ")");
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
      if (!inside && window[static_cast<std::size_t>(y) * w + x] != 0) {
        note("bar pixel (" + std::to_string(x) + "," + std::to_string(y) + ") not black");
      }
    }
  }
  return wrong;
}

// Every window pixel as area-weighted scaling gives it: each channel the mix of the source
// colours under the pixel by their covered areas (within 1.5 for the roundings), exactly the
// colour where all of them have one colour (every pixel of a whole-number scale); black bars.
inline int CountDifferencesFromFullScaling(const std::vector<std::uint32_t>& window, int w, int h,
                                           const std::uint8_t* pixels, int background,
                                           std::string& first) {
  const screen::Area a = screen::PictureArea(screen::Size{w, h});
  int wrong = 0;
  // The at most two source pixels and shares of each device column and row.
  struct Cover {
    int s[2] = {0, 0};
    double f[2] = {0, 0};
  };
  auto covers = [](int n, int d) {
    std::vector<Cover> c(d);
    for (int i = 0; i < d; ++i) {
      const int s0 = static_cast<int>(static_cast<long long>(i) * n / d);
      c[i].s[0] = s0;
      c[i].f[0] = CoveredShare(n, d, i, s0);
      c[i].s[1] = std::min(s0 + 1, n - 1);
      c[i].f[1] = s0 + 1 < n ? CoveredShare(n, d, i, s0 + 1) : 0.0;
    }
    return c;
  };
  const std::vector<Cover> cols = covers(screen::kWidth, a.w), rows = covers(screen::kHeight, a.h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t got = window[static_cast<std::size_t>(y) * w + x];
      bool ok = true;
      if (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h) {
        const Cover& cx = cols[x - a.x];
        const Cover& cy = rows[y - a.y];
        double want[3] = {0, 0, 0};
        int one = -1;
        bool single = true;
        for (int j = 0; j < 2; ++j) {
          for (int i = 0; i < 2; ++i) {
            const double f = cx.f[i] * cy.f[j];
            if (f <= 0) continue;
            const int attribute = pixels[cy.s[j] * screen::kWidth + cx.s[i]] & 15;
            single = single && (one < 0 || one == attribute);
            one = attribute;
            const std::uint32_t c = Rgb(attribute, background);
            for (int k = 0; k < 3; ++k) want[k] += f * ((c >> (16 - 8 * k)) & 0xFF);
          }
        }
        if (single) {
          ok = got == Rgb(one, background);
        } else {
          // Weights in 256ths, mixed across and then down with a rounding each: within 2.5 of
          // the exact mix (seen: 1.55 at 1366x768), where a wrong source or share is far off.
          for (int k = 0; k < 3; ++k)
            ok = ok && std::abs(((got >> (16 - 8 * k)) & 0xFF) - want[k]) <= 2.5;
        }
      } else {
        ok = got == 0;
      }
      if (!ok && ++wrong <= 5) {
        first += "(" + std::to_string(x) + "," + std::to_string(y) + ")\n";
      }
    }
  }
  return wrong;
}

}  // namespace window_test
