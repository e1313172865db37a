// The sine and cosine of an angle by the program's own code: the same values on every machine
// (the ellipses' pixels hang on them), and a smaller page than the C library's functions, whose
// reduction of any angle up to 10^308 brings large tables.
#pragma once

namespace numbers {

struct SineCosine {
  double sine = 0;
  double cosine = 1;
};

// sin t and cos t, each within about one unit of the last place, for |t| up to about 10^6 (the
// program's angles lie within a few turns); NaN for an angle that is not finite.
SineCosine SinCos(double t);

}  // namespace numbers
