// Currency by name in one call: converted with the stored rates, or refused
// for a currency that has no rate, or a rate of zero, instead of being taken
// as worth one SDR. The rates come from report text, so nothing downloads.
#include <gtest/gtest.h>

#include <cstdlib>

#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVNamedConversion.h"
#include "support/currency_process.h"

namespace borvale {
namespace {

// 0.75 and 0.5 are exact doubles, so the expected results are exact.
constexpr const char* kReport =
    "SDRs per Currency unit (2)\r\n"
    "\r\n"
    "Currency\tDecember 08, 2026\tDecember 07, 2026\r\n"
    "Euro\t0.75\t0.8\r\n"
    "U.S. Dollar\t0.5\t0.6\r\n"
    "Japanese Yen\t0\t0.0047\r\n";

TEST(CurrencyNamed, ConvertsWithStoredRatesAndRefusesCurrenciesWithoutOne) {
  if (!testing::claimProcess()) GTEST_SKIP() << testing::kNeedsOwnProcess;
  ::setenv("BORVALE_EXCHANGE_RATES_URL", "http://127.0.0.1:1/", 1);  // closed: nothing may download
  ASSERT_FALSE(BVCurrencyUnitConverter::loadReportText(kReport).has_value());

  const BVNamedConversion euros = convertNamed("currency", "10", "EUR", "usd");
  ASSERT_TRUE(euros) << euros.reason;
  EXPECT_EQ(euros.value, BVDecimalNumber(15));  // 10 × 0.75 / 0.5
  const BVNamedConversion inferred = convertNamed("10", "euro", "XDR");
  ASSERT_TRUE(inferred) << inferred.reason;
  EXPECT_EQ(inferred.value, BVDecimalNumber::decimalNumberWithString("7.5"));

  const BVNamedConversion pounds = convertNamed("currency", "10", "GBP", "EUR");
  EXPECT_EQ(pounds.status, BVConversionStatus::noRate);
  EXPECT_EQ(pounds.reason, "no exchange rate for U.K. Pound Sterling (GBP)");
  const BVNamedConversion yen = convertNamed("money", "10", "EUR", "JPY");
  EXPECT_EQ(yen.status, BVConversionStatus::noRate);
  EXPECT_NE(yen.reason.find("(JPY) is 0"), std::string::npos) << yen.reason;
}

}  // namespace
}  // namespace borvale
