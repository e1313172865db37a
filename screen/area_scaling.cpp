#include "screen/area_scaling.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace screen {

AxisWeights::AxisWeights(int source, int dest, bool blend)
    : source_(source),
      sourceOf_(std::max(dest, 0)),
      weight_(std::max(dest, 0), kWeightOne),
      firstDest_(source + 1, -1),
      endDest_(source + 1, -1) {
  const long long n = source, d = std::max(dest, 0);
  unblended_ = !blend || d < n || d % n == 0;
  for (long long i = 0; i < d; ++i) {
    long long s = 0;
    int w = kWeightOne;
    if (unblended_) {
      s = (2 * i + 1) * n / (2 * d);  // the source pixel under the device pixel's centre
    } else {
      // In units of 1/(n d) of the source: device pixel i covers [i n, (i + 1) n), source pixel
      // s covers [s d, (s + 1) d); a device pixel (of length n) meets at most two of them.
      s = i * n / d;
      const long long first = std::min((i + 1) * n, (s + 1) * d) - i * n;
      w = static_cast<int>((first * kWeightOne + n / 2) / n);
      if (w == 0) {  // the first one's sliver rounds to nothing
        ++s;
        w = kWeightOne;
      }
    }
    sourceOf_[i] = static_cast<int>(s);
    weight_[i] = w;
    for (long long t = s; t <= s + (w < kWeightOne ? 1 : 0); ++t) {
      if (firstDest_[t] < 0) firstDest_[t] = static_cast<int>(i);
      endDest_[t] = static_cast<int>(i + 1);
    }
  }
  // Source pixels that no device pixel shows (only when dest < source) take an empty run where
  // the next one starts.
  firstDest_[source] = endDest_[source] = static_cast<int>(d);
  for (int s = source - 1; s >= 0; --s) {
    if (firstDest_[s] < 0) firstDest_[s] = endDest_[s] = firstDest_[s + 1];
  }
}

namespace {

// One source row scaled across into device columns [x0, x1). Flattened, as ScalePicture is.
[[gnu::flatten]] void ScaleAcross(const std::uint8_t* in, const std::uint32_t colours[16],
                                  const AxisWeights& columns, int x0, int x1, std::uint32_t* to) {
  for (int x = x0; x < x1; ++x) {
    const int s = columns.SourceOf(x), w = columns.WeightOf(x);
    std::uint32_t c = colours[in[s] & 15];
    // A colour mixed with itself is itself: most of a picture is even areas.
    if (w != AxisWeights::kWeightOne && ((in[s] ^ in[s + 1]) & 15) != 0) {
      c = MixColours(c, colours[in[s + 1] & 15], w);
    }
    to[x - x0] = c;
  }
}

}  // namespace

// Flattened: every call in it inlined, the hot loops' too, which the browser's first compilation
// of the page does not do.
[[gnu::flatten]] DeviceBox ScalePicture(const std::uint8_t* pixels, int width,
                                        const std::uint32_t colours[16], const AxisWeights& columns,
                                        const AxisWeights& rows, int r0, int r1, int c0, int c1,
                                        std::uint32_t* out, int pitch,
                                        std::vector<std::uint32_t>& rowBuffer) {
  const int x0 = columns.FirstDest(c0), x1 = columns.EndDest(c1);
  const int y0 = rows.FirstDest(r0), y1 = rows.EndDest(r1);
  if (x1 <= x0 || y1 <= y0) return {};
  const int n = x1 - x0;
  rowBuffer.resize(2 * static_cast<std::size_t>(n));
  // Source rows scaled across, kept while the device rows below still show them.
  std::uint32_t* upper = rowBuffer.data();
  std::uint32_t* lower = upper + n;
  int upperRow = -1, lowerRow = -1;
  // A source row that is the same as the one the other buffer holds, over the source columns
  // these device columns show (most rows of even areas are), is copied from it, not scaled.
  const int first = columns.SourceOf(x0);
  const int span = std::min(width - 1, columns.SourceOf(x1 - 1) + 1) - first + 1;
  auto across = [&](int sr, std::uint32_t* to, const std::uint32_t* other, int otherRow) {
    const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(sr) * width;
    if (otherRow >= 0 &&
        std::memcmp(in + first, pixels + static_cast<std::ptrdiff_t>(otherRow) * width + first,
                    static_cast<std::size_t>(span)) == 0) {
      std::copy(other, other + n, to);
      return;
    }
    ScaleAcross(in, colours, columns, x0, x1, to);
  };
  for (int y = y0; y < y1; ++y) {
    const int sr = rows.SourceOf(y), w = rows.WeightOf(y);
    if (upperRow != sr) {
      if (lowerRow == sr) {
        std::swap(upper, lower);
        std::swap(upperRow, lowerRow);
      } else {
        across(sr, upper, lower, lowerRow);
        upperRow = sr;
      }
    }
    std::uint32_t* to = out + static_cast<std::ptrdiff_t>(y) * pitch + x0;
    if (w == AxisWeights::kWeightOne) {
      std::copy(upper, upper + n, to);
      continue;
    }
    if (lowerRow != sr + 1) {
      across(sr + 1, lower, upper, upperRow);
      lowerRow = sr + 1;
    }
    for (int i = 0; i < n; ++i) {
      to[i] = upper[i] == lower[i] ? upper[i] : MixColours(upper[i], lower[i], w);
    }
  }
  return DeviceBox{x0, y0, n, y1 - y0};
}

}  // namespace screen
