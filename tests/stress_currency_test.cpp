// Many threads converting and refreshing at once against a server that takes
// its time: every call returns, every conversion gives the right amount, and
// every completion handler is called exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "borvale/BVCurrencyUnitConverter.h"
#include "support/currency_process.h"
#include "support/http_server.h"

namespace borvale {
namespace {

using namespace std::chrono_literals;
using testing::HttpReply;
using testing::HttpRequest;
using testing::HttpServer;
using testing::LogCapture;

constexpr const char* kReport =
    "Currency\tDecember 08, 2026\r\n"
    "Euro\t0.75\r\n"
    "U.S. Dollar\t0.5\r\n"
    "Currency units per SDR(3)\r\n";

constexpr int kThreads = 32;
constexpr auto kRunFor = 3s;

TEST(StressCurrencyTest, ThreadsConvertingAndRefreshingAllReturnAndEveryHandlerRunsOnce) {
  if (!testing::claimProcess()) GTEST_SKIP() << testing::kNeedsOwnProcess;
  HttpServer server;
  std::atomic<int> replies{0};
  // Every answer is late; every seventh after the first fails, so failed
  // downloads are shared too (the rates stored before stay).
  server.setHandler([&replies](const HttpRequest&) {
    const int n = replies++;
    HttpReply reply = n > 0 && n % 7 == 0 ? HttpReply::statusOnly(500) : HttpReply::text(kReport);
    reply.delay = 20ms;
    return reply;
  });
  ::setenv("BORVALE_EXCHANGE_RATES_URL", server.url().c_str(), 1);
  LogCapture log;

  const auto converter = currencyUnitConverter();
  const BVDecimalNumber fifteen(15);
  std::atomic<int> wrongResults{0};
  std::mutex countersMutex;
  std::vector<std::shared_ptr<std::atomic<int>>> counters;  // one per handler
  auto newCounter = [&] {
    auto counter = std::make_shared<std::atomic<int>>(0);
    std::lock_guard lock(countersMutex);
    counters.push_back(counter);
    return counter;
  };

  const auto deadline = std::chrono::steady_clock::now() + kRunFor;
  std::vector<std::future<void>> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.push_back(std::async(std::launch::async, [&, t] {
      std::minstd_rand random(static_cast<unsigned>(t) + 1);
      while (std::chrono::steady_clock::now() < deadline) {
        const unsigned pick = random() % 20;
        if (pick < 9) {
          if (converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar).decimalValue() != fifteen)
            ++wrongResults;
        } else if (pick < 11) {
          if (!(converter->convertNumber(2.5, BVCurrencyUnitSDR, BVCurrencyUnitSDR) == BVNumber(2.5))) ++wrongResults;
        } else if (pick < 13) {
          converter->refreshExchangeRates();
        } else if (pick < 17) {
          auto counter = newCounter();
          converter->refreshExchangeRatesWithCompletion([counter](const std::optional<BVError>&) { ++*counter; });
        } else if (pick < 18) {
          auto counter = newCounter();
          converter->refreshExchangeRatesWithCompletion([counter, &converter, &wrongResults](const std::optional<BVError>&) {
            if (converter->convertNumber(3, BVCurrencyUnitUSDollar, BVCurrencyUnitEuro).decimalValue() != BVDecimalNumber(2))
              ++wrongResults;
            ++*counter;
          });
        } else {
          (void)BVCurrencyUnitConverter::hasRateForUnit(BVCurrencyUnitEuro);
          (void)BVCurrencyUnitConverter::reportDate();
          (void)BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitSDR);
        }
      }
    }));
  }
  for (auto& worker : workers) {
    if (worker.wait_for(60s) != std::future_status::ready) {
      std::fputs("stress_currency_test: a call never returned\n", stderr);
      std::_Exit(1);  // the blocked thread cannot be joined
    }
  }

  auto allCalled = [&] {
    std::lock_guard lock(countersMutex);
    for (const auto& counter : counters)
      if (counter->load() == 0) return false;
    return true;
  };
  EXPECT_TRUE(testing::waitUntil(allCalled, 30s)) << "a handler was never called";
  std::this_thread::sleep_for(100ms);  // a second call, if any, would come now
  std::size_t calledOnce = 0;
  {
    std::lock_guard lock(countersMutex);
    for (const auto& counter : counters) calledOnce += counter->load() == 1;
    EXPECT_EQ(calledOnce, counters.size()) << "a handler was called more than once or never";
    EXPECT_GT(counters.size(), 100u);
  }
  EXPECT_EQ(wrongResults.load(), 0);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_GT(server.requestCount(), 10);
  std::printf("%zu handlers, %d downloads\n", counters.size(), server.requestCount());
}

TEST(StressCurrencyTest, ConversionsWhileTwoReportsAlternateAlwaysUseOneReportsRates) {
  if (!testing::claimProcess()) GTEST_SKIP() << testing::kNeedsOwnProcess;
  // 10 EUR in USD is 15 under the first report and 20/3 under the second; a
  // rate of one with the other's would give 10.
  const char* const reports[] = {kReport,
                                 "Currency\tDecember 08, 2026\r\nEuro\t0.5\r\nU.S. Dollar\t0.75\r\n"
                                 "Currency units per SDR(3)\r\n"};
  ASSERT_EQ(BVCurrencyUnitConverter::loadReportText(reports[0]), std::nullopt);
  const BVDecimalNumber first(15), second = BVDecimalNumber(20) / BVDecimalNumber(3);
  const auto converter = currencyUnitConverter();
  std::atomic<bool> done{false};
  std::atomic<long> conversions{0}, mixed{0};
  std::vector<std::future<void>> readers;
  for (int t = 0; t < 8; ++t) {
    readers.push_back(std::async(std::launch::async, [&] {
      while (!done.load()) {
        const BVDecimalNumber result =
            converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar).decimalValue();
        if (result != first && result != second) ++mixed;
        ++conversions;
      }
    }));
  }
  int loads = 0;
  for (const auto deadline = std::chrono::steady_clock::now() + 1500ms; std::chrono::steady_clock::now() < deadline;)
    ASSERT_EQ(BVCurrencyUnitConverter::loadReportText(reports[++loads % 2]), std::nullopt);
  done = true;
  for (auto& reader : readers) reader.get();
  EXPECT_EQ(mixed.load(), 0) << "of " << conversions.load() << " conversions";
  EXPECT_GT(loads, 100);
  EXPECT_GT(conversions.load(), 1000);
  std::printf("%ld conversions across %d reports\n", conversions.load(), loads);
}

}  // namespace
}  // namespace borvale
