// Currencies inside unit expressions ("USD/kg" to "EUR/lb"): each rate to its
// power, read from one set of rates when converting, exactly as the report
// writes it, the result rounded once; a currency without a rate is noRate.
// The rates are a report loaded before anything downloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVQuantity.h"

namespace borvale::testing {
namespace {

// 0.856786 SDR a euro, 0.734682 a dollar; no Iranian rial.
constexpr const char* kReport =
    "SDRs per Currency unit (2)\r\n"
    "\r\n"
    "Currency\tDecember 08, 2026\r\n"
    "Euro\t0.8567860000\r\n"
    "U.S. dollar\t0.7346820000\r\n"
    "\r\n"
    "Currency units per SDR(3)\r\n";

class CurrencyExpressions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(BVCurrencyUnitConverter::loadReportText(kReport), std::nullopt); }

  static std::string converted(const char* quantity, const char* target) {
    const BVQuantityConversion c = convert(parseQuantity(quantity).quantity, target);
    return c ? c.quantity.value().stringValue() : c.reason;
  }
};

TEST_F(CurrencyExpressions, ConvertThroughTheirRatesRoundedOnce) {
  // 0.856786 / (0.734682 × 0.45359237), to 38 digits.
  EXPECT_EQ(converted("1 EUR/lb", "USD/kg"), "2.5710304562835692568664242673592157182");
  // As the currency converter does, where no other unit is in it.
  EXPECT_EQ(converted("10 USD/kg", "EUR/kg"), converted("10 USD", "EUR"));
  EXPECT_EQ(converted("3 EUR/h", "EUR/min"), "0.05");
  EXPECT_EQ(converted("1 USD", "kg"), "USD is currency, kg is mass");
}

TEST_F(CurrencyExpressions, WithoutARateIsNoRate) {
  const BVQuantityConversion c = convert(parseQuantity("1 IRR/kg").quantity, "USD/kg");
  EXPECT_EQ(c.status, BVUnitStatus::noRate);
  EXPECT_NE(c.reason.find("Iranian Rial (IRR)"), std::string::npos) << c.reason;
  EXPECT_EQ(c.candidates, std::vector<std::string>{"IRR"});
}

}  // namespace
}  // namespace borvale::testing
