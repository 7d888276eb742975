// borvale.Quantity: an exact amount with its unit, converted by the library,
// familiar to Pint's users:
//
//     q = borvale.Quantity(9.81, "m/s^2")
//     q.to("ft/s^2")             # Quantity('32.185039370078740157480314960629921260', 'ft/s^2')
//     q.m_as("ft/s^2")           # the same magnitude, a Decimal
//     q.magnitude, q.units       # Decimal('9.81'), 'm/s^2'
//     Quantity(1, "km") > Quantity(1, "mile")   # False: compared in one unit, exactly
#pragma once

#include <pybind11/pybind11.h>

namespace borvale::python {

// Adds Quantity to the module.
void defineQuantity(pybind11::module_& module);

}  // namespace borvale::python
