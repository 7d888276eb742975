// The currency table against the two editions of the report: today's, with
// its renamed and dropped currencies, and the 2012 one with the names the
// table keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "borvale/BVCurrencyUnitConverter.h"
#include "support/currency_process.h"
#include "support/http_server.h"
#include "support/report_rates.h"

namespace borvale {
namespace {

using testing::HttpReply;
using testing::HttpServer;
using testing::LogCapture;
using testing::refreshAndWait;

class CurrencyReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::claimProcess()) GTEST_SKIP() << testing::kNeedsOwnProcess;
    ::setenv("BORVALE_EXCHANGE_RATES_URL", server.url().c_str(), 1);
  }


  HttpServer server;
  LogCapture log;
};

// Today's spelling of each currency the current edition lists, by code.
const std::map<std::string_view, std::string_view> kTodaysSpellings = {
    {"EUR", "Euro"},
    {"JPY", "Japanese yen"},
    {"GBP", "U.K. pound"},
    {"USD", "U.S. dollar"},
    {"DZD", "Algerian dinar"},
    {"AUD", "Australian dollar"},
    {"BWP", "Botswana pula"},
    {"BRL", "Brazilian real"},
    {"BND", "Brunei dollar"},
    {"CAD", "Canadian dollar"},
    {"CLP", "Chilean peso"},
    {"CNY", "Chinese yuan"},
    {"CZK", "Czech koruna"},
    {"DKK", "Danish krone"},
    {"INR", "Indian rupee"},
    {"ILS", "Israeli New Shekel"},
    {"KRW", "Korean won"},
    {"KWD", "Kuwaiti dinar"},
    {"MYR", "Malaysian ringgit"},
    {"MUR", "Mauritian rupee"},
    {"MXN", "Mexican peso"},
    {"NZD", "New Zealand dollar"},
    {"NOK", "Norwegian krone"},
    {"OMR", "Omani rial"},
    {"PEN", "Peruvian sol"},
    {"PHP", "Philippine peso"},
    {"PLN", "Polish zloty"},
    {"QAR", "Qatari riyal"},
    {"SAR", "Saudi Arabian riyal"},
    {"SGD", "Singapore dollar"},
    {"SEK", "Swedish krona"},
    {"CHF", "Swiss franc"},
    {"THB", "Thai baht"},
    {"TTD", "Trinidadian dollar"},
    {"AED", "U.A.E. dirham"},
    {"UYU", "Uruguayan peso"},
};

// The currencies today's edition no longer lists.
const std::vector<std::string_view> kDropped = {"ARS", "BHD", "COP", "HUF", "ISK", "IDR", "IRR", "KZT",
                                                "LYD", "NPR", "PKR", "RUB", "ZAR", "LKR", "TND", "VEF"};

BVCurrencyUnit unitOf(std::string_view code) {
  const auto unit = BVCurrencyUnitConverter::currencyUnitForCode(code);
  EXPECT_TRUE(unit.has_value()) << code;
  return unit.value_or(BVCurrencyUnitSDR);
}

TEST_F(CurrencyReportTest, TodaysReportConvertsEveryCurrencyItListsAndNoOther) {
  const std::string report = testing::readFixture("imf-rms-five-current.tsv");
  const std::map<std::string, double> rates = testing::reportRates(report);
  server.setReply(HttpReply::fixtureReply("imf-rms-five-current.tsv"));
  const auto before = std::chrono::system_clock::now();
  const auto converter = currencyUnitConverter();

  const BVDecimalNumber ten(10);
  const BVDecimalNumber expected = ten * BVDecimalNumber(rates.at("Euro")) / BVDecimalNumber(rates.at("U.S. dollar"));
  EXPECT_EQ(converter->convertNumber(10, unitOf("EUR"), unitOf("USD")).decimalValue(), expected);

  std::set<std::string> covered;
  for (const auto& [code, spelling] : kTodaysSpellings) {
    SCOPED_TRACE(std::string(code) + " " + std::string(spelling));
    ASSERT_EQ(rates.count(std::string(spelling)), 1u) << "not in the fixture";
    covered.insert(std::string(spelling));
    const BVCurrencyUnit unit = unitOf(code);
    EXPECT_TRUE(BVCurrencyUnitConverter::hasRateForUnit(unit));
    EXPECT_EQ(converter->convertNumber(10, unit, BVCurrencyUnitSDR).decimalValue(),
              ten * BVDecimalNumber(rates.at(std::string(spelling))));
  }
  for (const auto& [name, rate] : rates) EXPECT_EQ(covered.count(name), 1u) << name << " is in the report but not here";
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  for (std::string_view code : kDropped) {
    SCOPED_TRACE(code);
    const BVCurrencyUnit unit = unitOf(code);
    const std::size_t logged = log.lines().size();
    EXPECT_FALSE(BVCurrencyUnitConverter::hasRateForUnit(unit));
    EXPECT_EQ(log.lines().size(), logged) << "hasRateForUnit logged";
    EXPECT_THROW(converter->convertNumber(10, unit, BVCurrencyUnitSDR), BVCurrencyRateUnavailableError);
    const std::string line = "unknown currency: " + std::string(*BVCurrencyUnitConverter::nameOfCurrencyUnit(unit)) +
                             " (" + std::to_string(static_cast<std::int64_t>(unit)) + ")";
    ASSERT_EQ(log.lines().size(), logged + 1);
    EXPECT_EQ(log.lines().back(), line);
  }
  EXPECT_EQ(kTodaysSpellings.size() + kDropped.size(), std::size_t{BVCurrencyUnitSDR});

  EXPECT_EQ(BVCurrencyUnitConverter::reportDate(), "December 08, 2026");
  const auto fetchedAt = BVCurrencyUnitConverter::ratesFetchedAt();
  ASSERT_TRUE(fetchedAt.has_value());
  EXPECT_GE(*fetchedAt, before);
  EXPECT_LE(*fetchedAt, std::chrono::system_clock::now());
}

TEST_F(CurrencyReportTest, LegacyReportResolvesEveryCurrencyItGivesARate) {
  const std::map<std::string, double> rates = testing::reportRates(testing::readFixture("imf-rms-five-legacy.tsv"));
  server.setReply(HttpReply::fixtureReply("imf-rms-five-legacy.tsv"));
  const auto converter = currencyUnitConverter();
  converter->convertNumber(1, BVCurrencyUnitEuro, BVCurrencyUnitSDR);  // waits for the download

  // Every row but Argentine Peso's (all of its cells are empty) has a rate.
  EXPECT_EQ(rates.size(), 51u);
  EXPECT_EQ(rates.count("Argentine Peso"), 0u);
  std::size_t resolved = 0;
  for (std::int64_t unit = 0; unit < BVCurrencyUnitSDR; ++unit) {
    const std::string name(*BVCurrencyUnitConverter::nameOfCurrencyUnit(unit));
    SCOPED_TRACE(name);
    const auto rate = rates.find(name);
    EXPECT_EQ(BVCurrencyUnitConverter::hasRateForUnit(unit), rate != rates.end());
    if (rate == rates.end()) continue;
    ++resolved;
    EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(static_cast<std::uint64_t>(unit)), BVNumber(rate->second));
  }
  EXPECT_EQ(resolved, rates.size()) << "a row of the report matches no currency's name";
  EXPECT_FALSE(BVCurrencyUnitConverter::hasRateForUnit(BVCurrencyUnitArgentinePeso));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(BVCurrencyUnitConverter::reportDate(), "February 09, 2012");
}

TEST_F(CurrencyReportTest, TodaysReportAfterTheLegacyOneGivesTodaysRatesUnderTheNewSpellings) {
  server.setReply(HttpReply::fixtureReply("imf-rms-five-legacy.tsv"));
  const auto converter = currencyUnitConverter();
  ASSERT_EQ(refreshAndWait(*converter), std::nullopt);
  server.setReply(HttpReply::fixtureReply("imf-rms-five-current.tsv"));
  ASSERT_EQ(refreshAndWait(*converter), std::nullopt);
  const auto today = testing::reportRates(testing::readFixture("imf-rms-five-current.tsv"));
  const auto legacy = testing::reportRates(testing::readFixture("imf-rms-five-legacy.tsv"));
  EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitUSDollar), BVNumber(today.at("U.S. dollar")));
  EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitJapaneseYen), BVNumber(today.at("Japanese yen")));
  // Dropped since 2012: the legacy rate stays, as for any currency a later report leaves out.
  EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitRussianRuble), BVNumber(legacy.at("Russian Ruble")));
  EXPECT_EQ(BVCurrencyUnitConverter::reportDate(), "December 08, 2026");
}

TEST_F(CurrencyReportTest, BothSpellingsInOneReportResolveToTheNamesRow) {
  // Each report gives the two spellings different rates, in either order; the
  // second report's values differ from the first's, so what the first stored
  // cannot answer for the second.
  struct Case {
    const char* report;
    double expected;
  };
  const Case cases[] = {
      {"Currency\tDecember 08, 2026\r\nU.S. Dollar\t0.5\r\nU.S. dollar\t0.7\r\nCurrency units\r\n", 0.5},
      {"Currency\tDecember 09, 2026\r\nU.S. dollar\t0.9\r\nU.S. Dollar\t0.25\r\nCurrency units\r\n", 0.25},
  };
  server.setReply(HttpReply::text(cases[0].report));
  const auto converter = currencyUnitConverter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    server.setReply(HttpReply::text(c.report));
    ASSERT_EQ(refreshAndWait(*converter), std::nullopt);
    EXPECT_EQ(BVCurrencyUnitConverter::multiplierForUnit(BVCurrencyUnitUSDollar), BVNumber(c.expected));
    EXPECT_EQ(converter->convertNumber(1, BVCurrencyUnitUSDollar, BVCurrencyUnitSDR).decimalValue(),
              BVDecimalNumber(c.expected));
  }
}

}  // namespace
}  // namespace borvale
