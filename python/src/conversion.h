// borvale.Converter, borvale.convert and borvale.convert_many: two units
// resolved once by the library, then any number of values converted, one by
// one or a whole iterable at a time with the GIL released:
//
//     to_km = borvale.Converter("mile", "km")
//     to_km(1)                               # Decimal('1.609344')
//     to_km.many(["1", 2, Decimal("0.5")])   # [Decimal('1.609344'), Decimal('3.218688'), Decimal('0.804672')]
//     to_km.many(range(3), as_str=True)      # ['0', '1.609344', '3.218688']
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <memory>
#include <string>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVUnitConverter.h"
#include "borvale/BVUnitNames.h"

namespace borvale::python {

// Two units, resolved once: immutable, so any number of threads convert with
// one at once, without the GIL.
class Conversion {
 public:
  // Resolves the two names as the library does; raises UnknownUnitError,
  // AmbiguousUnitError or DimensionalityError with its reason.
  Conversion(std::string from, std::string to, bool strict);

  // The number in the target unit, exact, rounded once to 38 digits. Throws
  // what the library throws (the decimal range errors, a missing exchange
  // rate); calls nothing of Python's.
  BVDecimalNumber convert(const BVDecimalNumber& number) const;

  const std::string& from() const noexcept { return from_; }
  const std::string& to() const noexcept { return to_; }
  bool strict() const noexcept { return strict_; }
  // Whether a conversion may wait (for exchange rates to download).
  bool waits() const noexcept { return waits_; }

 private:
  std::string from_, to_;
  bool strict_;
  bool waits_ = false;
  std::shared_ptr<const BVUnitConverter> converter_;
  BVNamedUnit fromUnit_, toUnit_;
};

// Converts every value of `values` (any iterable of amounts), reading and
// writing in blocks, the conversions of each block run with the GIL
// released. A list of Decimal, or of str when asText. Raises AmountError,
// OutOfRangeError or RateUnavailableError for the first value that fails,
// with its index.
pybind11::list convertAll(const Conversion& conversion, const pybind11::object& values, bool asText);

// Adds Converter, convert and convert_many to the module.
void defineConversion(pybind11::module_& module);

}  // namespace borvale::python
