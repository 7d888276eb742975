// borvale::convert: the category follows from the units' enumeration, and
// the conversion is that category's convertNumber. What must not compile is
// checked by tests/compile_fail/misuse.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "borvale/BVConvert.h"

namespace borvale {
namespace {

std::string text(const BVNumber& n) { return n.decimalValue().stringValue(); }

TEST(TypedConversion, ConvertsAsTheCategorysConverter) {
  EXPECT_EQ(text(convert(1, BVLengthUnitMile, BVLengthUnitKilometre)), "1.609344");
  EXPECT_EQ(text(convert(1, BVAreaUnitAcre, BVAreaUnitSquareFoot)), "43560");
  EXPECT_EQ(text(convert(100, BVTemperatureUnitCelsius, BVTemperatureUnitFahrenheit)), "212");
  EXPECT_EQ(text(convert(1, BVByteUnitKibibyte, BVByteUnitBit)), "8192");
  EXPECT_EQ(text(convert(0.1, BVLengthUnitFoot, BVLengthUnitInch)), "1.2");  // a double's shortest digits
  EXPECT_EQ(text(convert(std::uint8_t{36}, BVLengthUnitInch, BVLengthUnitFoot)), "3");
  EXPECT_EQ(text(convert(BVDecimalNumber::decimalNumberWithString("1e150"), BVMagnitudeUnitYotta,
                         BVMagnitudeUnitZetta)),
            "1" + std::string(153, '0'));
  // The same result, kind and all, as the converter gives.
  const BVNumber amount = BVDecimalNumber::decimalNumberWithString("123456.789");
  EXPECT_EQ(convert(amount, BVVolumeUnitGallonUS, BVVolumeUnitLitre),
            BVVolumeUnitConverter().convertNumber(amount, BVVolumeUnitGallonUS, BVVolumeUnitLitre));
}

TEST(TypedConversion, EqualUnitsHandTheNumberBackAsItCame) {
  const BVNumber same = convert(5u, BVMassUnitPoundAvoirdupois, BVMassUnitPoundAvoirdupois);
  EXPECT_EQ(same.kind(), BVNumber::Kind::unsignedInteger);
  EXPECT_EQ(same.unsignedIntegerValue(), 5u);
  EXPECT_TRUE(convert(BVNumber(), BVTimeUnitDay, BVTimeUnitDay).isAbsent());
}

TEST(TypedConversion, TakesEachCategorysOwnEnumeration) {
  static_assert(std::is_same_v<BVCategoryOf<BVLengthUnit>::Converter, BVLengthUnitConverter>);
  static_assert(std::is_same_v<BVCategoryOf<BVCurrencyUnit>::Converter, BVCurrencyUnitConverter>);
  static_assert(BVUnitEnumeration<BVTemperatureUnit> && !BVUnitEnumeration<int>);
  static_assert(BVNumberArgument<std::int8_t> && BVNumberArgument<float> && BVNumberArgument<const BVNumber&>);
  static_assert(!BVNumberArgument<bool> && !BVNumberArgument<char> && !BVNumberArgument<char8_t> &&
                !BVNumberArgument<long double>);
  // A negative index of a signed enumeration converts as the base unit, as
  // it does through convertNumber.
  EXPECT_EQ(text(convert(2, static_cast<BVLengthUnit>(-1), BVLengthUnitMetre)), "2");
}

}  // namespace
}  // namespace borvale
