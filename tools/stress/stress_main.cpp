// incline-lab-stress [KEYS] [SEED] [NAVIGATION%]: a long random session; prints its figures and the
// peak memory, and exits 1 if an invariant broke.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "tools/stress/stress.h"

int main(int argc, char** argv) {
  stress::Options o;
  o.keys = argc > 1 ? std::atol(argv[1]) : 1000000;
  o.seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  o.navigationPercent = argc > 3 ? std::atoi(argv[3]) : 40;
  o.checkEveryPoll = false;
  const stress::Report r = stress::Run(o);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "keys %ld, polls %ld, screen changes %ld, program runs %ld, table checks %ld, saver "
      "starts %ld, settings writes %ld\nmax stack depth below the first poll: %zu bytes\npeak "
      "memory (max RSS): %.1f MB\n",
      r.keys, r.polls, r.screenChanges, r.programRuns, r.tableChecks, r.saverStarts,
      r.settingsWrites, r.maxStackBytes, static_cast<double>(usage.ru_maxrss) / 1024.0);
  if (!r.failure.empty()) {
    std::printf("FAILED: %s\n", r.failure.c_str());
    return 1;
  }
  return 0;
}
