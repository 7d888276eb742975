#include "conversion.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "borvale/BVQuantity.h"
#include "borvale/BVQuestion.h"
#include "errors.h"
#include "log.h"
#include "quantity.h"
#include "rates.h"

namespace py = pybind11;
using namespace py::literals;

namespace borvale::python {
namespace {

py::dict unitsDetails(const Unit& from, const Unit& to, BVUnitStatus status) {
  return dimensionDetails(from.text, from.expression, to.text, to.expression, status);
}

// Adds "values[<index>]" as a note to the exception being raised.
void noteIndex(std::size_t index) {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (value != nullptr && PyObject_HasAttrString(value, "add_note")) {
    const std::string note = "values[" + std::to_string(index) + "]";
    PyObject* added = PyObject_CallMethod(value, "add_note", "s", note.c_str());
    if (added == nullptr) PyErr_Clear();
    Py_XDECREF(added);
  }
  PyErr_Restore(type, value, traceback);
}

// The exception for one value that did not convert.
[[noreturn]] void raiseValueFailure(const Conversion& conversion, BVUnitStatus status, const std::string& reason,
                                    const Amount& amount, std::optional<std::size_t> index) {
  BVUnitOutcome outcome;
  outcome.status = status;
  outcome.reason = reason;
  py::dict details = unitsDetails(conversion.from(), conversion.to(), status);
  if (status == BVUnitStatus::badAmount) details["amount"] = amount.shown();
  raiseOutcome(outcome, amount.shown(), details, index);
}

// The results of convertAll: a list made at the length the values' iterable
// expects (a hint, so it grows or is cut to what came), hidden from the
// garbage collector while some of its items are not there yet.
class Items {
 public:
  explicit Items(Py_ssize_t expected) : list_(py::reinterpret_steal<py::list>(PyList_New(expected))) {
    if (!list_) throw py::error_already_set();
    PyObject_GC_UnTrack(list_.ptr());
  }

  // Takes the reference to `item`.
  void add(PyObject* item) {
    if (count_ < PyList_GET_SIZE(list_.ptr())) {
      PyList_SET_ITEM(list_.ptr(), count_++, item);
      return;
    }
    const int appended = PyList_Append(list_.ptr(), item);
    Py_DECREF(item);
    if (appended < 0) throw py::error_already_set();
    ++count_;
  }

  py::list list() {
    if (count_ < PyList_GET_SIZE(list_.ptr()) &&
        PyList_SetSlice(list_.ptr(), count_, PyList_GET_SIZE(list_.ptr()), nullptr) < 0)
      throw py::error_already_set();
    PyObject_GC_Track(list_.ptr());
    return std::move(list_);
  }

 private:
  py::list list_;
  Py_ssize_t count_ = 0;
};

// One block of convertAll: the values' amounts, read with the GIL, then
// converted (and written as text, for str results) without it.
class Block {
 public:
  static constexpr std::size_t kSize = 1024;

  explicit Block(bool asText)
      : asText_(asText), amounts_(kSize), results_(kSize), lengths_(asText ? kSize : 0),
        texts_(asText ? kSize * kTextBuffer : 0) {}

  // Reads up to kSize values from `iterator`, the first of them value number
  // `first`; false when Python raised. A value of the wrong type gets a note
  // with its index.
  bool read(PyObject* iterator, std::size_t first) {
    count_ = 0;
    while (count_ < kSize) {
      PyObject* value = PyIter_Next(iterator);
      if (value == nullptr) return !PyErr_Occurred();
      const bool ok = readAmount(value, amounts_[count_]);
      Py_DECREF(value);
      if (!ok) {
        noteIndex(first + count_);
        return false;
      }
      ++count_;
    }
    return true;
  }

  std::size_t count() const noexcept { return count_; }

  // Converts the amounts read, stopping at the first that fails, which
  // raiseFailure() raises. Calls nothing of Python's.
  void convert(const Conversion& conversion) {
    for (converted_ = 0; converted_ < count_; ++converted_) {
      BVDecimalNumber& result = results_[converted_];
      status_ = conversion.convert(amounts_[converted_], result, reason_);
      if (status_ != BVUnitStatus::ok) return;
      if (asText_) lengths_[converted_] = writeText(result, &texts_[converted_ * kTextBuffer]);
    }
  }

  // Appends the converted values to `out`, as Decimal or str.
  void append(Items& out) const {
    for (std::size_t i = 0; i < converted_; ++i) {
      PyObject* item =
          asText_ ? newText(std::string_view(&texts_[i * kTextBuffer], lengths_[i])) : newDecimal(results_[i]);
      if (item == nullptr) throw py::error_already_set();
      out.add(item);
    }
  }

  // Raises the error of the value that failed, numbered from `first`, if one did.
  void raiseFailure(const Conversion& conversion, std::size_t first) const {
    if (converted_ < count_) raiseValueFailure(conversion, status_, reason_, amounts_[converted_], first + converted_);
  }

 private:
  bool asText_;
  std::vector<Amount> amounts_;
  std::vector<BVDecimalNumber> results_;
  std::vector<std::size_t> lengths_;
  std::vector<char> texts_;
  std::size_t count_ = 0;
  std::size_t converted_ = 0;
  BVUnitStatus status_ = BVUnitStatus::ok;
  std::string reason_;
};

// One value, converted.
py::object convertOne(const Conversion& conversion, const py::handle& value, bool asText) {
  Amount amount;
  if (!readAmount(value.ptr(), amount)) throw py::error_already_set();
  BVDecimalNumber result;
  std::string reason;
  BVUnitStatus status;
  if (conversion.waits()) {
    py::gil_scoped_release unlocked;  // other threads run while the rates download
    status = conversion.convert(amount, result, reason);
  } else {
    status = conversion.convert(amount, result, reason);
  }
  if (status != BVUnitStatus::ok) raiseValueFailure(conversion, status, reason, amount, std::nullopt);
  if (conversion.waits()) flushLog();
  if (!asText) return decimalOf(result);
  char buffer[kTextBuffer];
  return py::reinterpret_steal<py::object>(newText(std::string_view(buffer, writeText(result, buffer))));
}

// Converter.__call__, the per-value path, as a CPython fast call: pybind11's
// general argument handling would cost more than the conversion.
PyObject* callConverter(PyObject* self, PyObject* const* args, Py_ssize_t count, PyObject* keywords) {
  const Py_ssize_t keywordCount = keywords != nullptr ? PyTuple_GET_SIZE(keywords) : 0;
  if (count != 1) {
    PyErr_Format(PyExc_TypeError, "a Converter takes one value (%zd given)", count);
    return nullptr;
  }
  bool asText = false;
  for (Py_ssize_t i = 0; i < keywordCount; ++i) {
    PyObject* name = PyTuple_GET_ITEM(keywords, i);
    if (PyUnicode_CompareWithASCIIString(name, "as_str") != 0) {
      PyErr_Format(PyExc_TypeError, "a Converter takes no keyword argument %R", name);
      return nullptr;
    }
    const int truth = PyObject_IsTrue(args[count + i]);
    if (truth < 0) return nullptr;
    asText = truth == 1;
  }
  try {
    const auto& conversion = py::handle(self).cast<const Conversion&>();
    return convertOne(conversion, py::reinterpret_borrow<py::object>(args[0]), asText).release().ptr();
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
  }
  return nullptr;
}

PyMethodDef callConverterMethod = {
    "__call__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&callConverter)),
    METH_FASTCALL | METH_KEYWORDS, R"doc(__call__($self, value, /, *, as_str=False)
--

The value converted: a Decimal, exact, rounded once to 38 significant digits
(a str of the same digits with as_str=True).

The value is a Decimal, int, str, Fraction or float; a float is taken at its
shortest repr, so 0.1 is exactly 0.1. Raises AmountError for an amount that is
not a number, OutOfRangeError for a result beyond the 38-digit range, and
RateUnavailableError for a currency without an exchange rate.

    >>> borvale.Converter("foot", "inch")(Decimal("0.5"))
    Decimal('6')
    >>> borvale.Converter("ft", "in")(Fraction(1, 3))
    Decimal('4')
)doc"};

// Decimal of each part, for a result in parts.
py::list magnitudes(const std::vector<BVQuantity>& parts) {
  py::list out;
  for (const BVQuantity& part : parts) out.append(decimalOf(part.value()));
  return out;
}

// convert(question), convert(quantity, to), convert(value, from, to).
py::object convertAny(const py::args& args, bool strict) {
  const BVConversionOptions options{.strict = strict};
  if (args.size() == 1 && py::isinstance<py::str>(args[0])) {
    const std::string question = args[0].cast<std::string>();
    const BVAnswer answer = borvale::answer(question, options);
    if (!answer) raiseOutcome(answer, question);
    warnNotes(answer, answer.reciprocal);
    if (!answer.parts.empty()) return magnitudes(answer.parts);
    return decimalOf(answer.value.value());
  }
  if (args.size() == 2) {
    const Quantity quantity = quantityOf(args[0]);
    if (py::isinstance<py::str>(args[1]) && isMixedUnit(args[1].cast<std::string>()))
      return magnitudes(quantity.toParts(args[1], 38));
    return decimalOf(quantity.to(args[1], strict).value());
  }
  if (args.size() == 3) return convertOne(Conversion(args[1], args[2], strict), args[0], false);
  throw py::type_error("convert takes a question, a quantity and a unit, or a value and two units");
}

}  // namespace

Conversion::Conversion(const py::handle& from, const py::handle& to, bool strict)
    : from_(unitOf(from)), to_(unitOf(to)), strict_(strict) {
  waits_ = from_.expression.hasCurrency() || to_.expression.hasCurrency();
  if (waits_) ensureRates();
  BVUnitConversionResult prepared = BVUnitConversion::between(from_.expression, to_.expression, {.strict = strict});
  if (!prepared) raiseOutcome(prepared, to_.text, unitsDetails(from_, to_, prepared.status));
  warnNotes(prepared, prepared.conversion.isReciprocal());
  conversion_ = std::move(prepared.conversion);
}

BVUnitStatus Conversion::convert(const Amount& amount, BVDecimalNumber& result, std::string& reason) const {
  if (amount.kind == Amount::fraction) {
    const BVQuantityParse quantity = amountQuantity(amount, from_.expression);
    if (!quantity) {
      reason = quantity.reason;
      return quantity.status;
    }
    BVQuantityConversion converted = borvale::convert(quantity.quantity, to_.expression, {.strict = strict_});
    if (!converted) {
      reason = std::move(converted.reason);
      return converted.status;
    }
    result = converted.quantity.value();
    return BVUnitStatus::ok;
  }
  BVDecimalNumber number;
  if (!amountNumber(amount, number, reason)) return BVUnitStatus::badAmount;
  const BVUnitStatus status = conversion_.convert(number, result);
  if (status != BVUnitStatus::ok) reason = conversion_.reasonFor(number);
  return status;
}

py::list convertAll(const Conversion& conversion, const py::object& values, bool asText) {
  const auto iterator = py::reinterpret_steal<py::object>(PyObject_GetIter(values.ptr()));
  if (!iterator) throw py::error_already_set();
  // Up to a few million at once, as a length hint may be wrong.
  const Py_ssize_t expected = PyObject_LengthHint(values.ptr(), 0);
  if (expected < 0) throw py::error_already_set();
  Items out(std::min<Py_ssize_t>(expected, Py_ssize_t{1} << 22));
  Block block(asText);
  for (std::size_t first = 0;; first += block.count()) {
    if (!block.read(iterator.ptr(), first)) throw py::error_already_set();
    if (block.count() == 0) break;
    {
      py::gil_scoped_release unlocked;
      block.convert(conversion);
    }
    block.append(out);
    block.raiseFailure(conversion, first);
    if (block.count() < Block::kSize) break;
  }
  if (conversion.waits()) flushLog();
  return out.list();
}

void defineConversion(py::module_& module) {
  py::class_<Conversion>(module, "Converter", R"doc(
Two units, read and prepared once, that convert any number of values.

    >>> to_kmh = borvale.Converter("m/s", "km/h")
    >>> to_kmh(10)
    Decimal('36')
    >>> to_kmh.many([1, "2.5", Decimal("0.5")])
    [Decimal('3.6'), Decimal('9'), Decimal('1.8')]

The units are unit expressions (a str or a Unit). Units that do not convert
raise DimensionalityError. Units of reciprocal dimensions (mpg and L/100 km)
convert as 1/(x·factor), with a ReciprocalConversionWarning when the
Converter is made; strict=True refuses them instead. A Converter is
immutable: threads may share one. It pickles.
)doc")
      .def(py::init<const py::handle&, const py::handle&, bool>(), "from_units"_a, "to_units"_a, py::kw_only(),
           "strict"_a = false)
      .def(
          "many", [](const Conversion& c, const py::object& values, bool asText) { return convertAll(c, values, asText); },
          "values"_a, py::kw_only(), "as_str"_a = false, R"doc(
Every value of the iterable converted, in order: a list of Decimal, or of str
with as_str=True (for writing files). The conversions run with the GIL
released. The first value that fails raises, its index in error.index.

    >>> borvale.Converter("inch", "cm").many(range(3), as_str=True)
    ['0', '2.54', '5.08']
)doc")
      .def_property_readonly(
          "from_units", [](const Conversion& c) { return c.from().text; }, "The source unit, as given.")
      .def_property_readonly(
          "to_units", [](const Conversion& c) { return c.to().text; }, "The target unit, as given.")
      .def_property_readonly("strict", &Conversion::strict, "Whether a reciprocal conversion is refused.")
      .def_property_readonly("reciprocal", &Conversion::reciprocal,
                             "True when values convert as 1/(x·factor): mpg to L/100 km.")
      .def("__repr__",
           [](const Conversion& c) {
             return "Converter(" + py::repr(py::str(c.from().text)).cast<std::string>() + ", " +
                    py::repr(py::str(c.to().text)).cast<std::string>() + (c.strict() ? ", strict=True)" : ")");
           })
      .def(py::pickle([](const Conversion& c) { return py::make_tuple(c.from().text, c.to().text, c.strict()); },
                      [](const py::tuple& state) { return Conversion(state[0], state[1], state[2].cast<bool>()); }));

  const py::object converter = module.attr("Converter");
  auto call = py::reinterpret_steal<py::object>(
      PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(converter.ptr()), &callConverterMethod));
  if (!call) throw py::error_already_set();
  converter.attr("__call__") = call;

  module.def("convert", &convertAny, py::kw_only(), "strict"_a = false, R"doc(
convert(question) / convert(quantity, to_units) / convert(value, from_units, to_units)

The result of a conversion: a Decimal, exact, rounded once to 38 significant
digits; for a target in parts ("ft;in"), a list of Decimal, largest unit
first.

    >>> borvale.convert("1 mile", "km")
    Decimal('1.609344')
    >>> borvale.convert(Decimal("9.81"), "m/s^2", "ft/s^2")
    Decimal('32.18503937007874015748031496062992126')
    >>> borvale.convert("5 miles in km")
    Decimal('8.04672')
    >>> borvale.convert("5 ft 10 in", "cm")
    Decimal('177.8')
    >>> borvale.convert("1.83 m", "ft;in")
    [Decimal('6'), Decimal('0.047244094488188976377952755905511811024')]

A question is read as the borvale tool reads it ("5 miles in km", "1 1/2
cups as mL"); a quantity is a Quantity or its text ("9.81 m/s^2", "1/3 ft",
"5 ft 10 in"); a value is a Decimal, int, str, Fraction or float, a float
taken at its shortest repr (0.1 is exactly 0.1). Units are expressions, a str
or a Unit. The Decimal is built from the result's exact text, so Python's
decimal context (28 digits) does not round it; it rounds only arithmetic
done on it afterwards. For many values of one pair, Converter or
convert_many read the units once.
)doc");

  module.def(
      "convert_many",
      [](const py::object& values, const py::handle& from, const py::handle& to, bool strict, bool asText) {
        return convertAll(Conversion(from, to, strict), values, asText);
      },
      "values"_a, "from_units"_a, "to_units"_a, py::kw_only(), "strict"_a = false, "as_str"_a = false, R"doc(
Every value of the iterable converted between the two units, read once: a
list of Decimal, or of str with as_str=True. The same as
Converter(from_units, to_units).many(values).

    >>> borvale.convert_many([1, 2], "mile", "km")
    [Decimal('1.609344'), Decimal('3.218688')]
)doc");
}

}  // namespace borvale::python
