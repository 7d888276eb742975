// The currency converter against a local server: rates as multipliers through
// SDR, the waits before a conversion, the first download, failures, handlers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVNamedConversion.h"
#include "support/currency_process.h"
#include "support/http_server.h"

namespace borvale {
namespace {

using namespace std::chrono_literals;
using testing::Gate;
using testing::HttpReply;
using testing::HttpRequest;
using testing::HttpServer;
using testing::LogCapture;
using testing::refreshAndWait;
using testing::waitUntil;

// 0.75 and 0.5 are exact doubles, so the expected results are exact. A zero
// is no rate, so the yen has none.
constexpr const char* kReport =
    "SDRs per Currency unit (2)\r\n"
    "\r\n"
    "Currency\tDecember 08, 2026\tDecember 07, 2026\r\n"
    "Euro\t0.75\t0.8\r\n"
    "U.S. Dollar\t0.5\t0.6\r\n"
    "Japanese Yen\t0\t\r\n"
    "\r\n"
    "Currency units per SDR(3)\r\n";

BVDecimalNumber decimal(const char* text) { return BVDecimalNumber::decimalNumberWithString(text); }

// Converting 10 from `from` to `to` throws the typed error for `unit`.
void expectRefused(const BVCurrencyUnitConverter& converter, BVCurrencyUnit from, BVCurrencyUnit to,
                   BVCurrencyUnit unit, const std::string& reportDate, const char* message) {
  try {
    converter.convertNumber(10, from, to);
    ADD_FAILURE() << "converted without a rate";
  } catch (const BVCurrencyRateUnavailableError& e) {
    EXPECT_EQ(e.unit(), unit);
    EXPECT_EQ(e.reportDate(), reportDate);
    EXPECT_STREQ(e.what(), message);
  }
}

class CurrencyConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::claimProcess()) GTEST_SKIP() << testing::kNeedsOwnProcess;
    server.setHandler([this](const HttpRequest&) {
      gate.pass();
      return HttpReply::text(kReport);
    });
    ::setenv("BORVALE_EXCHANGE_RATES_URL", server.url().c_str(), 1);
  }
  void TearDown() override { gate.open(); }

  // Starts a conversion on a thread of its own.
  static std::future<BVNumber> convertLater(const BVCurrencyUnitConverter& converter, BVNumber number,
                                            std::uint64_t from, std::uint64_t to) {
    return std::async(std::launch::async,
                      [&converter, number, from, to] { return converter.convertNumber(number, from, to); });
  }


  Gate gate;  // declared before the server, so it outlives the server's threads
  HttpServer server;
  LogCapture log;
};

TEST_F(CurrencyConverterTest, ConvertsThroughSdrWithStoredRates) {
  struct Case {
    int amount;
    std::uint64_t from, to;
    const char* expected;
  };
  constexpr std::uint64_t kMinusOne = std::numeric_limits<std::uint64_t>::max();
  const Case cases[] = {
      {10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar, "15"},
      {3, BVCurrencyUnitUSDollar, BVCurrencyUnitEuro, "2"},
      {3, BVCurrencyUnitSDR, BVCurrencyUnitUSDollar, "6"},
      {3, BVCurrencyUnitUSDollar, BVCurrencyUnitSDR, "1.5"},
      {3, 53, BVCurrencyUnitUSDollar, "6"},  // past the table: as SDR
      {3, BVCurrencyUnitUSDollar, 53, "1.5"},
      {3, kMinusOne, BVCurrencyUnitUSDollar, "6"},  // a negative index, taken unsigned
  };
  const auto converter = currencyUnitConverter();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " from " << c.from << " to " << c.to);
    EXPECT_EQ(converter->convertNumber(c.amount, c.from, c.to).decimalValue(), decimal(c.expected));
  }
  EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitSDR), BVNumber(BVDecimalNumber::one()));
  EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(53), BVNumber(BVDecimalNumber::one()));
  EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitEuro), BVNumber(0.75));  // the stored double
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(CurrencyConverterTest, ACurrencyWithoutAUsableRateIsRefusedNeverTakenAsOne) {
  const auto converter = currencyUnitConverter();
  for (const auto& [from, to] : {std::pair{BVCurrencyUnitEuro, BVCurrencyUnitJapaneseYen},
                                 std::pair{BVCurrencyUnitJapaneseYen, BVCurrencyUnitEuro}}) {
    SCOPED_TRACE(::testing::Message() << from << " to " << to);
    expectRefused(*converter, from, to, BVCurrencyUnitJapaneseYen, "December 08, 2026",
                  "no exchange rate for Japanese Yen (JPY) in the report of December 08, 2026");
  }
  EXPECT_FALSE(BVCurrencyUnitConverter::hasRateForUnit(BVCurrencyUnitJapaneseYen));  // a zero is no rate
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"unknown currency: Japanese Yen (1)", "unknown currency: Japanese Yen (1)"}));
  // Equal units need no rate: the amount is handed back.
  EXPECT_EQ(converter->convertNumber(4, BVCurrencyUnitJapaneseYen, BVCurrencyUnitJapaneseYen), BVNumber(4));
}

TEST_F(CurrencyConverterTest, ConversionRightAfterARefreshOnTheSameThreadWaitsForIt) {
  std::atomic<int> replies{0};
  server.setHandler([&replies](const HttpRequest&) {
    HttpReply reply = HttpReply::text(replies++ == 0 ? kReport : testing::toCRLF(
        "Currency\tDecember 09, 2026\nEuro\t0.8\nU.S. Dollar\t0.5\nCurrency units per SDR(3)\n"));
    reply.delay = 100ms;
    return reply;
  });
  const auto converter = currencyUnitConverter();
  EXPECT_EQ(converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar).decimalValue(), decimal("15"));
  converter->refreshExchangeRates();
  EXPECT_EQ(converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar).decimalValue(), decimal("16"))
      << "converted with the rates from before the refresh";
  EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(CurrencyConverterTest, TableLookupsStartNothingAndClassOperationsStartTheDownload) {
  const BVUnitCatalog& catalog = BVCurrencyUnitConverter::unitCatalog();
  EXPECT_EQ(catalog.name(), "currency");
  for (const char* name : {"USD", "usd", "u.s.-dollar", "U.S. Dollar"}) {
    SCOPED_TRACE(name);
    const BVUnitLookup lookup = catalog.find(name);
    ASSERT_TRUE(lookup.found);
    EXPECT_EQ(lookup.index, std::uint64_t{BVCurrencyUnitUSDollar});
  }
  EXPECT_EQ(catalog.find("sdr").index, std::uint64_t{BVCurrencyUnitSDR});
  EXPECT_EQ(catalog.find("XDR").index, std::uint64_t{BVCurrencyUnitSDR});

  struct Code {
    std::int64_t unit;
    std::optional<std::string_view> code;
  };
  for (const Code& c : {Code{0, "EUR"}, Code{3, "USD"}, Code{51, "VEF"}, Code{52, "XDR"}, Code{53, std::nullopt},
                        Code{-1, std::nullopt}})
    EXPECT_EQ(BVCurrencyUnitConverter::codeOfCurrencyUnit(c.unit), c.code) << c.unit;
  EXPECT_EQ(BVCurrencyUnitConverter::currencyUnitForCode("eUr"), BVCurrencyUnitEuro);
  EXPECT_EQ(BVCurrencyUnitConverter::currencyUnitForCode("XDR"), BVCurrencyUnitSDR);
  EXPECT_EQ(BVCurrencyUnitConverter::currencyUnitForCode("EU"), std::nullopt);
  EXPECT_EQ(BVCurrencyUnitConverter::currencyUnitForCode(""), std::nullopt);

  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(server.requestCount(), 0) << "a table lookup started a download";

  struct Name {
    std::int64_t unit;
    std::optional<std::string_view> name;
  };
  for (const Name& n : {Name{0, "Euro"}, Name{52, "SDR"}, Name{53, std::nullopt}, Name{-1, std::nullopt}})
    EXPECT_EQ(BVCurrencyUnitConverter::nameOfCurrencyUnit(n.unit), n.name) << n.unit;
  EXPECT_TRUE(waitUntil([&] { return server.requestCount() == 1; })) << "the first class operation started no download";
}

TEST_F(CurrencyConverterTest, FirstConversionWaitsForTheFirstDownloadAndTheNextDoesNot) {
  gate.close();
  const auto converter = currencyUnitConverter();
  ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
  auto first = convertLater(*converter, 10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar);
  EXPECT_EQ(first.wait_for(300ms), std::future_status::timeout) << "converted before the rates were in";
  gate.open();
  ASSERT_EQ(first.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(first.get().decimalValue(), decimal("15"));

  gate.close();  // a download now would hang; none may start
  auto second = convertLater(*converter, 3, BVCurrencyUnitUSDollar, BVCurrencyUnitEuro);
  ASSERT_EQ(second.wait_for(10s), std::future_status::ready) << "the second conversion waited";
  EXPECT_EQ(second.get().decimalValue(), decimal("2"));
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(CurrencyConverterTest, ConversionDuringRefreshWaitsAlthoughRatesAreStored) {
  const auto converter = currencyUnitConverter();
  EXPECT_EQ(converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar).decimalValue(), decimal("15"));
  gate.close();
  converter->refreshExchangeRates();
  ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 2; }));
  auto during = convertLater(*converter, 10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar);
  EXPECT_EQ(during.wait_for(300ms), std::future_status::timeout) << "did not wait for the refresh";
  gate.open();
  ASSERT_EQ(during.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(during.get().decimalValue(), decimal("15"));
}

TEST_F(CurrencyConverterTest, EqualUnitsStillWaitThenHandTheNumberBack) {
  gate.close();
  const auto converter = currencyUnitConverter();
  auto same = convertLater(*converter, 2.5, BVCurrencyUnitUSDollar, BVCurrencyUnitUSDollar);
  auto absent = convertLater(*converter, BVNumber(), BVCurrencyUnitEuro, BVCurrencyUnitEuro);
  EXPECT_EQ(same.wait_for(300ms), std::future_status::timeout) << "equal units did not wait";
  gate.open();
  ASSERT_EQ(same.wait_for(10s), std::future_status::ready);
  const BVNumber result = same.get();
  EXPECT_EQ(result.kind(), BVNumber::Kind::floatingPoint);
  EXPECT_EQ(result, BVNumber(2.5));
  EXPECT_TRUE(absent.get().isAbsent());
}

TEST_F(CurrencyConverterTest, FailedFirstDownloadThrowsTheTypedErrorLogsSourceFirstAndNextConversionRetries) {
  server.setHandler([](const HttpRequest&) { return HttpReply::statusOnly(500); });
  const auto converter = currencyUnitConverter();
  expectRefused(*converter, BVCurrencyUnitUSDollar, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar, "",
                "no exchange rate for U.S. Dollar (USD): no exchange-rate report has been stored");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"unknown currency: U.S. Dollar (3)", "unknown currency: Euro (0)"}));
  // One download, or two when the first failed before the conversion came
  // to wait for it (a loaded machine): then the conversion started another.
  const int downloads = server.requestCount();
  EXPECT_GE(downloads, 1);
  EXPECT_LE(downloads, 2);
  EXPECT_THROW(converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitSDR), BVCurrencyRateUnavailableError);
  EXPECT_EQ(server.requestCount(), downloads + 1) << "a conversion with no rates stored starts a download";

  server.setReply(HttpReply::text(kReport));
  EXPECT_EQ(converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar).decimalValue(), decimal("15"));
  EXPECT_EQ(server.requestCount(), downloads + 2) << "the next conversion did not start a new download";
}

TEST_F(CurrencyConverterTest, ConversionInsideCompletionHandlerWaitsForTheNextDownload) {
  std::atomic<int> replies{0};
  // The first download fails, and only once the refresh has joined it.
  gate.close();
  server.setHandler([&replies, this](const HttpRequest&) {
    if (replies++ > 0) return HttpReply::text(kReport);
    gate.pass();
    return HttpReply::statusOnly(503);
  });
  const auto converter = currencyUnitConverter();
  auto outcome = std::make_shared<std::promise<std::pair<bool, BVNumber>>>();
  auto future = outcome->get_future();
  converter->refreshExchangeRatesWithCompletion([&converter, outcome](const std::optional<BVError>& error) {
    // The store is empty, so this conversion starts a download and waits for it.
    outcome->set_value({error.has_value(), converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar)});
  });
  gate.open();
  ASSERT_EQ(future.wait_for(20s), std::future_status::ready) << "the handler's conversion never returned";
  const auto [failed, result] = future.get();
  EXPECT_TRUE(failed);
  EXPECT_EQ(result.decimalValue(), decimal("15"));
  EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(CurrencyConverterTest, MultiplierAndRateQueriesNeverWait) {
  gate.close();
  auto answers = std::async(std::launch::async, [] {
    return std::pair(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitEuro),
                     BVCurrencyUnitConverter::hasRateForUnit(BVCurrencyUnitEuro));
  });
  ASSERT_EQ(answers.wait_for(10s), std::future_status::ready) << "waited for the download";
  const auto [multiplier, hasRate] = answers.get();
  EXPECT_EQ(multiplier, BVNumber(BVDecimalNumber::one()));
  EXPECT_FALSE(hasRate);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"unknown currency: Euro (0)"});  // from the multiplier only
  EXPECT_TRUE(BVCurrencyUnitConverter::hasRateForUnit(BVCurrencyUnitSDR));
  EXPECT_TRUE(BVCurrencyUnitConverter::hasRateForUnit(53));  // converts as SDR
  EXPECT_EQ(BVCurrencyUnitConverter::minorUnitOfCurrencyUnit(BVCurrencyUnitKuwaitiDinar), 3);
  EXPECT_EQ(BVCurrencyUnitConverter::minorUnitOfCurrencyUnit(BVCurrencyUnitSDR), std::nullopt);
  EXPECT_EQ(BVCurrencyUnitConverter::reportDate(), "");
  gate.open();
}

TEST_F(CurrencyConverterTest, FailedRefreshReachesItsHandlerAndKeepsTheRates) {
  const auto converter = currencyUnitConverter();
  ASSERT_EQ(refreshAndWait(*converter), std::nullopt);
  server.setHandler([](const HttpRequest&) { return HttpReply::statusOnly(404); });
  const auto error = refreshAndWait(*converter);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain(), BVHTTPErrorDomain);
  EXPECT_EQ(error->code(), 404);
  EXPECT_EQ(converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar).decimalValue(), decimal("15"));
  EXPECT_EQ(BVCurrencyUnitConverter::reportDate(), "December 08, 2026");
}

TEST_F(CurrencyConverterTest, HandedReportAsFirstUseStartsNoDownload) {
  ASSERT_EQ(BVCurrencyUnitConverter::loadReportText(kReport), std::nullopt);
  const auto converter = currencyUnitConverter();
  EXPECT_EQ(converter->convertNumber(10, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar).decimalValue(), decimal("15"));

  const auto error = BVCurrencyUnitConverter::loadReportText("<html><body>Service unavailable</body></html>\r\n");
  ASSERT_TRUE(error.has_value()) << "an HTML page was taken for a report";
  EXPECT_EQ(error->domain(), BVReportErrorDomain);
  EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitEuro), BVNumber(0.75));
  const auto cut = BVCurrencyUnitConverter::loadReportText("Currency\tDecember 09, 2026\r\nEuro\t0.85");
  ASSERT_TRUE(cut.has_value()) << "a cut-off report was taken";
  EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitEuro), BVNumber(0.75));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(server.requestCount(), 0);
}

// By name in one call: converted with the stored rates, or refused, with the
// converter's reason, for a currency without one.
TEST_F(CurrencyConverterTest, ByNameConvertsWithStoredRatesAndRefusesCurrenciesWithoutOne) {
  ASSERT_EQ(BVCurrencyUnitConverter::loadReportText(kReport), std::nullopt);
  const BVNamedConversion euros = convertNamed("currency", "10", "EUR", "usd");
  ASSERT_TRUE(euros) << euros.reason;
  EXPECT_EQ(euros.value, decimal("15"));
  const BVNamedConversion inferred = convertNamed("10", "euro", "XDR");
  ASSERT_TRUE(inferred) << inferred.reason;
  EXPECT_EQ(inferred.value, decimal("7.5"));

  const BVNamedConversion pounds = convertNamed("currency", "10", "GBP", "EUR");
  EXPECT_EQ(pounds.status, BVConversionStatus::noRate);
  EXPECT_EQ(pounds.reason, "no exchange rate for U.K. Pound Sterling (GBP) in the report of December 08, 2026");
  const BVNamedConversion yen = convertNamed("money", "10", "EUR", "JPY");
  EXPECT_EQ(yen.status, BVConversionStatus::noRate);
  EXPECT_NE(yen.reason.find("Japanese Yen (JPY)"), std::string::npos) << yen.reason;
  EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace
}  // namespace borvale
