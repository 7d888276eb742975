#include "quantity.h"

#include <compare>
#include <string>
#include <utility>

#include "borvale/BVDecimalNumber.h"
#include "conversion.h"
#include "errors.h"
#include "values.h"

namespace py = pybind11;
using namespace py::literals;

namespace borvale::python {
namespace {

// The Python object: immutable, as a number is.
class Quantity {
 public:
  Quantity(BVDecimalNumber magnitude, std::string units) : magnitude_(magnitude), units_(std::move(units)) {}

  // Quantity(amount, units): the amount read exactly, as convert reads it.
  static Quantity make(const py::object& value, std::string units) {
    Amount amount;
    if (!readAmount(value.ptr(), amount)) throw py::error_already_set();
    BVDecimalNumber magnitude;
    std::string reason;
    if (!amountNumber(amount, magnitude, reason)) raiseError(Error::amount, reason, py::dict("amount"_a = amount.text));
    return Quantity(magnitude, std::move(units));
  }

  const BVDecimalNumber& magnitude() const noexcept { return magnitude_; }
  const std::string& units() const noexcept { return units_; }

  // The magnitude in `units`.
  BVDecimalNumber in(const std::string& units, bool strict) const {
    if (units == units_) return magnitude_;
    const Conversion conversion(units_, units, strict);
    try {
      return conversion.convert(magnitude_);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& error) {
      raiseConversionFailure(error);
    }
  }

  Quantity to(const std::string& units, bool strict) const { return Quantity(in(units, strict), units); }

  // The order of two quantities of one dimension, compared in this one's
  // units; raises DimensionalityError for two dimensions.
  std::strong_ordering compare(const Quantity& other) const { return magnitude_ <=> other.in(units_, false); }

  std::string text() const { return magnitude_.stringValue() + " " + units_; }

 private:
  BVDecimalNumber magnitude_;
  std::string units_;
};

// Equality across dimensions is false, as for Pint; other errors raise.
bool equal(const Quantity& a, const Quantity& b) {
  try {
    return a.compare(b) == 0;
  } catch (const py::error_already_set& error) {
    if (!error.matches(py::module_::import("borvale._errors").attr("DimensionalityError"))) throw;
    return false;
  }
}

}  // namespace

void defineQuantity(py::module_& module) {
  py::class_<Quantity>(module, "Quantity", R"doc(
An exact amount with its unit, converted by the library.

    >>> q = borvale.Quantity(1, "mile")
    >>> q.to("km")
    Quantity('1.609344', 'km')
    >>> q.m_as("foot")
    Decimal('5280')
    >>> q.magnitude, q.units
    (Decimal('1'), 'mile')
    >>> borvale.Quantity(1, "km") < q
    True

The amount is read as convert reads it (Decimal, int, str, Fraction, or a float
at its shortest repr). Quantities are immutable; they compare exactly, in the
units of the left one: equal when their values are, whatever their units;
quantities of two dimensions are unequal, and ordering them raises
DimensionalityError.
)doc")
      .def(py::init(&Quantity::make), "value"_a, "units"_a)
      .def_property_readonly(
          "magnitude", [](const Quantity& q) { return decimalOf(q.magnitude()); },
          "The amount, a Decimal of up to 38 significant digits.")
      .def_property_readonly(
          "m", [](const Quantity& q) { return decimalOf(q.magnitude()); }, "The same as magnitude.")
      .def_property_readonly("units", &Quantity::units, "The unit, as text.")
      .def("to", &Quantity::to, "units"_a, py::kw_only(), "strict"_a = false, R"doc(
The same quantity in other units, exact, rounded once to 38 significant digits.

    >>> borvale.Quantity(100, "celsius").to("fahrenheit")
    Quantity('212', 'fahrenheit')
)doc")
      .def(
          "m_as", [](const Quantity& q, const std::string& units, bool strict) { return decimalOf(q.in(units, strict)); },
          "units"_a, py::kw_only(), "strict"_a = false, R"doc(
The magnitude in other units: q.to(units).magnitude.

    >>> borvale.Quantity(3, "foot").m_as("inch")
    Decimal('36')
)doc")
      .def("__str__", &Quantity::text)
      .def("__repr__",
           [](const Quantity& q) {
             return "Quantity(" + py::repr(py::str(q.magnitude().stringValue())).cast<std::string>() + ", " +
                    py::repr(py::str(q.units())).cast<std::string>() + ")";
           })
      .def("__eq__", &equal, py::is_operator())
      .def("__ne__", [](const Quantity& a, const Quantity& b) { return !equal(a, b); }, py::is_operator())
      .def("__lt__", [](const Quantity& a, const Quantity& b) { return a.compare(b) < 0; }, py::is_operator())
      .def("__le__", [](const Quantity& a, const Quantity& b) { return a.compare(b) <= 0; }, py::is_operator())
      .def("__gt__", [](const Quantity& a, const Quantity& b) { return a.compare(b) > 0; }, py::is_operator())
      .def("__ge__", [](const Quantity& a, const Quantity& b) { return a.compare(b) >= 0; }, py::is_operator())
      .def(py::pickle([](const Quantity& q) { return py::make_tuple(q.magnitude().stringValue(), q.units()); },
                      [](const py::tuple& state) {
                        return Quantity::make(state[0], state[1].cast<std::string>());
                      }));
  // Equal quantities in different units must hash alike; until a quantity
  // knows its value in SI units it has no hash.
  module.attr("Quantity").attr("__hash__") = py::none();
}

}  // namespace borvale::python
