/// @file
/// Magnitude: the bare decimal prefixes from yocto (10^-24) to yotta (10^24),
/// in ones.
///
///     borvale::magnitudeUnitConverter()->convertNumber(1, BVMagnitudeUnitMega,
///                                                      BVMagnitudeUnitMicro)   // 10^12
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVMagnitudeUnit : std::uint64_t {
  BVMagnitudeUnitYocto = 0,
  BVMagnitudeUnitZepto = 1,
  BVMagnitudeUnitAtto = 2,
  BVMagnitudeUnitFemto = 3,
  BVMagnitudeUnitPico = 4,
  BVMagnitudeUnitNano = 5,
  BVMagnitudeUnitMicro = 6,
  BVMagnitudeUnitMilli = 7,
  BVMagnitudeUnitCenti = 8,
  BVMagnitudeUnitDeci = 9,
  BVMagnitudeUnitOne = 10,  ///< base unit, the unprefixed quantity
  BVMagnitudeUnitDeca = 11,
  BVMagnitudeUnitHecto = 12,
  BVMagnitudeUnitKilo = 13,
  BVMagnitudeUnitMega = 14,
  BVMagnitudeUnitGiga = 15,
  BVMagnitudeUnitTera = 16,
  BVMagnitudeUnitPeta = 17,
  BVMagnitudeUnitExa = 18,
  BVMagnitudeUnitZetta = 19,
  BVMagnitudeUnitYotta = 20,
};

/// Converts magnitude through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVMagnitudeUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in ones; one and every index past the end give one.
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
BORVALE_EXPORT std::unique_ptr<BVMagnitudeUnitConverter> magnitudeUnitConverter();

}  // namespace borvale
