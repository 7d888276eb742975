// `borvale currency`: conversion with downloaded rates, the tool's cache of
// the last report for when the download fails, --offline, --rates-file, the
// refusal of a currency without a rate, and --rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "support/http_server.h"
#include "support/paths.h"
#include "support/report_rates.h"
#include "support/subprocess.h"

namespace borvale {
namespace {

using testing::HttpReply;
using testing::HttpServer;
using testing::ProcessResult;

class ToolCurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::toolPath().empty()) GTEST_SKIP() << "the tool is not built";
    char pattern[] = "/tmp/borvale-currency-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    cacheHome = pattern;
    ::setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    server.setReply(HttpReply::fixtureReply("imf-rms-five-current.tsv"));
    useServer(server);
  }
  void TearDown() override {
    if (!cacheHome.empty()) std::filesystem::remove_all(cacheHome);
  }

  static void useServer(const HttpServer& s) { ::setenv("BORVALE_EXCHANGE_RATES_URL", s.url().c_str(), 1); }
  static void useDeadServer() {
    const std::string url = "http://127.0.0.1:" + std::to_string(testing::unusedPort()) + "/rms_five.aspx";
    ::setenv("BORVALE_EXCHANGE_RATES_URL", url.c_str(), 1);
  }

  static ProcessResult currency(std::vector<std::string> args) {
    args.insert(args.begin(), {testing::toolPath(), "currency"});
    return testing::runProcess(args);
  }

  std::string cacheFile() const { return cacheHome + "/borvale/exchange-rates.tsv"; }

  // 10 EUR in USD by the fixture's digits, as the tool prints it.
  static std::string tenEuroInDollars(const char* fixture, const char* euro, const char* dollar) {
    const auto rates = testing::reportRates(testing::readFixture(fixture));
    const BVDecimalNumber result = BVDecimalNumber(10) * BVDecimalNumber(rates.at(euro)) / BVDecimalNumber(rates.at(dollar));
    return result.stringValue() + "\n";
  }
  static std::string todaysAnswer() { return tenEuroInDollars("imf-rms-five-current.tsv", "Euro", "U.S. dollar"); }

  std::string cacheHome;
  HttpServer server;
};

TEST_F(ToolCurrencyTest, ConvertsWithDownloadedRatesThenFromTheCacheWhenTheDownloadFails) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"10", "EUR", "USD"}, {"10", "euro", "u.s.-dollar"},
                                              {"10", "eur", "U.S. Dollar"}}) {
    SCOPED_TRACE(args[1] + " " + args[2]);
    const ProcessResult run = currency(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, todaysAnswer());
    EXPECT_EQ(run.err, "");
  }
  ASSERT_TRUE(std::filesystem::exists(cacheFile()));

  server.stop();
  const ProcessResult cached = currency({"10", "EUR", "USD"});
  EXPECT_EQ(cached.exitCode, 0) << cached.err;
  EXPECT_EQ(cached.out, todaysAnswer());
  EXPECT_NE(cached.err.find("borvale: rates are from the report of December 08, 2026 and could not be refreshed: "),
            std::string::npos)
      << cached.err;
}

TEST_F(ToolCurrencyTest, OfflineUsesTheCacheWithoutTheNetwork) {
  ASSERT_EQ(currency({"1", "EUR", "USD"}).exitCode, 0);
  const int downloads = server.requestCount();
  const ProcessResult offline = currency({"--offline", "10", "EUR", "USD"});
  EXPECT_EQ(offline.exitCode, 0) << offline.err;
  EXPECT_EQ(offline.out, todaysAnswer());
  EXPECT_EQ(offline.err, "");
  EXPECT_EQ(server.requestCount(), downloads) << "--offline downloaded";
}

TEST_F(ToolCurrencyTest, RatesFileIsReadInsteadOfTheNetwork) {
  const ProcessResult run = currency({"--rates-file", testing::fixturePath("imf-rms-five-legacy.tsv"), "10", "EUR", "USD"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, tenEuroInDollars("imf-rms-five-legacy.tsv", "Euro", "U.S. Dollar"));
  EXPECT_EQ(server.requestCount(), 0);

  const ProcessResult missing = currency({"--rates-file", cacheHome + "/no-such-file", "10", "EUR", "USD"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("no-such-file"), std::string::npos) << missing.err;
}

TEST_F(ToolCurrencyTest, CorruptCacheIsReportedAndIgnored) {
  std::filesystem::create_directories(cacheHome + "/borvale");
  std::ofstream(cacheFile()) << "<html><body>not a report</body></html>\nEuro\t99\n";
  useDeadServer();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"10", "EUR", "USD"}, {"--offline", "10", "EUR", "USD"}}) {
    SCOPED_TRACE(args[0]);
    const ProcessResult run = currency(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("borvale: ignoring the kept exchange rates: " + cacheFile() + " is not a usable"),
              std::string::npos)
        << run.err;
  }
}

TEST_F(ToolCurrencyTest, NoCacheAndNoDownloadFailsSayingWhy) {
  useDeadServer();
  const ProcessResult run = currency({"10", "EUR", "USD"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("borvale: cannot download the exchange rates from http://127.0.0.1:"), std::string::npos)
      << run.err;

  const ProcessResult offline = currency({"--offline", "10", "EUR", "USD"});
  EXPECT_EQ(offline.exitCode, 1);
  EXPECT_EQ(offline.out, "");
  EXPECT_NE(offline.err.find("no kept exchange rates"), std::string::npos) << offline.err;
}

TEST_F(ToolCurrencyTest, CurrencyWithoutARateIsRefusedNotPrinted) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"10", "IRR", "USD"}, {"10", "USD", "iranian-rial"}}) {
    const ProcessResult run = currency(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("borvale: no exchange rate for Iranian Rial (IRR) in the report of December 08, 2026"),
              std::string::npos)
        << run.err;
  }
}

TEST_F(ToolCurrencyTest, BatchRefusesACurrencyWithoutARateAndGoesOn) {
  const ProcessResult run =
      testing::runProcess({testing::toolPath(), "--batch"}, "currency 10 EUR USD\ncurrency 10 IRR USD\nlength 1 mile km\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, todaysAnswer() +
                         "error: no exchange rate for Iranian Rial (IRR) in the report of December 08, 2026\n"
                         "1.609344\n");
}

TEST_F(ToolCurrencyTest, RatesListsEveryCurrencyWithTheReportDate) {
  const ProcessResult run = currency({"--rates"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* line : {"rates in SDR per unit, from the report of December 08, 2026\n",
                           "\nEUR  0.856786        Euro\n", "\nUSD  0.734682        U.S. Dollar\n",
                           "\nKWD  2.3956          Kuwaiti Dinar\n", "\nIRR  no rate         Iranian Rial\n",
                           "\nXDR  1               SDR\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin\n" << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 54);
}

TEST_F(ToolCurrencyTest, BadArgumentsFailBeforeAnyDownload) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"10", "EUR"}, "missing arguments"},
      {{"10", "EUR", "XYZ"}, "XYZ"},
      {{"ten", "EUR", "USD"}, "ten"},
      {{"--offline", "--rates-file", "f", "1", "EUR", "USD"}, "give one"},
      {{"--rates", "EUR"}, "--rates takes no"},
      {{"--rates-file"}, "needs a file name"},
      {{"--fast", "1", "EUR", "USD"}, "unknown option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ProcessResult run = currency(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(server.requestCount(), 0);
}

// Without the word currency, two currency names infer it: the same command
// converts, and a batch line does too.
TEST_F(ToolCurrencyTest, CurrencyNamesInferTheCategory) {
  const ProcessResult run = testing::runProcess({testing::toolPath(), "10", "eur", "U.S. Dollar"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, todaysAnswer());
  const ProcessResult batch = testing::runProcess({testing::toolPath(), "--batch"}, "10 EUR USD\ncurrency 10 EUR USD\n");
  EXPECT_EQ(batch.exitCode, 0) << batch.out;
  EXPECT_EQ(batch.out, todaysAnswer() + todaysAnswer());
}

}  // namespace
}  // namespace borvale
