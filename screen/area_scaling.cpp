#include "screen/area_scaling.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "screen/changed_areas.h"

namespace screen {

AxisWeights::AxisWeights(int source, int dest, bool blend)
    : source_(source),
      sourceOf_(std::max(dest, 0)),
      weight_(std::max(dest, 0), kWeightOne),
      firstDest_(source + 1, -1),
      endDest_(source + 1, -1) {
  const long long n = source, d = std::max(dest, 0);
  unblended_ = !blend || d < n || d % n == 0;
  // Plain arrays in the loops: the page's build makes a call of each vector access.
  int* sourceOf = sourceOf_.data();
  int* weight = weight_.data();
  int* firstDest = firstDest_.data();
  int* endDest = endDest_.data();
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
    sourceOf[i] = static_cast<int>(s);
    weight[i] = w;
    for (long long t = s; t <= s + (w < kWeightOne ? 1 : 0); ++t) {
      if (firstDest[t] < 0) firstDest[t] = static_cast<int>(i);
      endDest[t] = static_cast<int>(i + 1);
    }
  }
  // Source pixels that no device pixel shows (only when dest < source) take an empty run where
  // the next one starts.
  firstDest[source] = endDest[source] = static_cast<int>(d);
  for (int s = source - 1; s >= 0; --s) {
    if (firstDest[s] < 0) firstDest[s] = endDest[s] = firstDest[s + 1];
  }
}

namespace {

// One source row scaled across into device columns [x0, x1). The row is taken in runs of one
// colour: the device pixels that show only a run's source pixels are that colour, stored in a
// plain loop; each pixel between two runs is mixed from its two sources. Most of a picture is
// even areas, so most device pixels cost one store. Flattened, as ScalePicture is.
[[gnu::flatten]] void ScaleAcross(const std::uint8_t* in, int width,
                                  const std::uint32_t colours[16], const AxisWeights& columns,
                                  int x0, int x1, std::uint32_t* to) {
  const int* sourceOf = columns.SourcesOf();
  const int* weightOf = columns.WeightsOf();
  const int* endDest = columns.EndDests();
  const int last = sourceOf[x1 - 1] + 1 < width ? sourceOf[x1 - 1] + 1 : width - 1;
  int x = x0;
  while (x < x1) {
    const int s = sourceOf[x];
    const int a = in[s] & 15;
    int t = s;
    while (t < last && (in[t + 1] & 15) == a) ++t;
    // Device pixels before endDest[t] show source pixels up to t; the last of them may show
    // t + 1 too, and then it is mixed below.
    int end = endDest[t] < x1 ? endDest[t] : x1;
    if (end > x && sourceOf[end - 1] == t && weightOf[end - 1] != AxisWeights::kWeightOne) --end;
    const std::uint32_t c = colours[a];
    for (std::uint32_t* p = to + (x - x0); x < end; ++x) *p++ = c;
    if (x >= x1) break;
    const int u = sourceOf[x], w = weightOf[x];
    std::uint32_t m = colours[in[u] & 15];
    if (w != AxisWeights::kWeightOne && ((in[u] ^ in[u + 1]) & 15) != 0) {
      m = MixColours(m, colours[in[u + 1] & 15], w);
    }
    to[x - x0] = m;
    ++x;
  }
}

// Device row `to` (n pixels) mixed from two scaled rows, `upper` with the share w / 256. Where
// they agree (most of a picture), two pixels at a time are copied.
[[gnu::flatten]] void MixRows(const std::uint32_t* upper, const std::uint32_t* lower, int w, int n,
                              std::uint32_t* to) {
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    std::uint64_t a, b;
    std::memcpy(&a, upper + i, sizeof a);
    std::memcpy(&b, lower + i, sizeof b);
    if (a == b) {
      std::memcpy(to + i, &a, sizeof a);
      continue;
    }
    to[i] = upper[i] == lower[i] ? upper[i] : MixColours(upper[i], lower[i], w);
    to[i + 1] =
        upper[i + 1] == lower[i + 1] ? upper[i + 1] : MixColours(upper[i + 1], lower[i + 1], w);
  }
  if (i < n) to[i] = upper[i] == lower[i] ? upper[i] : MixColours(upper[i], lower[i], w);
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
  // Whether the two buffers hold the same pixels (their source rows are alike).
  bool alike = false;
  // A source row that is the same as the one the other buffer holds, over the source columns
  // these device columns show (most rows of even areas are), is copied from it, not scaled.
  const int first = columns.SourceOf(x0);
  const int span = std::min(width - 1, columns.SourceOf(x1 - 1) + 1) - first + 1;
  auto across = [&](int sr, std::uint32_t* to, const std::uint32_t* other, int otherRow) {
    const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(sr) * width;
    alike =
        otherRow >= 0 &&
        NextDifference(in + first, pixels + static_cast<std::ptrdiff_t>(otherRow) * width + first,
                       0, span) == span;
    if (alike) {
      std::memcpy(to, other, static_cast<std::size_t>(n) * sizeof *to);
    } else {
      ScaleAcross(in, width, colours, columns, x0, x1, to);
    }
  };
  const int* rowSource = rows.SourcesOf();
  const int* rowWeight = rows.WeightsOf();
  for (int y = y0; y < y1; ++y) {
    const int sr = rowSource[y], w = rowWeight[y];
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
      std::memcpy(to, upper, static_cast<std::size_t>(n) * sizeof *to);
      continue;
    }
    if (lowerRow != sr + 1) {
      across(sr + 1, lower, upper, upperRow);
      lowerRow = sr + 1;
    }
    if (alike) {
      std::memcpy(to, upper, static_cast<std::size_t>(n) * sizeof *to);
    } else {
      MixRows(upper, lower, w, n, to);
    }
  }
  return DeviceBox{x0, y0, n, y1 - y0};
}

}  // namespace screen
