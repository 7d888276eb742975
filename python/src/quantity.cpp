#include "quantity.h"

#include <compare>
#include <string>
#include <utility>

#include "borvale/BVUnitExpression.h"
#include "errors.h"
#include "log.h"
#include "rates.h"
#include "unit.h"
#include "values.h"

namespace py = pybind11;
using namespace py::literals;

namespace borvale::python {
namespace {

std::string textOf(const BVQuantity& q) { return q.text(BVUnitStyle::ascii); }

py::dict unitsDetails(const BVQuantity& from, const Unit& to, BVUnitStatus status) {
  return dimensionDetails(from.unit().text(), from.unit(), to.text, to.expression, status);
}

// A Quantity(value, units) or Quantity(text).
Quantity make(const py::object& value, const py::object& units) {
  if (units.is_none()) {
    if (!py::isinstance<py::str>(value)) throw py::type_error("Quantity(text) takes a str; or give the units too");
    return quantityOf(value);
  }
  Amount amount;
  if (!readAmount(value.ptr(), amount)) throw py::error_already_set();
  const Unit unit = unitOf(units);
  BVQuantityParse parse = amountQuantity(amount, unit.expression);
  if (!parse) raiseOutcome(parse, amount.shown(), py::dict("amount"_a = amount.shown()));
  return Quantity(std::move(parse.quantity));
}

// The order of a against b; raises DimensionalityError for two dimensions.
std::strong_ordering order(const Quantity& a, const Quantity& b) {
  const BVQuantityComparison comparison = compare(a.quantity(), b.quantity());
  if (!comparison) raiseOutcome(comparison, textOf(b.quantity()));
  return comparison.order;
}

bool equal(const Quantity& a, const Quantity& b) {
  const BVQuantityComparison comparison = compare(a.quantity(), b.quantity());
  if (comparison.status == BVUnitStatus::incompatible) return false;
  if (!comparison) raiseOutcome(comparison, textOf(b.quantity()));
  return comparison.order == 0;
}

py::list quantities(std::vector<BVQuantity> parts) {
  py::list out;
  for (BVQuantity& part : parts) out.append(Quantity(std::move(part)));
  return out;
}

}  // namespace

Quantity quantityOf(const py::handle& object) {
  if (py::isinstance<Quantity>(object)) return object.cast<const Quantity&>();
  if (!py::isinstance<py::str>(object)) throw py::type_error("a quantity is a borvale.Quantity or its text");
  const std::string text = object.cast<std::string>();
  BVQuantityParse parse = parseQuantity(text);
  if (!parse) raiseOutcome(parse, text);
  warnNotes(parse, false);
  return Quantity(std::move(parse.quantity));
}

BVQuantity Quantity::to(const py::handle& units, bool strict) const {
  const Unit target = unitOf(units);
  const bool waits = quantity_.unit().hasCurrency() || target.expression.hasCurrency();
  if (waits) ensureRates();
  BVQuantityConversion converted;
  {
    std::optional<py::gil_scoped_release> unlocked;
    if (waits) unlocked.emplace();  // other threads run while the rates download
    converted = convert(quantity_, target.expression, {.strict = strict});
  }
  if (!converted) raiseOutcome(converted, target.text, unitsDetails(quantity_, target, converted.status));
  if (waits) flushLog();
  warnNotes(converted, converted.reciprocal);
  return std::move(converted.quantity);
}

std::vector<BVQuantity> Quantity::toParts(const py::handle& units, int digits) const {
  const std::string text = py::str(units).cast<std::string>();
  const BVMixedUnitParse target = parseMixedUnit(text);
  if (!target) raiseOutcome(target, text);
  BVQuantityParts parts = convertToParts(quantity_, target.units, digits);
  if (!parts) raiseOutcome(parts, text);
  warnNotes(parts, false);
  return std::move(parts.parts);
}

void defineQuantity(py::module_& module) {
  py::class_<Quantity>(module, "Quantity", R"doc(
An exact amount with its unit, read and converted by the library.

    >>> g = borvale.Quantity("9.81 m/s^2")
    >>> g.to("ft/s^2")
    Quantity('32.18503937007874015748031496062992126 ft/s^2')
    >>> g.magnitude, g.units, g.dimension
    (Decimal('9.81'), 'm/s^2', 'length/time^2')
    >>> borvale.Quantity(1, "mile").m_as("foot")
    Decimal('5280')
    >>> borvale.Quantity("1/3 ft").to("in")
    Quantity('4 in')
    >>> borvale.Quantity(1, "km") < borvale.Quantity(1, "mile")
    True

Quantity(text) reads a quantity as people write it: "9.81 m/s^2", "1/3 cup",
"1 1/2 h", "5 ft 10 in". Quantity(value, units) takes a Decimal, int, str,
Fraction or float (a float at its shortest repr) and a unit expression (a str
or a Unit). The amount stays exact (1/3 stays a third) until a result is
rounded, once, to 38 digits. Quantities are immutable; they compare exactly:
equal when their values are, whatever their units; quantities of two
dimensions are unequal, and ordering them raises DimensionalityError.
)doc")
      .def(py::init(&make), "value"_a, "units"_a = py::none())
      .def_property_readonly(
          "magnitude", [](const Quantity& q) { return decimalOf(q.quantity().value()); },
          "The amount, a Decimal, rounded once to 38 significant digits where it has more (1/3).")
      .def_property_readonly(
          "m", [](const Quantity& q) { return decimalOf(q.quantity().value()); }, "The same as magnitude.")
      .def_property_readonly(
          "exact_magnitude", [](const Quantity& q) { return fractionOrText(q.quantity().exactAmount()); },
          "The amount exactly: a Fraction (1/3), or a str where π is part of it.")
      .def_property_readonly(
          "is_exact", [](const Quantity& q) { return q.quantity().isExact(); },
          "True when magnitude is the amount exactly.")
      .def_property_readonly(
          "units", [](const Quantity& q) { return q.quantity().unit().text(BVUnitStyle::ascii); },
          "The unit, as text that reads back as it: 'm/s^2'.")
      .def_property_readonly(
          "unit", [](const Quantity& q) { return Unit{q.quantity().unit(), q.quantity().unit().text()}; },
          "The unit, a Unit.")
      .def_property_readonly(
          "dimension", [](const Quantity& q) { return q.quantity().unit().dimension().words(); },
          "What it measures, in words: 'length/time^2'.")
      .def(
          "to", [](const Quantity& q, const py::object& units, bool strict) { return Quantity(q.to(units, strict)); },
          "units"_a, py::kw_only(), "strict"_a = false, R"doc(
The same quantity in other units, exact, rounded once to 38 significant
digits. Units of reciprocal dimensions convert as 1/(x·factor), with a
ReciprocalConversionWarning; strict=True refuses them with
DimensionalityError.

    >>> borvale.Quantity(100, "degC").to("degF")
    Quantity('212 degF')
    >>> borvale.Quantity("30 mpg").to("L/100 km", strict=True)
    Traceback (most recent call last):
    ...
    borvale._errors.DimensionalityError: ...
)doc")
      .def(
          "m_as",
          [](const Quantity& q, const py::object& units, bool strict) { return decimalOf(q.to(units, strict).value()); },
          "units"_a, py::kw_only(), "strict"_a = false, R"doc(
The magnitude in other units: q.to(units).magnitude.

    >>> borvale.Quantity(3, "foot").m_as("inch")
    Decimal('36')
)doc")
      .def(
          "to_parts",
          [](const Quantity& q, const py::object& units, int digits) { return quantities(q.toParts(units, digits)); },
          "units"_a, "digits"_a = 38, R"doc(
The quantity in parts, largest unit first: each but the last a whole number,
the last rounded to `digits` significant digits, carried so that no part
reaches the next unit up. The units are a list: "ft;in", "ft+in", "h;min;s",
"foot-and-inch".

    >>> borvale.Quantity("1.83 m").to_parts("ft;in", digits=3)
    [Quantity('6 ft'), Quantity('0.0472 in')]
)doc")
      .def("__str__", [](const Quantity& q) { return textOf(q.quantity()); })
      .def("__repr__",
           [](const Quantity& q) { return "Quantity(" + py::repr(py::str(textOf(q.quantity()))).cast<std::string>() + ")"; })
      .def("__eq__", &equal, py::is_operator())
      .def("__ne__", [](const Quantity& a, const Quantity& b) { return !equal(a, b); }, py::is_operator())
      .def("__lt__", [](const Quantity& a, const Quantity& b) { return order(a, b) < 0; }, py::is_operator())
      .def("__le__", [](const Quantity& a, const Quantity& b) { return order(a, b) <= 0; }, py::is_operator())
      .def("__gt__", [](const Quantity& a, const Quantity& b) { return order(a, b) > 0; }, py::is_operator())
      .def("__ge__", [](const Quantity& a, const Quantity& b) { return order(a, b) >= 0; }, py::is_operator())
      .def(py::pickle([](const Quantity& q) { return py::make_tuple(textOf(q.quantity())); },
                      [](const py::tuple& state) { return quantityOf(state[0]); }));
  // Equal quantities in different units would need one hash: a quantity has none.
  module.attr("Quantity").attr("__hash__") = py::none();
}

}  // namespace borvale::python
