// The library's rate sources in each state (online, offline with a cache,
// offline without one, a damaged or unsafe cache, a failed download), with
// the report served by a real HTTP server on 127.0.0.1: where the rates come
// from, the warnings that name their date, and what is kept. The store is
// process-wide, so each test runs in a process of its own (ctest runs each so).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVCurrencyRateSources.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "currency/BVRateStore.h"
#include "currency/BVRatesFile.h"
#include "support/currency_process.h"
#include "support/http_server.h"
#include "support/paths.h"
#include "support/report_dates.h"

namespace borvale {
namespace {

using testing::HttpReply;
using testing::HttpServer;
using ::testing::HasSubstr;

std::string report(std::string_view rows, std::string_view date) {
  return testing::toCRLF("Currency\t" + std::string(date) + "\n" + std::string(rows) + "\nCurrency units per SDR(3)\n");
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A cache as an earlier run would have left it: EUR 0.8, USD 0.5.
std::string keptRates(const std::string& date) {
  internal::RatesUpdate update;
  update.reportDate = date;
  for (const auto& [unit, digits] : {std::pair{BVCurrencyUnitEuro, "0.8"}, {BVCurrencyUnitUSDollar, "0.5"}}) {
    const BVDecimalNumber decimal = BVDecimalNumber::decimalNumberWithString(digits);
    update.units[unit] = internal::ReportRate{decimal, decimal.doubleValue()};
  }
  return internal::encodeRatesFile(update);
}

enum class Cache { none, kept, damaged, openFolder, fifo, loop };
enum class Server { report, fails };

struct State {
  const char* name;
  bool download;
  Server server;
  Cache cache;
  bool shipped;
  BVRateSource source;
  std::vector<BVRateWarningKind> warnings;
  std::vector<const char*> says;  // parts of the warnings, in order ("<cache>", "<url>", "<date>" stand in)
  const char* failure = "";
};

void PrintTo(const State& state, std::ostream* os) { *os << state.name; }

// A process of its own, a folder of its own for the cache, and the shared
// fetcher pointed at a server of its own.
template <typename Base>
class RateSourcesFixture : public Base {
 protected:
  void SetUp() override {
    if (!testing::claimProcess()) GTEST_SKIP() << testing::kNeedsOwnProcess;
    char pattern[] = "/tmp/borvale-sources-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    home = pattern;
    folder = home + "/borvale";
    cache = folder + "/exchange-rates.cache";
    ::setenv("BORVALE_EXCHANGE_RATES_URL", server.url().c_str(), 1);
  }
  void TearDown() override {
    if (!home.empty()) std::filesystem::remove_all(home);
  }

  std::string home, folder, cache;
  HttpServer server;
};

class RateSourceStates : public RateSourcesFixture<::testing::TestWithParam<State>> {};

TEST_P(RateSourceStates, GiveTheRatesFromWhereTheySayWithDatedWarnings) {
  const State& state = GetParam();
  const std::string recent = testing::reportDateDaysFromToday(-1), older = testing::reportDateDaysFromToday(-3);
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  switch (state.cache) {
    case Cache::none:
      break;
    case Cache::kept:
      std::ofstream(cache, std::ios::binary) << keptRates(older);
      break;
    case Cache::damaged:
      std::ofstream(cache, std::ios::binary) << keptRates(older).substr(0, 40);
      break;
    case Cache::openFolder:
      std::ofstream(cache, std::ios::binary) << keptRates(older);
      std::filesystem::permissions(folder, std::filesystem::perms::all);
      break;
    case Cache::fifo:
      ASSERT_EQ(::mkfifo(cache.c_str(), 0600), 0);
      break;
    case Cache::loop:
      std::filesystem::create_symlink(cache, cache);
      break;
  }
  if (state.server == Server::report) {
    server.setReply(HttpReply::text(report("Euro\t0.75\nU.S. dollar\t0.625", recent)));
  } else {
    server.setReply(HttpReply::statusOnly(503));
  }

  BVCurrencyRateSources::Options options;
  options.download = state.download;
  options.cachePath = cache;
  options.shippedReportPath = state.shipped ? testing::fixturePath("imf-rms-five-current.tsv") : home + "/none.tsv";
  std::vector<BVRateWarning> warnings;
  options.warning = [&warnings](const BVRateWarning& warning) { warnings.push_back(warning); };
  const BVRateSourcesResult result = BVCurrencyRateSources(options).obtainRates();

  EXPECT_EQ(result.source, state.source);
  EXPECT_EQ(result.failure.find(state.failure), 0u) << result.failure;
  EXPECT_EQ(result.failure.empty(), state.source != BVRateSource::none);
  ASSERT_EQ(warnings.size(), state.warnings.size());
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    SCOPED_TRACE(warnings[i].message);
    EXPECT_EQ(warnings[i].kind, state.warnings[i]);
    std::string says = state.says[i];
    for (const auto& [mark, text] : {std::pair<std::string, std::string>{"<cache>", cache}, {"<folder>", folder},
                                     {"<url>", server.url()}, {"<older>", older}}) {
      if (const auto at = says.find(mark); at != std::string::npos) says.replace(at, mark.size(), text);
    }
    EXPECT_THAT(warnings[i].message, HasSubstr(says));
    if (warnings[i].kind != BVRateWarningKind::cacheIgnored) {
      EXPECT_EQ(warnings[i].reportDate, BVCurrencyUnitConverter::reportDate());
    }
  }
  EXPECT_EQ(result.reportDate, BVCurrencyUnitConverter::reportDate());
  EXPECT_EQ(server.requestCount(), state.download ? 1 : 0);

  // What a conversion gives now, and what is kept for the next run.
  const auto rates = BVCurrencyExchangeRates::current();
  switch (state.source) {
    case BVRateSource::download:
      EXPECT_EQ(rates->reportDate(), recent);
      EXPECT_EQ(rates->rateForUnit(BVCurrencyUnitEuro), 0.75);
      break;
    case BVRateSource::cache:
      EXPECT_EQ(rates->reportDate(), older);
      EXPECT_EQ(rates->rateForUnit(BVCurrencyUnitEuro), 0.8);
      break;
    case BVRateSource::shippedReport:
      EXPECT_EQ(rates->reportDate(), "December 08, 2026");
      EXPECT_EQ(rates->rateForUnit(BVCurrencyUnitEuro), 0.856786);
      break;
    default:
      EXPECT_EQ(rates->count(), 0u);
  }
  if (state.source != BVRateSource::none) {
    EXPECT_NO_THROW(currencyUnitConverter()->convertNumber(100, BVCurrencyUnitUSDollar, BVCurrencyUnitEuro));
  }
  if (state.source == BVRateSource::download && state.cache != Cache::openFolder) {
    internal::RatesUpdate kept;
    ASSERT_EQ(internal::decodeRatesFile(readFile(cache), kept), "");
    EXPECT_EQ(kept.reportDate, recent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, RateSourceStates,
    ::testing::Values(
        State{"Online", true, Server::report, Cache::none, true, BVRateSource::download, {}, {}},
        State{"OnlineOverACache", true, Server::report, Cache::kept, true, BVRateSource::download, {}, {}},
        State{"OnlineFailingWithACache", true, Server::fails, Cache::kept, true, BVRateSource::cache,
              {BVRateWarningKind::notRefreshed},
              {"rates are from the report of <older> and could not be refreshed: the server answered with HTTP status 503"}},
        State{"OnlineFailingWithoutACache", true, Server::fails, Cache::none, true, BVRateSource::shippedReport,
              {BVRateWarningKind::shippedReport},
              {"cannot download the exchange rates from <url>: the server answered with HTTP status 503, and there are no "
               "kept rates; using the rates shipped with borvale, from the report of December 08, 2026, which may be out "
               "of date"}},
        State{"OnlineFailingWithNothingElse", true, Server::fails, Cache::none, false, BVRateSource::none, {}, {},
              "cannot download the exchange rates from http://127.0.0.1:"},
        State{"OnlineOverADamagedCache", true, Server::report, Cache::damaged, true, BVRateSource::download,
              {BVRateWarningKind::cacheIgnored}, {"ignoring the kept exchange rates: <cache> is damaged: "}},
        State{"OfflineWithACache", false, Server::report, Cache::kept, true, BVRateSource::cache, {}, {}},
        State{"OfflineWithoutACache", false, Server::report, Cache::none, true, BVRateSource::shippedReport,
              {BVRateWarningKind::shippedReport},
              {"no kept exchange rates at <cache>; using the rates shipped with borvale, from the report of December 08, "
               "2026, which may be out of date"}},
        State{"OfflineWithNothing", false, Server::report, Cache::none, false, BVRateSource::none, {}, {},
              "no kept exchange rates at /tmp/borvale-sources-"},
        State{"OfflineWithADamagedCache", false, Server::report, Cache::damaged, true, BVRateSource::shippedReport,
              {BVRateWarningKind::cacheIgnored, BVRateWarningKind::shippedReport},
              {"ignoring the kept exchange rates: <cache> is damaged: ",
               "no usable kept exchange rates at <cache>; using the rates shipped with borvale"}},
        State{"OfflineWithACacheInAFolderOthersMayWrite", false, Server::report, Cache::openFolder, true,
              BVRateSource::shippedReport, {BVRateWarningKind::cacheIgnored, BVRateWarningKind::shippedReport},
              {"ignoring the kept exchange rates: the folder <folder> is writable by others (mode 0777)",
               "no usable kept exchange rates at <cache>"}},
        State{"OnlineWithACacheInAFolderOthersMayWrite", true, Server::report, Cache::openFolder, true,
              BVRateSource::download, {BVRateWarningKind::cacheIgnored, BVRateWarningKind::notKept},
              {"the folder <folder> is writable by others (mode 0777)",
               "the rates could not be kept for offline use: the folder <folder> is writable by others"}},
        State{"OfflineWithAFifoForACache", false, Server::report, Cache::fifo, true, BVRateSource::shippedReport,
              {BVRateWarningKind::cacheIgnored, BVRateWarningKind::shippedReport},
              {"ignoring the kept exchange rates: cannot read <cache>: it is a named pipe (FIFO), not a file",
               "no usable kept exchange rates at <cache>"}},
        State{"OfflineWithAnUnreadableCache", false, Server::report, Cache::loop, true, BVRateSource::shippedReport,
              {BVRateWarningKind::cacheIgnored, BVRateWarningKind::shippedReport},
              {"ignoring the kept exchange rates: cannot read <cache>: Too many levels of symbolic links",
               "no usable kept exchange rates at <cache>"}}),
    [](const ::testing::TestParamInfo<State>& info) { return std::string(info.param.name); });

class RateSourcesTest : public RateSourcesFixture<::testing::Test> {
 protected:
  void SetUp() override {
    RateSourcesFixture::SetUp();
    if (IsSkipped()) return;
    server.setReply(HttpReply::text(report("Euro\t0.75\nU.S. dollar\t0.625", testing::reportDateDaysFromToday(-1))));
    options.cachePath = cache;
    options.shippedReportPath = testing::fixturePath("imf-rms-five-current.tsv");
    options.warning = [this](const BVRateWarning& warning) { warnings.push_back(warning.message); };
  }

  BVCurrencyRateSources::Options options;
  std::vector<std::string> warnings;
};

// A writer killed between creating its file and renaming it leaves
// "exchange-rates.cache.XXXXXX" behind: the next writer removes those older
// than a few minutes, and nothing else.
TEST_F(RateSourcesTest, TheNextWriterRemovesWhatKilledWritersLeft) {
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  const std::vector<std::string> old = {"exchange-rates.cache.a1B2c3", "exchange-rates.cache.ZZZZZZ",
                                        "exchange-rates.tsv.q9W8e7"};
  const std::vector<std::string> kept = {"exchange-rates.cache.young1", "exchange-rates.cache.toolong1",
                                         "notes.txt", "exchange-rates.cache.AbC12"};
  const timeval tenMinutesAgo[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
  for (const std::string& name : old) {
    std::ofstream(folder + "/" + name) << "half a cache";
    ASSERT_EQ(::utimes((folder + "/" + name).c_str(), tenMinutesAgo), 0);
  }
  for (const std::string& name : kept) {
    std::ofstream(folder + "/" + name) << "someone's";
    if (name != "exchange-rates.cache.young1") {
      ASSERT_EQ(::utimes((folder + "/" + name).c_str(), tenMinutesAgo), 0);
    }
  }
  ASSERT_EQ(BVCurrencyRateSources(options).obtainRates().source, BVRateSource::download);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  for (const std::string& name : old) EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
  EXPECT_TRUE(std::filesystem::is_regular_file(cache));
}

// The earlier borvale kept report text with a check line in
// exchange-rates.tsv: it serves until the first download, which replaces it.
TEST_F(RateSourcesTest, TheCacheOfTheEarlierFormServesUntilTheNextDownload) {
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  const std::string text = "Currency\t" + testing::reportDateDaysFromToday(-2) +
                           "\nEuro\t0.875\nU.S. Dollar\t0.5\nCurrency units per SDR\n";
  std::ofstream(folder + "/exchange-rates.tsv", std::ios::binary)
      << text << "borvale cache\t2 rows\tfnv1a64 " << [&] {
           std::uint64_t hash = 14695981039346656037ull;
           for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
           char hex[17];
           std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
           return std::string(hex);
         }() << "\n";
  options.download = false;
  ASSERT_EQ(BVCurrencyRateSources(options).obtainRates().source, BVRateSource::cache);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(BVCurrencyExchangeRates::current()->rateForUnit(BVCurrencyUnitEuro), 0.875);

  options.download = true;
  ASSERT_EQ(BVCurrencyRateSources(options).obtainRates().source, BVRateSource::download);
  EXPECT_TRUE(std::filesystem::is_regular_file(cache));
  EXPECT_FALSE(std::filesystem::exists(folder + "/exchange-rates.tsv"));
}

TEST_F(RateSourcesTest, ACacheFolderOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a folder another user's needs root";
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  std::ofstream(cache, std::ios::binary) << keptRates(testing::reportDateDaysFromToday(-2));
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  options.download = false;
  EXPECT_EQ(BVCurrencyRateSources(options).obtainRates().source, BVRateSource::shippedReport);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0], "ignoring the kept exchange rates: the folder " + folder + " belongs to another user (uid 65534)");
}

TEST_F(RateSourcesTest, ACacheThisUserMayNotReadSaysCannotRead) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  std::ofstream(cache, std::ios::binary) << keptRates(testing::reportDateDaysFromToday(-2));
  std::filesystem::permissions(cache, std::filesystem::perms::none);
  options.download = false;
  EXPECT_EQ(BVCurrencyRateSources(options).obtainRates().source, BVRateSource::shippedReport);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0], "ignoring the kept exchange rates: cannot read " + cache + ": Permission denied");
}

TEST_F(RateSourcesTest, AReportFileIsReadWithNoDownloadAndNoCache) {
  const BVRateSourcesResult result = BVCurrencyRateSources(options).loadReportFile(testing::fixturePath("imf-rms-five-legacy.tsv"));
  EXPECT_EQ(result.source, BVRateSource::reportFile);
  EXPECT_EQ(result.reportDate, "February 09, 2012");
  EXPECT_EQ(warnings, std::vector<std::string>{"the exchange rates are from the report of February 09, 2012, more than a month old"});
  EXPECT_EQ(server.requestCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder));

  const BVRateSourcesResult missing = BVCurrencyRateSources(options).loadReportFile(home + "/none.tsv");
  EXPECT_EQ(missing.source, BVRateSource::none);
  EXPECT_EQ(missing.failure, "cannot read " + home + "/none.tsv: No such file or directory");
}

// Where an install puts the shipped report, the build tree holds it too.
TEST(DataDirectory, HoldsTheShippedReport) {
  const std::string report = BVCurrencyRateSources::shippedReportPath();
  EXPECT_EQ(report, BVDataDirectory() + "/exchange-rates.tsv");
  EXPECT_TRUE(std::filesystem::is_regular_file(report)) << report;
  EXPECT_EQ(readFile(report), readFile(testing::sourcePath("currency/data/exchange-rates.tsv")));
}

}  // namespace
}  // namespace borvale
