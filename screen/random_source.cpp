#include "screen/random_source.h"

#include <cstring>

namespace screen {

void RandomSource::Seed(float seed) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  // splitmix64 of the seed's bits, so that nearby seeds give unrelated sequences
  std::uint64_t z = bits + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  state_ = (z ^ (z >> 31)) | 1;
}

float RandomSource::Next() {
  // xorshift64*: the top 24 bits make a float in [0, 1)
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const std::uint64_t r = state_ * 0x2545F4914F6CDD1DULL;
  return static_cast<float>(r >> 40) * (1.0f / 16777216.0f);
}

}  // namespace screen
