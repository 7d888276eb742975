// borvale.Unit and borvale.parse_unit: a unit expression read by the
// library, its dimension and exact size, written back:
//
//     u = borvale.parse_unit("kWh/100 km")
//     u.dimension          # 'length·mass/time^2'
//     u.factor             # Decimal('36'): one of it in SI units (J/m)
//     u.exact_factor       # Fraction(36, 1)
//     str(u), u.unicode    # 'kWh/(100*km)', 'kWh·(100·km)⁻¹'
//
// Wherever the package takes units it takes a Unit or a str, which it reads
// the same way, or a Quantity, for its unit.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "borvale/BVUnitExpression.h"

namespace borvale::python {

// A unit as Python holds it: the expression, and the text it was read from.
struct Unit {
  BVUnitExpression expression;
  std::string text;  // as given
};

// `units` read as a unit: a Unit, a str, or a Quantity, whose unit it is (as
// Pint takes one); raises ExpressionError, UnknownUnitError or
// AmbiguousUnitError with the library's reason.
Unit unitOf(const pybind11::handle& units);

// Adds Unit and parse_unit to the module.
void defineUnit(pybind11::module_& module);

}  // namespace borvale::python
