// The file of kept rates: what is written reads back as the same rates,
// digit for digit and with their ages; any damage is found; the largest set
// the store can hold fits the size the reader takes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "currency/BVRateStore.h"
#include "currency/BVRatesFile.h"

namespace borvale {
namespace {

using internal::RatesUpdate;

internal::ReportRate rate(const char* digits) {
  const BVDecimalNumber decimal = BVDecimalNumber::decimalNumberWithString(digits);
  return {decimal, decimal.doubleValue()};
}

RatesUpdate sample() {
  RatesUpdate update;
  update.reportDate = "December 08, 2026";
  update.fetchedAt = std::chrono::system_clock::time_point(std::chrono::seconds(1796700000));
  update.units[BVCurrencyUnitEuro] = rate("0.856786");
  update.units[BVCurrencyUnitUSDollar] = rate("0.73468200000000000000000000000000000001");  // 38 digits
  update.units[BVCurrencyUnitKoreanWon] = rate("4.9e-4");
  update.others.push_back({"Cura\xc3\xa7" "ao guilder", rate("0.3965"), 20261208, 7});
  update.others.push_back({"Old Florin", rate("1E+30"), 20120209, 3});
  return update;
}

void expectSame(const RatesUpdate& a, const RatesUpdate& b) {
  EXPECT_EQ(a.reportDate, b.reportDate);
  EXPECT_EQ(a.fetchedAt, b.fetchedAt);
  for (std::size_t unit = 0; unit < a.units.size(); ++unit) {
    ASSERT_EQ(a.units[unit].has_value(), b.units[unit].has_value()) << unit;
    if (a.units[unit]) {
      EXPECT_EQ(*a.units[unit], *b.units[unit]) << unit;
    }
  }
  ASSERT_EQ(a.others.size(), b.others.size());
  for (std::size_t i = 0; i < a.others.size(); ++i) {
    EXPECT_EQ(a.others[i].name, b.others[i].name);
    EXPECT_EQ(a.others[i].rate, b.others[i].rate) << a.others[i].name;
    EXPECT_EQ(a.others[i].listedOn, b.others[i].listedOn);
    EXPECT_EQ(a.others[i].row, b.others[i].row);
  }
}

TEST(RatesFile, ReadsBackTheRatesItWasWrittenFrom) {
  const RatesUpdate written = sample();
  RatesUpdate read;
  ASSERT_EQ(internal::decodeRatesFile(internal::encodeRatesFile(written), read), "");
  expectSame(read, written);
  EXPECT_EQ(read.units[BVCurrencyUnitUSDollar]->decimal.stringValue(), "0.73468200000000000000000000000000000001");
}

TEST(RatesFile, EveryCutAndEveryChangedByteIsFound) {
  const std::string bytes = internal::encodeRatesFile(sample());
  RatesUpdate read;
  for (std::size_t length = 0; length < bytes.size(); ++length)
    EXPECT_NE(internal::decodeRatesFile(bytes.substr(0, length), read), "") << "cut to " << length;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] ^= 0x01;
    EXPECT_NE(internal::decodeRatesFile(changed, read), "") << "byte " << at;
  }
  EXPECT_NE(internal::decodeRatesFile(bytes + "x", read), "");
}

TEST(RatesFile, SaysWhatIsWrongWithAFile) {
  RatesUpdate read;
  const std::string bytes = internal::encodeRatesFile(sample());
  std::string laterFormat = bytes;
  laterFormat[8] = 2;
  EXPECT_EQ(internal::decodeRatesFile("Currency\tDecember 08, 2026\nEuro\t0.5\n", read),
            "is no file of exchange rates that Borvale writes");
  EXPECT_EQ(internal::decodeRatesFile(laterFormat, read),
            "is written in format 2, which this version of Borvale does not read");
  EXPECT_EQ(internal::decodeRatesFile(bytes.substr(0, bytes.size() - 1), read),
            "is damaged: its check does not match its contents");
}

TEST(RatesFile, TheLargestSetTheStoreHoldsFitsTheReadersLimit) {
  RatesUpdate largest;
  largest.reportDate = "September 30, 9999";
  largest.fetchedAt = std::chrono::system_clock::time_point(std::chrono::seconds(7258118400));
  for (auto& unit : largest.units) unit = rate("1.2345678901234567890123456789012345678E-100");
  for (std::size_t i = 0; i < internal::kMaxOtherRates; ++i) {
    std::string name = std::to_string(i);
    name.resize(internal::kMaxNameBytes, 'n');
    largest.others.push_back({name, rate("9.9999999999999999999999999999999999999E+100"), 99991231, UINT32_MAX});
  }
  const std::string bytes = internal::encodeRatesFile(largest);
  EXPECT_LE(bytes.size(), internal::kMaxRatesFileBytes);
  RatesUpdate read;
  ASSERT_EQ(internal::decodeRatesFile(bytes, read), "");
  expectSame(read, largest);
}

}  // namespace
}  // namespace borvale
