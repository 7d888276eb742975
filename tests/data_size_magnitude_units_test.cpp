// Data size and magnitude: the prefix ladders, the 2^63 exbibyte and the
// 10^±48 span between yocto and yotta.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "borvale/BVByteUnitConverter.h"
#include "borvale/BVMagnitudeUnitConverter.h"
#include "support/unit_conversion.h"

namespace borvale {
namespace {

using testing::convertedText;
using testing::expectConversions;

TEST(DataSizeUnits, ConvertBetweenBitsBytesAndPrefixes) {
  expectConversions(BVByteUnitConverter(), {
      {"1", BVByteUnitByte, BVByteUnitBit, "8"},
      {"1", BVByteUnitKibibyte, BVByteUnitByte, "1024"},
      {"1", BVByteUnitKilobyte, BVByteUnitByte, "1000"},
      {"1", BVByteUnitGibibyte, BVByteUnitGigabyte, "1.073741824"},
      {"1", BVByteUnitKibibit, BVByteUnitKilobit, "1.024"},
      {"1", BVByteUnitNibble, BVByteUnitByte, "0.5"},
      {"1", BVByteUnitCrumb, BVByteUnitByte, "0.25"},
      {"2", BVByteUnitByte, BVByteUnitNibble, "4"},
      {"1", BVByteUnitYottabyte, BVByteUnitBit, "8000000000000000000000000"},
      {"1", BVByteUnitYottabit, BVByteUnitKilobit, "1000000000000000000000"},
  });
}

TEST(DataSizeUnits, ExbibyteNeedsTheFullUnsignedMantissa) {
  const BVByteUnitConverter bytes;
  EXPECT_EQ(convertedText(bytes, "1", BVByteUnitExbibyte, BVByteUnitBit), "9223372036854775808");
  EXPECT_EQ(convertedText(bytes, "1", BVByteUnitExbibyte, BVByteUnitByte), "1152921504606846976");
  EXPECT_EQ(convertedText(bytes, "1", BVByteUnitExbibyte, BVByteUnitPebibyte), "1024");
  EXPECT_EQ(convertedText(bytes, "1", BVByteUnitPebibyte, BVByteUnitExbibyte), "0.0009765625");
}

// Each prefix against the one below it: a wrong digit anywhere in the table
// breaks a step, without the table being written out a second time.
TEST(DataSizeUnits, EachPrefixStepsFromTheOneBelow) {
  const BVByteUnitConverter bytes;
  // Decimal bits: deca and hecto step by ten, the rest by a thousand.
  EXPECT_EQ(convertedText(bytes, "1", BVByteUnitDecabit, BVByteUnitBit), "10");
  EXPECT_EQ(convertedText(bytes, "1", BVByteUnitHectobit, BVByteUnitDecabit), "10");
  EXPECT_EQ(convertedText(bytes, "1", BVByteUnitKilobit, BVByteUnitHectobit), "10");
  for (std::uint64_t unit = BVByteUnitMegabit; unit <= BVByteUnitYottabit; ++unit) {
    SCOPED_TRACE(::testing::Message() << "decimal bit unit " << unit);
    EXPECT_EQ(convertedText(bytes, "1", unit, unit - 1), "1000");
  }
  // Binary bits and bytes step by 1024, starting from the bit and the byte.
  for (std::uint64_t unit = BVByteUnitKibibit; unit <= BVByteUnitExbibit; ++unit) {
    SCOPED_TRACE(::testing::Message() << "binary bit unit " << unit);
    EXPECT_EQ(convertedText(bytes, "1", unit, unit == BVByteUnitKibibit ? BVByteUnitBit : unit - 1), "1024");
  }
  for (std::uint64_t unit = BVByteUnitKibibyte; unit <= BVByteUnitExbibyte; ++unit) {
    SCOPED_TRACE(::testing::Message() << "binary byte unit " << unit);
    EXPECT_EQ(convertedText(bytes, "1", unit, unit == BVByteUnitKibibyte ? BVByteUnitByte : unit - 1), "1024");
  }
  // Every byte multiple is eight of the bit multiple with the same prefix.
  for (std::uint64_t unit = BVByteUnitDecabyte; unit <= BVByteUnitYottabyte; ++unit) {
    SCOPED_TRACE(::testing::Message() << "decimal byte unit " << unit);
    EXPECT_EQ(convertedText(bytes, "1", unit, unit - (BVByteUnitDecabyte - BVByteUnitDecabit)), "8");
  }
  for (std::uint64_t unit = BVByteUnitKibibyte; unit <= BVByteUnitExbibyte; ++unit) {
    SCOPED_TRACE(::testing::Message() << "binary byte unit " << unit);
    EXPECT_EQ(convertedText(bytes, "1", unit, unit - (BVByteUnitKibibyte - BVByteUnitKibibit)), "8");
  }
}

TEST(MagnitudeUnits, ConvertBetweenPrefixes) {
  expectConversions(BVMagnitudeUnitConverter(), {
      {"1", BVMagnitudeUnitKilo, BVMagnitudeUnitOne, "1000"},
      {"5", BVMagnitudeUnitCenti, BVMagnitudeUnitOne, "0.05"},
      {"250", BVMagnitudeUnitOne, BVMagnitudeUnitKilo, "0.25"},
      {"1", BVMagnitudeUnitDeca, BVMagnitudeUnitKilo, "0.01"},
      {"1", BVMagnitudeUnitMega, BVMagnitudeUnitMicro, "1000000000000"},
  });
}

TEST(MagnitudeUnits, YottaAndYoctoAre48PowersOfTenApart) {
  const BVMagnitudeUnitConverter magnitude;
  EXPECT_EQ(convertedText(magnitude, "1", BVMagnitudeUnitYotta, BVMagnitudeUnitYocto), "1" + std::string(48, '0'));
  EXPECT_EQ(convertedText(magnitude, "1", BVMagnitudeUnitYocto, BVMagnitudeUnitYotta),
            "0." + std::string(47, '0') + "1");
}

TEST(MagnitudeUnits, EachPrefixStepsFromTheOneBelow) {
  // Ten between milli and kilo, a thousand everywhere else.
  const BVMagnitudeUnitConverter magnitude;
  for (std::uint64_t unit = BVMagnitudeUnitYocto; unit < BVMagnitudeUnitYotta; ++unit) {
    SCOPED_TRACE(::testing::Message() << "magnitude unit " << unit);
    const bool byTen = unit >= BVMagnitudeUnitMilli && unit < BVMagnitudeUnitKilo;
    EXPECT_EQ(convertedText(magnitude, "1", unit + 1, unit), byTen ? "10" : "1000");
  }
}

}  // namespace
}  // namespace borvale
