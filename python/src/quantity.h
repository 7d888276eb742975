// borvale.Quantity: an exact amount with its unit, read and converted by the
// library, familiar to Pint's users:
//
//     g = borvale.Quantity("9.81 m/s^2")
//     g.to("ft/s^2")                     # Quantity('32.18503937007874015748031496062992126 ft/s^2')
//     g.m_as("ft/s^2")                   # the same magnitude, a Decimal
//     g.magnitude, g.units, g.dimension  # Decimal('9.81'), 'm/s^2', 'length/time^2'
//     borvale.Quantity("1/3 ft").to("in")          # exactly 4
//     borvale.Quantity("1.83 m").to_parts("ft;in") # [Quantity('6 ft'), Quantity('0.0472… in')]
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "borvale/BVQuantity.h"

namespace borvale::python {

// The Python object: immutable, as a number is.
class Quantity {
 public:
  explicit Quantity(BVQuantity quantity) : quantity_(std::move(quantity)) {}

  const BVQuantity& quantity() const noexcept { return quantity_; }

  // The quantity in `units` (a str or a Unit), and in parts ("ft;in"); raise
  // the library's errors, and give its notes as warnings.
  BVQuantity to(const pybind11::handle& units, bool strict) const;
  std::vector<BVQuantity> toParts(const pybind11::handle& units, int digits) const;

 private:
  BVQuantity quantity_;
};

// `object` as a quantity: a Quantity, or a str the library reads as one.
Quantity quantityOf(const pybind11::handle& object);

// Adds Quantity to the module.
void defineQuantity(pybind11::module_& module);

}  // namespace borvale::python
