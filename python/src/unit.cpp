#include "unit.h"

#include <string_view>
#include <utility>

#include "errors.h"
#include "quantity.h"
#include "values.h"

namespace py = pybind11;
using namespace py::literals;

namespace borvale::python {

Unit unitOf(const py::handle& units) {
  if (py::isinstance<Unit>(units)) return units.cast<const Unit&>();
  if (py::isinstance<Quantity>(units)) {  // as Pint takes one: its unit
    const BVUnitExpression& unit = units.cast<const Quantity&>().quantity().unit();
    return Unit{unit, unit.text()};
  }
  if (!py::isinstance<py::str>(units)) {
    throw py::type_error("units are a str, a borvale.Unit or a borvale.Quantity, not " +
                         py::str(py::type::handle_of(units).attr("__name__")).cast<std::string>());
  }
  std::string text = units.cast<std::string>();
  BVUnitParse parse = parseUnit(text);
  if (!parse) raiseOutcome(parse, text);
  warnNotes(parse, false);  // a default taken for a name of two units
  return Unit{std::move(parse.unit), std::move(text)};
}

void defineUnit(py::module_& module) {
  py::class_<Unit>(module, "Unit", R"doc(
A unit expression, read by the library: any product, quotient or power of the
units it knows ("m/s^2", "kWh/100 km", "J/(mol K)", "kilometer-per-hour").

    >>> u = borvale.parse_unit("kWh/100 km")
    >>> u.dimension
    'length·mass/time^2'
    >>> u.factor
    Decimal('36')
    >>> str(borvale.parse_unit("m/s^2")), borvale.parse_unit("m/s^2").unicode
    ('m/s^2', 'm·s⁻²')
    >>> borvale.parse_unit("J") == borvale.parse_unit("N*m")
    True

Units compare equal when they are the same unit: the same dimension and size.
)doc")
      .def(py::init([](const std::string& text) { return unitOf(py::str(text)); }), "text"_a)
      .def_property_readonly(
          "dimension", [](const Unit& u) { return u.expression.dimension().words(); },
          "What it measures, in words: 'length/time', 'dimensionless'.")
      .def_property_readonly(
          "factor", [](const Unit& u) { return decimalOf(u.expression.factor()); },
          "One of it in the coherent SI unit of its dimension, a Decimal, rounded once to 38 digits "
          "where it does not terminate (km/h: 0.27777…78).")
      .def_property_readonly(
          "exact_factor",
          [](const Unit& u) { return fractionOrText(u.expression.exactFactor()); },
          "The same, exactly: a Fraction (5/18 for km/h), or a str where π is part of it ('π/180').")
      .def_property_readonly("is_temperature", [](const Unit& u) { return u.expression.isTemperature(); },
                             "True for a temperature scale alone ('degC'), which converts with its offset.")
      .def_property_readonly("has_currency", [](const Unit& u) { return u.expression.hasCurrency(); },
                             "True when a currency is part of it.")
      .def_property_readonly(
          "unicode", [](const Unit& u) { return u.expression.text(BVUnitStyle::unicode); },
          "Written in Unicode: 'm·s⁻²'.")
      .def("__str__", [](const Unit& u) { return u.expression.text(BVUnitStyle::ascii); })
      .def("__repr__",
           [](const Unit& u) {
             return "Unit(" + py::repr(py::str(u.expression.text(BVUnitStyle::ascii))).cast<std::string>() + ")";
           })
      .def(
          "__eq__", [](const Unit& a, const Unit& b) { return a.expression == b.expression; }, py::is_operator())
      .def(
          "__ne__", [](const Unit& a, const Unit& b) { return !(a.expression == b.expression); }, py::is_operator())
      .def("__hash__",  // equal units have one dimension and one exact size
           [](const Unit& u) {
             return py::hash(py::make_tuple(u.expression.dimension().words(), u.expression.exactFactor()));
           })
      .def(py::pickle([](const Unit& u) { return py::make_tuple(u.text); },
                      [](const py::tuple& state) { return unitOf(state[0]); }));

  module.def("parse_unit", [](const py::object& text) { return unitOf(text); }, "text"_a, R"doc(
The unit expression `text`, read: a Unit. Raises ExpressionError (with the
position of the token at fault), UnknownUnitError or AmbiguousUnitError.

    >>> borvale.parse_unit("kWh/100 km").dimension
    'length·mass/time^2'
)doc");
}

}  // namespace borvale::python
