// The index of unit names is built on first use, and the names it suggests
// from on the first name not found ("mlie", "xyzzyq"): threads that race to
// use them first all see the one index, and every resolution from many
// threads at once is the one a single thread gets.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "borvale/BVNamedConversion.h"
#include "borvale/BVUnitNames.h"

namespace borvale {
namespace {

TEST(StressNames, ThreadsRacingToTheFirstLookupAgree) {
  const char* names[] = {"mile", "kPa", "gallon", "mlie", "US pint", "m", "feet per second", "GiB", "xyzzyq"};
  constexpr int kThreads = 8;
  std::vector<std::vector<std::string>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round)
        for (const char* name : names) {
          const BVUnitResolution r = resolveUnit(name);
          if (round == 0) seen[t].push_back(r ? r.unit.identifier() + " " + r.note : r.reason);
        }
      const BVNamedConversion converted = convertNamed("1", "gal", "L");
      seen[t].push_back(converted.value.stringValue() + " " + converted.note);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[0]);
  ASSERT_EQ(seen[0].size(), std::size(names) + 1);
  EXPECT_EQ(seen[0][0], "mile ");
  EXPECT_EQ(seen[0].back(), "3.785411784 gal taken as gallon-us; gallon-imperial for the UK gallon");
}

}  // namespace
}  // namespace borvale
