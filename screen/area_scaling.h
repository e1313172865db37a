// Area-weighted ("sharp") scaling of the 640 x 350 picture into a larger one of device pixels,
// shared by the window and the page. Each device pixel shows the source colours it covers, in
// proportion to the covered area, mixed in the colours' stored byte values: every one-pixel
// stroke has its exact width in sum, blended over at most one device pixel at each edge. An
// axis whose scale is a whole number is pure nearest neighbour (no blend at all). Pure
// functions, so that table and property tests can try every size.
#pragma once

#include <cstdint>
#include <vector>

namespace screen {

// How `dest` device pixels along one axis show `source` picture pixels. Device pixel i covers
// the source span [i * source / dest, (i + 1) * source / dest): it shows SourceOf(i) with the
// share WeightOf(i) / kWeightOne and SourceOf(i) + 1 with the rest. When dest is a whole
// multiple of source, or smaller than it (nothing blends then: each device pixel shows the
// source pixel under its centre), every weight is kWeightOne.
class AxisWeights {
 public:
  static constexpr int kWeightOne = 256;

  AxisWeights() = default;
  AxisWeights(int source, int dest, bool blend = true);
  int Source() const { return source_; }
  int Dest() const { return static_cast<int>(sourceOf_.size()); }
  // No device pixel mixes two source pixels.
  bool Unblended() const { return unblended_; }
  int SourceOf(int i) const { return sourceOf_[i]; }
  int WeightOf(int i) const { return weight_[i]; }
  // The device pixels that show any part of source pixel s: [FirstDest(s), EndDest(s)).
  int FirstDest(int s) const { return firstDest_[s]; }
  int EndDest(int s) const { return endDest_[s]; }
  // The same as arrays, for loops over every device pixel: the page's build is for size, and
  // the browser's first compilation of it makes a call of each accessor.
  const int* SourcesOf() const { return sourceOf_.data(); }
  const int* WeightsOf() const { return weight_.data(); }
  const int* EndDests() const { return endDest_.data(); }

 private:
  int source_ = 0;
  bool unblended_ = true;
  std::vector<int> sourceOf_;
  std::vector<int> weight_;
  std::vector<int> firstDest_, endDest_;
};

// The mix of two 32-bit colours of four 8-bit channels (any order), `a` with the share
// weight / 256 and `b` with the rest, each channel rounded to the nearest value.
inline std::uint32_t MixColours(std::uint32_t a, std::uint32_t b, int weight) {
  const std::uint32_t wa = static_cast<std::uint32_t>(weight), wb = 256u - wa;
  const std::uint32_t even = ((a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb + 0x00800080u) >> 8;
  const std::uint32_t odd =
      (((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wb + 0x00800080u) >> 8;
  return (even & 0x00FF00FFu) | ((odd & 0x00FF00FFu) << 8);
}

// A rectangle of device pixels.
struct DeviceBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// Scales source rows r0..r1 and columns c0..c1 (inclusive) of `pixels` (attributes, `width`
// a row) into `out`, the picture's device pixels (`pitch` pixels a row, device pixel (0, 0) at
// out[0]), colour of attribute a being colours[a & 15]. Writes every device pixel that shows any
// part of those source pixels, its neighbours' shares taken from `pixels` too, and returns the
// box written (empty when none). `rowBuffer` is the function's scratch space.
DeviceBox ScalePicture(const std::uint8_t* pixels, int width, const std::uint32_t colours[16],
                       const AxisWeights& columns, const AxisWeights& rows, int r0, int r1, int c0,
                       int c1, std::uint32_t* out, int pitch,
                       std::vector<std::uint32_t>& rowBuffer);

}  // namespace screen
