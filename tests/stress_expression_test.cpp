// Unit expressions from many threads at once: reading, preparing and
// converting share no mutable state, so threads racing through them (first
// uses included) all get the one answer. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "borvale/BVQuestion.h"
#include "borvale/BVUnitConversion.h"

namespace borvale::testing {
namespace {

TEST(ExpressionThreads, ReadConvertAndAnswerAlike) {
  const BVUnitConversionResult shared = BVUnitConversion::between(parseUnit("km/h").unit, parseUnit("m/s").unit);
  ASSERT_TRUE(shared);
  constexpr int kThreads = 8, kRounds = 40;
  std::vector<std::string> answers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::string out;
      for (int i = 0; i < kRounds; ++i) {
        BVDecimalNumber v;
        shared.conversion.convert(100 + i, v);
        out += v.stringValue() + " ";
        out += answer("1/3 ft in").value.text() + " ";
        out += parseUnit("kWh/100 km").unit.text(BVUnitStyle::unicode) + "\n";
      }
      answers[t] = std::move(out);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(answers[t], answers[0]);
  EXPECT_NE(answers[0].find("27.777777777777777777777777777777777778 4 in 0.01·kWh·km⁻¹"), std::string::npos);
}

}  // namespace
}  // namespace borvale::testing
