/// @file
/// Data size, in bits: bits and bytes with decimal (kilo = 10^3) and binary
/// (kibi = 2^10, up to exbi = 2^60) prefixes.
///
///     borvale::byteUnitConverter()->convertNumber(1, BVByteUnitKibibyte,
///                                                 BVByteUnitByte)   // 1024
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVByteUnit : std::uint64_t {
  BVByteUnitBit = 0,     ///< base unit
  BVByteUnitCrumb = 1,   ///< 2 bits
  BVByteUnitNibble = 2,  ///< 4 bits
  BVByteUnitByte = 3,    ///< 8 bits
  /// Decimal multiples of the bit.
  BVByteUnitDecabit = 4,
  BVByteUnitHectobit = 5,
  BVByteUnitKilobit = 6,
  BVByteUnitMegabit = 7,
  BVByteUnitGigabit = 8,
  BVByteUnitTerabit = 9,
  BVByteUnitPetabit = 10,
  BVByteUnitExabit = 11,
  BVByteUnitZettabit = 12,
  BVByteUnitYottabit = 13,
  /// Decimal multiples of the byte.
  BVByteUnitDecabyte = 14,
  BVByteUnitHectobyte = 15,
  BVByteUnitKilobyte = 16,
  BVByteUnitMegabyte = 17,
  BVByteUnitGigabyte = 18,
  BVByteUnitTerabyte = 19,
  BVByteUnitPetabyte = 20,
  BVByteUnitExabyte = 21,
  BVByteUnitZettabyte = 22,
  BVByteUnitYottabyte = 23,
  /// Binary multiples of the bit.
  BVByteUnitKibibit = 24,
  BVByteUnitMebibit = 25,
  BVByteUnitGibibit = 26,
  BVByteUnitTebibit = 27,
  BVByteUnitPebibit = 28,
  BVByteUnitExbibit = 29,
  /// Binary multiples of the byte.
  BVByteUnitKibibyte = 30,
  BVByteUnitMebibyte = 31,
  BVByteUnitGibibyte = 32,
  BVByteUnitTebibyte = 33,
  BVByteUnitPebibyte = 34,
  BVByteUnitExbibyte = 35,  ///< 2^63 bits
};

/// Converts data size through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVByteUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in bits; the bit and every index past the end give one.
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit);
  /// The units' identifiers and symbols, one row per enumeration member.
  static const BVUnitCatalog& unitCatalog() noexcept;

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override { return multiplierForUnit(unit); }
  std::span<const BVUnitDescription> classUnits() const noexcept override { return unitCatalog().units(); }
};

/// A new converter on every call. Its convertNumber (BVUnitConverter's):
/// equal units hand the number back untouched, an absent number converts as
/// zero, an index past the end as the base unit; it throws only the decimal
/// errors (a NaN or infinite double, a result out of range).
BORVALE_EXPORT std::unique_ptr<BVByteUnitConverter> byteUnitConverter();

}  // namespace borvale
