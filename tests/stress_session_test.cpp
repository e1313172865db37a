// Long random sessions through every screen: the table's invariant, the row count, the cell
// lengths and the settings file hold at every key, and the stack stays flat.
#include <gtest/gtest.h>

#include "tools/stress/stress.h"

TEST(StressSession, RandomKeysFromEveryScreenKeepTheInvariants) {
  for (std::uint64_t seed : {11u, 23u, 37u}) {
    stress::Options o;
    o.seed = seed;
    o.keys = 10000;
    o.checkEveryPoll = false;
    const stress::Report r = stress::Run(o);
    EXPECT_EQ(r.failure, "") << "seed " << seed;
    EXPECT_EQ(r.keys, o.keys);
    EXPECT_GT(r.tableChecks, 100) << "seed " << seed;  // the table was really exercised
    EXPECT_GT(r.screenChanges, 200);
    EXPECT_GT(r.pointerPresses, 100) << "seed " << seed;
    EXPECT_LT(r.maxStackBytes, 64u * 1024) << "seed " << seed;
  }
}

TEST(StressSession, SettingsFileCheck) {
  std::string why;
  EXPECT_TRUE(stress::WellFormedSettings("Header\r\n .001 \r\n .5 \r\n 1E-08 \r\n-2 \r\n", why));
  for (const char* bad :
       {"", "Header\r\n .001 \r\n", "H\r\n 1 \r\n 2 \r\n 3 \r\n 4 ",
        "H\r\n 1 \r\n 2 \r\n x \r\n 4 \r\n", "H\r\n 1\r\n 2 \r\n 3 \r\n 4 \r\n"}) {
    EXPECT_FALSE(stress::WellFormedSettings(bad, why)) << bad;
  }
}
