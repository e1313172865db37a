// Area-weighted scaling: the weights of one axis, and the scaled picture on tiny framebuffers
// against the covered areas worked out independently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "screen/area_scaling.h"

using screen::AxisWeights;

namespace {

constexpr int kOne = AxisWeights::kWeightOne;

// The share of source pixel s in device pixel i, as the weights give it (0..1).
double Share(const AxisWeights& a, int i, int s) {
  if (a.SourceOf(i) == s) return a.WeightOf(i) / double(kOne);
  if (a.SourceOf(i) + 1 == s) return (kOne - a.WeightOf(i)) / double(kOne);
  return 0;
}

// The exact covered share: device pixel i covers [i n / d, (i + 1) n / d) of the source.
double ExactShare(int n, int d, int i, int s) {
  const double from = double(i) * n / d, to = double(i + 1) * n / d;
  return std::max(0.0, std::min(to, s + 1.0) - std::max(from, double(s))) * d / n;
}

}  // namespace

TEST(AxisWeights, ScaleOnePointSixGivesTheCoveredShares) {
  // 640 -> 1024: five source pixels in eight device pixels, the same pattern all along.
  const AxisWeights a(640, 1024);
  EXPECT_FALSE(a.Unblended());
  const struct {
    int source, weight;
  } period[8] = {{0, 256}, {0, 154}, {1, 256}, {1, 51}, {2, 205}, {3, 256}, {3, 102}, {4, 256}};
  for (int i = 0; i < 1024; ++i) {
    const int k = i % 8, base = i / 8 * 5;
    ASSERT_EQ(a.SourceOf(i), base + period[k].source) << i;
    ASSERT_EQ(a.WeightOf(i), period[k].weight) << i;
  }
  // Every column's width is 1.6 device pixels in sum.
  for (int s = 0; s < 640; ++s) {
    double width = 0;
    for (int i = a.FirstDest(s); i < a.EndDest(s); ++i) width += Share(a, i, s);
    ASSERT_NEAR(width, 1.6, 1.5 / kOne) << s;
  }
  // The edges: the first and last device pixels show the first and last source pixels whole.
  EXPECT_EQ(a.FirstDest(0), 0);
  EXPECT_EQ(a.EndDest(639), 1024);
  EXPECT_EQ(a.SourceOf(1023), 639);
  EXPECT_EQ(a.WeightOf(1023), kOne);
  EXPECT_EQ(a.FirstDest(640), 1024);
}

TEST(AxisWeights, WholeNumberScalesAndSmallerOutputsNeverBlend) {
  struct Case {
    int source, dest;
    bool blend;
  } cases[] =
      {
          {640, 640, true},  {640, 1280, true},  {640, 2560, true}, {350, 700, true},
          {350, 1050, true}, {640, 1024, false}, {350, 768, false}, {350, 960, false},
          {640, 500, true},  // fewer device pixels than source pixels: the one under each centre
      };
  for (const Case& c : cases) {
    const AxisWeights a(c.source, c.dest, c.blend);
    EXPECT_TRUE(a.Unblended()) << c.source << " into " << c.dest;
    for (int i = 0; i < c.dest; ++i) {
      ASSERT_EQ(a.WeightOf(i), kOne) << c.source << " into " << c.dest << " at " << i;
      // The source pixel under the device pixel's centre, as nearest neighbour has it.
      ASSERT_EQ(a.SourceOf(i), int((2LL * i + 1) * c.source / (2LL * c.dest))) << i;
    }
  }
}

// Every size the window and the page can have: each device pixel's shares are the covered
// areas, each source pixel's width in sum is the scale, and only its first and last device
// pixels may be blended.
TEST(AxisWeights, EverySourcePixelHasItsExactWidthAtEverySize) {
  struct Axis {
    int source, from, to;
  } axes[] = {{640, 640, 3000}, {350, 350, 2300}};
  for (const Axis& axis : axes) {
    for (int d = axis.from; d <= axis.to; ++d) {
      const AxisWeights a(axis.source, d);
      const int n = axis.source;
      ASSERT_EQ(a.Dest(), d);
      ASSERT_EQ(a.Unblended(), d % n == 0) << d;
      std::vector<double> width(n, 0.0);
      for (int i = 0; i < d; ++i) {
        const int s = a.SourceOf(i);
        ASSERT_TRUE(s >= 0 && s < n && (a.WeightOf(i) == kOne || s + 1 < n)) << d << " " << i;
        ASSERT_TRUE(i == 0 || s >= a.SourceOf(i - 1)) << d << " " << i;
        for (int t = std::max(0, s - 1); t <= std::min(n - 1, s + 2); ++t) {
          ASSERT_NEAR(Share(a, i, t), ExactShare(n, d, i, t), 0.5 / kOne + 1e-9)
              << n << " into " << d << ": device " << i << ", source " << t;
          width[t] += Share(a, i, t);
        }
      }
      for (int s = 0; s < n; ++s) {
        ASSERT_NEAR(width[s], double(d) / n, 1.5 / kOne) << n << " into " << d << " at " << s;
        for (int i = a.FirstDest(s) + 1; i + 1 < a.EndDest(s); ++i) {
          ASSERT_EQ(Share(a, i, s), 1.0) << n << " into " << d << ": inside source " << s;
        }
        ASSERT_GT(Share(a, a.FirstDest(s), s), 0.0);
        ASSERT_GT(Share(a, a.EndDest(s) - 1, s), 0.0);
      }
    }
  }
}

TEST(MixColours, EachChannelIsTheWeightedMeanRounded) {
  struct Case {
    std::uint32_t a, b;
    int weight;
    std::uint32_t expected;
  } cases[] = {
      {0xFF00AA55u, 0xFF00AA55u, 77, 0xFF00AA55u},  // a colour mixed with itself stays exact
      {0xFFFFFFFFu, 0xFF000000u, 256, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0xFF000000u, 0, 0xFF000000u},
      {0xFFFFFFFFu, 0xFF000000u, 128, 0xFF808080u},  // 127.5 rounds up
      {0x00FF0000u, 0xFF0000FFu, 64, 0xBF4000BFu},   // all four bytes, in any order
      {0xFFAA5500u, 0xFF55AAFFu, 192, 0xFF956A40u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen::MixColours(c.a, c.b, c.weight), c.expected)
        << std::hex << c.a << " " << c.b << " " << std::dec << c.weight;
  }
  // At every weight a colour mixed with itself is itself, each of its bytes from 0 to 255: the
  // scaling leaves such pairs unmixed.
  for (int weight = 0; weight <= 256; ++weight) {
    for (std::uint32_t v = 0; v < 256; ++v) {
      const std::uint32_t c = v << 24 | (255 - v) << 16 | (v * 7 % 256) << 8 | (v * 13 % 256);
      ASSERT_EQ(screen::MixColours(c, c, weight), c) << std::hex << c << std::dec << " " << weight;
    }
  }
}

namespace {

// Distinct channel values for each attribute.
std::uint32_t TestColour(int a) {
  return 0xFF000000u | std::uint32_t(a * 17) << 16 | std::uint32_t(255 - a * 13) << 8 |
         std::uint32_t((a * 71) % 256);
}

// One device pixel of the scaled picture, from the exact covered areas, channel `shift`.
double ExactChannel(const std::vector<std::uint8_t>& p, int w, int h, int dw, int dh, int x, int y,
                    int shift) {
  double sum = 0;
  for (int sy = 0; sy < h; ++sy) {
    const double fy = ExactShare(h, dh, y, sy);
    if (fy == 0) continue;
    for (int sx = 0; sx < w; ++sx) {
      const double fx = ExactShare(w, dw, x, sx);
      if (fx != 0) sum += fx * fy * ((TestColour(p[sy * w + sx]) >> shift) & 0xFF);
    }
  }
  return sum;
}

struct Scaled {
  std::vector<std::uint32_t> out;
  screen::DeviceBox box;
};

Scaled ScaleAll(const std::vector<std::uint8_t>& p, int w, int h, int dw, int dh,
                std::vector<std::uint32_t> out = {}) {
  std::uint32_t colours[16];
  for (int a = 0; a < 16; ++a) colours[a] = TestColour(a);
  std::vector<std::uint32_t> buffer;
  out.resize(std::size_t(dw) * dh, 0);
  const screen::DeviceBox box =
      screen::ScalePicture(p.data(), w, colours, AxisWeights(w, dw), AxisWeights(h, dh), 0, h - 1,
                           0, w - 1, out.data(), dw, buffer);
  return {out, box};
}

}  // namespace

// Tiny framebuffers, every device pixel against the exact mix of the areas it covers.
TEST(ScalePicture, EveryDevicePixelIsTheAreaWeightedMix) {
  struct Case {
    int w, h, dw, dh;
  } cases[] = {
      {5, 2, 8, 3},    // 1.6 across, 1.5 down
      {5, 3, 10, 7},   // whole number across, 2.33 down
      {4, 4, 9, 4},    // 2.25 across, whole down (rows unchanged)
      {3, 2, 3, 2},    // the same size
      {7, 5, 11, 13},  // 1.57 and 2.6
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    std::vector<std::uint8_t> p(std::size_t(c.w) * c.h);
    for (auto& v : p) v = std::uint8_t(random() % 16);
    const Scaled s = ScaleAll(p, c.w, c.h, c.dw, c.dh);
    EXPECT_EQ(s.box.x, 0);
    EXPECT_EQ(s.box.y, 0);
    EXPECT_EQ(s.box.w, c.dw);
    EXPECT_EQ(s.box.h, c.dh);
    for (int y = 0; y < c.dh; ++y) {
      for (int x = 0; x < c.dw; ++x) {
        for (int shift : {0, 8, 16}) {
          const double want = ExactChannel(p, c.w, c.h, c.dw, c.dh, x, y, shift);
          const int got = int((s.out[std::size_t(y) * c.dw + x] >> shift) & 0xFF);
          // Two roundings (across, then down) and weights in 1/256.
          ASSERT_NEAR(got, want, 2.0) << c.w << "x" << c.h << " into " << c.dw << "x" << c.dh
                                      << " at (" << x << "," << y << ") channel " << shift;
        }
        ASSERT_EQ(s.out[std::size_t(y) * c.dw + x] >> 24, 0xFFu);
      }
    }
  }
}

// Rows that repeat, and rows that differ from their neighbour in one pixel only (the first
// column, the last, one inside): each device pixel is still the mix of its own source pixels,
// wherever the scaling takes a row from the one it scaled before.
TEST(ScalePicture, RowsLikeTheirNeighboursScaleAsTheirOwn) {
  const int w = 9, h = 12;
  std::vector<std::uint8_t> base(w);
  for (int x = 0; x < w; ++x) base[x] = std::uint8_t(x % 16);
  // Row patterns: the base row, and the base with one pixel changed at 0, w - 1 and 4.
  std::vector<std::vector<std::uint8_t>> patterns(4, base);
  patterns[1][0] = 15;
  patterns[2][w - 1] = 15;
  patterns[3][4] = 15;
  const int order[h] = {0, 0, 1, 1, 0, 2, 2, 2, 0, 3, 0, 0};
  std::vector<std::uint8_t> p;
  for (int row : order) p.insert(p.end(), patterns[row].begin(), patterns[row].end());
  for (const auto& size : {std::pair{14, 19}, std::pair{13, 30}, std::pair{18, 24}}) {
    const auto [dw, dh] = size;
    const Scaled s = ScaleAll(p, w, h, dw, dh);
    for (int y = 0; y < dh; ++y) {
      for (int x = 0; x < dw; ++x) {
        for (int shift : {0, 8, 16}) {
          const double want = ExactChannel(p, w, h, dw, dh, x, y, shift);
          const int got = int((s.out[std::size_t(y) * dw + x] >> shift) & 0xFF);
          ASSERT_NEAR(got, want, 2.0) << dw << "x" << dh << " at (" << x << "," << y << ")";
        }
      }
    }
  }
}

// A one-pixel stroke of white on black: its ink across the stroke is the scale, blended over
// at most one device pixel at each edge, wherever the stroke is.
TEST(ScalePicture, AOnePixelStrokeHasTheScaleAsItsInkEverywhere) {
  const int w = 40, dw = 64;  // 1.6, one row
  for (int at = 0; at < w; ++at) {
    std::vector<std::uint8_t> p(w, 0);
    p[at] = 15;
    std::vector<std::uint32_t> out(dw);
    std::uint32_t colours[16] = {};
    colours[15] = 0xFFFFFFFFu;
    colours[0] = 0xFF000000u;
    std::vector<std::uint32_t> buffer;
    screen::ScalePicture(p.data(), w, colours, AxisWeights(w, dw), AxisWeights(1, 1), 0, 0, 0,
                         w - 1, out.data(), dw, buffer);
    double ink = 0;
    int blended = 0, first = -1, last = -1;
    for (int x = 0; x < dw; ++x) {
      const int v = int(out[x] & 0xFF);
      ink += v / 255.0;
      if (v != 0 && first < 0) first = x;
      if (v != 0) last = x;
      if (v != 0 && v != 255) ++blended;
    }
    EXPECT_NEAR(ink, 1.6, 0.02) << "stroke at " << at;
    EXPECT_LE(blended, 2) << "stroke at " << at;
    for (int x = first + 1; x < last; ++x) EXPECT_EQ(out[x] & 0xFF, 255u) << at << " " << x;
  }
}

// Scaling only a changed rectangle over the last picture gives the picture scaled whole: the
// device pixels shared with unchanged neighbours are written again with their new mix.
TEST(ScalePicture, AChangedRectangleAloneGivesTheWholePictureAgain) {
  const int w = 23, h = 11;
  std::mt19937 random(11);
  const int sizes[][2] = {{37, 25}, {46, 33}, {50, 31}};
  for (const auto& size : sizes) {
    const int dw = size[0], dh = size[1];
    const AxisWeights cols(w, dw), rows(h, dh);
    std::uint32_t colours[16];
    for (int a = 0; a < 16; ++a) colours[a] = TestColour(a);
    std::vector<std::uint8_t> p(std::size_t(w) * h);
    for (auto& v : p) v = std::uint8_t(random() % 16);
    std::vector<std::uint32_t> out = ScaleAll(p, w, h, dw, dh).out;
    std::vector<std::uint32_t> buffer;
    for (int round = 0; round < 200; ++round) {
      const int c0 = int(random() % w), r0 = int(random() % h);
      const int c1 = c0 + int(random() % (w - c0)), r1 = r0 + int(random() % (h - r0));
      for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) p[y * w + x] = std::uint8_t(random() % 16);
      const screen::DeviceBox box = screen::ScalePicture(p.data(), w, colours, cols, rows, r0, r1,
                                                         c0, c1, out.data(), dw, buffer);
      ASSERT_EQ(out, ScaleAll(p, w, h, dw, dh).out) << "round " << round;
      // The box holds every device pixel that shows a changed source pixel.
      ASSERT_EQ(box.x, cols.FirstDest(c0));
      ASSERT_EQ(box.x + box.w, cols.EndDest(c1));
      ASSERT_EQ(box.y, rows.FirstDest(r0));
      ASSERT_EQ(box.y + box.h, rows.EndDest(r1));
    }
  }
}

namespace {

// The scaled picture worked out one device pixel at a time, in the scaling's own arithmetic: a
// source row mixed across (weights in 1/256), then two such rows mixed down. The scaling takes
// runs, repeated rows and agreeing pixels as they come; it must give these bits exactly.
std::vector<std::uint32_t> ScaledPixelByPixel(const std::vector<std::uint8_t>& p, int w, int h,
                                              const std::uint32_t colours[16],
                                              const AxisWeights& cols, const AxisWeights& rows) {
  const int dw = cols.Dest(), dh = rows.Dest();
  auto across = [&](int sy, int x) {
    const std::uint8_t* in = &p[std::size_t(sy) * w];
    const int s = cols.SourceOf(x), wt = cols.WeightOf(x);
    const std::uint32_t c = colours[in[s] & 15];
    if (wt == kOne) return c;
    const std::uint32_t d = colours[in[s + 1] & 15];
    return c == d ? c : screen::MixColours(c, d, wt);
  };
  std::vector<std::uint32_t> out(std::size_t(dw) * dh);
  for (int y = 0; y < dh; ++y) {
    const int sy = rows.SourceOf(y), wt = rows.WeightOf(y);
    for (int x = 0; x < dw; ++x) {
      const std::uint32_t a = across(sy, x);
      std::uint32_t v = a;
      if (wt != kOne) {
        const std::uint32_t b = across(sy + 1, x);
        v = a == b ? a : screen::MixColours(a, b, wt);
      }
      out[std::size_t(y) * dw + x] = v;
    }
  }
  (void)h;
  return out;
}

// A picture like a screen's: runs of one colour of random lengths, rows repeated or changed in
// a few places, so that runs, repeated rows and rows alike but for a few pixels all occur.
std::vector<std::uint8_t> ScreenLikePicture(int w, int h, std::mt19937& random) {
  std::vector<std::uint8_t> p(std::size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = &p[std::size_t(y) * w];
    const int kind = int(random() % 4);
    if (y > 0 && kind == 0) {
      std::copy(row - w, row, row);  // the row above again
    } else if (y > 0 && kind == 1) {
      std::copy(row - w, row, row);  // the row above with a few pixels changed
      for (int k = int(random() % 3); k >= 0; --k) row[random() % w] = std::uint8_t(random() % 16);
    } else {
      for (int x = 0; x < w;) {
        const int run = 1 + int(random() % (kind == 2 ? 3 : 12));
        // Attributes above 15 too: only the low four bits choose the colour.
        const auto a = std::uint8_t(random() % 16 + 16 * (random() % 2));
        for (int k = 0; k < run && x < w; ++k) row[x++] = a;
      }
    }
  }
  return p;
}

}  // namespace

// Every device pixel of screen-like pictures, whole and in changed rectangles, equals the
// pixel-by-pixel mix bit for bit, at scales that blend, whole multiples, smaller sizes and
// unblended ones.
TEST(ScalePicture, EqualsThePixelByPixelMixExactly) {
  struct Case {
    int w, h, dw, dh;
    bool blend;
  } cases[] = {
      {40, 30, 61, 47, true},   // 1.53 and 1.57
      {40, 30, 62, 47, true},   // an even width
      {40, 30, 64, 45, true},   // 1.6 and 1.5
      {40, 30, 80, 90, true},   // whole multiples
      {40, 30, 41, 31, true},   // barely larger: most device pixels blend
      {40, 30, 77, 30, true},   // across only
      {40, 30, 25, 19, true},   // smaller: nearest, no blend
      {40, 30, 97, 71, false},  // larger, unblended
      {1, 1, 3, 5, true},      {2, 1, 3, 1, true},
  };
  std::mt19937 random(35);
  std::uint32_t colours[16];
  for (int a = 0; a < 16; ++a) colours[a] = TestColour(a);
  colours[9] = colours[3];  // two attributes of one colour
  for (const Case& c : cases) {
    const AxisWeights cols(c.w, c.dw, c.blend), rows(c.h, c.dh, c.blend);
    for (int picture = 0; picture < 20; ++picture) {
      std::vector<std::uint8_t> p = ScreenLikePicture(c.w, c.h, random);
      std::vector<std::uint32_t> out(std::size_t(c.dw) * c.dh, 0);
      std::vector<std::uint32_t> buffer;
      screen::ScalePicture(p.data(), c.w, colours, cols, rows, 0, c.h - 1, 0, c.w - 1, out.data(),
                           c.dw, buffer);
      ASSERT_EQ(out, ScaledPixelByPixel(p, c.w, c.h, colours, cols, rows))
          << c.w << "x" << c.h << " into " << c.dw << "x" << c.dh << ", picture " << picture;
      // A changed rectangle scaled over the last picture.
      for (int round = 0; round < 10; ++round) {
        const int c0 = int(random() % c.w), r0 = int(random() % c.h);
        const int c1 = c0 + int(random() % (c.w - c0)), r1 = r0 + int(random() % (c.h - r0));
        std::vector<std::uint8_t> next = ScreenLikePicture(c.w, c.h, random);
        for (int y = r0; y <= r1; ++y)
          for (int x = c0; x <= c1; ++x)
            p[std::size_t(y) * c.w + x] = next[std::size_t(y) * c.w + x];
        screen::ScalePicture(p.data(), c.w, colours, cols, rows, r0, r1, c0, c1, out.data(), c.dw,
                             buffer);
        ASSERT_EQ(out, ScaledPixelByPixel(p, c.w, c.h, colours, cols, rows))
            << c.w << "x" << c.h << " into " << c.dw << "x" << c.dh << ", picture " << picture
            << ", rectangle " << c0 << ".." << c1 << " x " << r0 << ".." << r1;
      }
    }
  }
}
