// borvale.Converter, borvale.convert and borvale.convert_many: two units
// read and prepared once by the library, then any number of values
// converted, one by one or a whole iterable at a time with the GIL released:
//
//     to_kmh = borvale.Converter("m/s", "km/h")
//     to_kmh(10)                             # Decimal('36')
//     to_kmh.many(["1", 2, Decimal("0.5")])  # [Decimal('3.6'), Decimal('7.2'), Decimal('1.8')]
//     to_kmh.many(range(3), as_str=True)     # ['0', '3.6', '7.2']
//     borvale.convert("5 miles in km")       # Decimal('8.04672'): a whole question
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVUnitConversion.h"
#include "unit.h"
#include "values.h"

namespace borvale::python {

// Two units and the library's prepared conversion between them: immutable,
// so any number of threads convert with one at once, without the GIL.
class Conversion {
 public:
  // Reads the units (a str or a Unit each) and prepares the conversion;
  // raises the library's errors (DimensionalityError for units that do not
  // convert, or with strict for reciprocal ones), and gives its notes as
  // warnings. A currency obtains exchange rates first (rates.h).
  Conversion(const pybind11::handle& from, const pybind11::handle& to, bool strict);

  // `amount` in the target unit, exact, rounded once to 38 digits: ok, or
  // the status and the library's reason. Calls nothing of Python's.
  BVUnitStatus convert(const Amount& amount, BVDecimalNumber& result, std::string& reason) const;

  const Unit& from() const noexcept { return from_; }
  const Unit& to() const noexcept { return to_; }
  bool strict() const noexcept { return strict_; }
  bool reciprocal() const noexcept { return conversion_.isReciprocal(); }
  // Whether a conversion may wait (for exchange rates to download).
  bool waits() const noexcept { return waits_; }

 private:
  Unit from_, to_;
  bool strict_;
  bool waits_;
  BVUnitConversion conversion_;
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
