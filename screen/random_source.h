// The program's pseudo-random numbers: the apparatus picture's wires and the saver's stars.
#pragma once

#include <cstdint>

namespace screen {

class RandomSource {
 public:
  // Restarts the sequence from the seed.
  void Seed(float seed);
  // Next value, uniform in [0, 1).
  float Next();

 private:
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace screen
