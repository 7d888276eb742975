#include "conversion.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVNamedConversion.h"
#include "borvale/BVNumber.h"
#include "errors.h"
#include "rates.h"
#include "values.h"

namespace py = pybind11;
using namespace py::literals;

namespace borvale::python {
namespace {

py::list identifiers(const std::vector<BVNamedUnit>& units) {
  py::list names;
  for (const BVNamedUnit& unit : units) names.append(unit.identifier());
  return names;
}

// Raises the error of a pair of names the library did not resolve.
[[noreturn]] void raiseUnresolved(const BVUnitPairResolution& pair, const std::string& from, const std::string& to) {
  switch (pair.status) {
    case BVNameStatus::unknown: {
      const std::string& name = resolveUnit(from).status == BVNameStatus::unknown ? from : to;
      raiseError(Error::unknownUnit, pair.reason,
                 py::dict("name"_a = name, "suggestions"_a = identifiers(resolveUnit(name).candidates)));
    }
    case BVNameStatus::ambiguous: {
      if (pair.category != nullptr) {  // one category knows both names, one of them twice over
        const BVUnitResolution f = resolveUnit(*pair.category, from);
        const std::string& name = f ? to : from;
        const BVUnitResolution unit = f ? resolveUnit(*pair.category, to) : f;
        raiseError(Error::ambiguousUnit, pair.reason,
                   py::dict("name"_a = name, "candidates"_a = identifiers(unit.candidates)));
      }
      py::list categories;  // several categories know both names
      for (const BVCategory* category : pair.categories) categories.append(std::string(category->catalog().name()));
      raiseError(Error::ambiguousUnit, pair.reason, py::dict("candidates"_a = categories));
    }
    case BVNameStatus::wrongCategory:
    case BVNameStatus::found:
      break;
  }
  raiseError(Error::dimensionality, pair.reason, py::dict("from_units"_a = from, "to_units"_a = to));
}

// Adds "values[<index>]" as a note to the exception being raised, where
// Python has notes (3.11).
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

// One block of convertAll: the values' amounts, read with the GIL, then
// converted and written as text without it.
class Block {
 public:
  static constexpr std::size_t kSize = 1024;

  Block() : amounts_(kSize), lengths_(kSize), texts_(kSize * kTextBuffer) {}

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
    converted_ = 0;
    for (; converted_ < count_; ++converted_) {
      BVDecimalNumber number;
      if (!amountNumber(amounts_[converted_], number, amountReason_)) return;
      try {
        number = conversion.convert(number);
      } catch (...) {
        failure_ = std::current_exception();
        return;
      }
      lengths_[converted_] = writeText(number, &texts_[converted_ * kTextBuffer]);
    }
  }

  // Appends the converted values to `out`, as Decimal or str.
  void append(py::list& out, bool asText) const {
    for (std::size_t i = 0; i < converted_; ++i) {
      const std::string_view text(&texts_[i * kTextBuffer], lengths_[i]);
      PyObject* item = asText ? newText(text) : newDecimal(text);
      if (item == nullptr || PyList_Append(out.ptr(), item) < 0) {
        Py_XDECREF(item);
        throw py::error_already_set();
      }
      Py_DECREF(item);
    }
  }

  // Raises the error of the value that failed, numbered from `first`, if one did.
  void raiseFailure(std::size_t first) {
    if (converted_ == count_) return;
    const std::size_t index = first + converted_;
    if (!failure_) raiseError(Error::amount, amountReason_, py::dict("amount"_a = amounts_[converted_].text), index);
    try {
      std::rethrow_exception(std::exchange(failure_, nullptr));
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& error) {
      raiseConversionFailure(error, index);
    }
  }

 private:
  std::vector<Amount> amounts_;
  std::vector<std::size_t> lengths_;
  std::vector<char> texts_;
  std::size_t count_ = 0;
  std::size_t converted_ = 0;
  std::string amountReason_;
  std::exception_ptr failure_;
};

// One value, converted.
py::object convertOne(const Conversion& conversion, const py::object& value, bool asText) {
  Amount amount;
  if (!readAmount(value.ptr(), amount)) throw py::error_already_set();
  BVDecimalNumber number;
  std::string reason;
  if (!amountNumber(amount, number, reason)) raiseError(Error::amount, reason, py::dict("amount"_a = amount.text));
  try {
    if (conversion.waits()) {
      py::gil_scoped_release unlocked;  // other threads run while the rates download
      number = conversion.convert(number);
    } else {
      number = conversion.convert(number);
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    raiseConversionFailure(error);
  }
  if (!asText) return decimalOf(number);
  char buffer[kTextBuffer];
  return py::reinterpret_steal<py::object>(newText(std::string_view(buffer, writeText(number, buffer))));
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
)doc"};

}  // namespace

Conversion::Conversion(std::string from, std::string to, bool strict)
    : from_(std::move(from)), to_(std::move(to)), strict_(strict) {
  const BVUnitPairResolution pair = resolveUnitPair(from_, to_);
  if (!pair) raiseUnresolved(pair, from_, to_);
  waits_ = pair.category == BVFindCategory("currency");
  if (waits_) ensureRates();
  converter_ = pair.category->makeConverter();
  fromUnit_ = pair.from;
  toUnit_ = pair.to;
}

BVDecimalNumber Conversion::convert(const BVDecimalNumber& number) const {
  return convertNamedUnits(*converter_, number, fromUnit_, toUnit_).decimalValue();
}

py::list convertAll(const Conversion& conversion, const py::object& values, bool asText) {
  const auto iterator = py::reinterpret_steal<py::object>(PyObject_GetIter(values.ptr()));
  if (!iterator) throw py::error_already_set();
  py::list out;
  Block block;
  for (std::size_t first = 0;; first += block.count()) {
    if (!block.read(iterator.ptr(), first)) throw py::error_already_set();
    if (block.count() == 0) break;
    {
      py::gil_scoped_release unlocked;
      block.convert(conversion);
    }
    block.append(out, asText);
    block.raiseFailure(first);
    if (block.count() < Block::kSize) break;
  }
  return out;
}

void defineConversion(py::module_& module) {
  py::class_<Conversion>(module, "Converter", R"doc(
Two units, resolved once, that convert any number of values.

    >>> to_km = borvale.Converter("mile", "km")
    >>> to_km(1)
    Decimal('1.609344')
    >>> to_km.many([1, "2.5", Decimal("0.5")])
    [Decimal('1.609344'), Decimal('4.02336'), Decimal('0.804672')]

The names resolve as the borvale tool resolves them; a name that is unknown,
ambiguous or of another kind of unit raises UnknownUnitError,
AmbiguousUnitError or DimensionalityError. A Converter is immutable: threads
may share one.
)doc")
      .def(py::init<std::string, std::string, bool>(), "from_units"_a, "to_units"_a, py::kw_only(),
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
      .def_property_readonly("from_units", &Conversion::from, "The source unit, as given.")
      .def_property_readonly("to_units", &Conversion::to, "The target unit, as given.")
      .def_property_readonly("strict", &Conversion::strict, "Whether a reciprocal conversion is refused.")
      .def("__repr__",
           [](const Conversion& c) {
             return "Converter(" + py::repr(py::str(c.from())).cast<std::string>() + ", " +
                    py::repr(py::str(c.to())).cast<std::string>() + (c.strict() ? ", strict=True)" : ")");
           })
      .def(py::pickle([](const Conversion& c) { return py::make_tuple(c.from(), c.to(), c.strict()); },
                      [](const py::tuple& state) {
                        return Conversion(state[0].cast<std::string>(), state[1].cast<std::string>(),
                                          state[2].cast<bool>());
                      }));

  const py::object converter = module.attr("Converter");
  auto call = py::reinterpret_steal<py::object>(
      PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(converter.ptr()), &callConverterMethod));
  if (!call) throw py::error_already_set();
  converter.attr("__call__") = call;

  module.def(
      "convert",
      [](const py::object& value, std::string from, std::string to, bool strict) {
        return convertOne(Conversion(std::move(from), std::move(to), strict), value, false);
      },
      "value"_a, "from_units"_a, "to_units"_a, py::kw_only(), "strict"_a = false, R"doc(
The value converted from one unit to another: a Decimal, exact, rounded once to
38 significant digits.

    >>> borvale.convert(1, "mile", "km")
    Decimal('1.609344')
    >>> borvale.convert(Decimal("100"), "celsius", "fahrenheit")
    Decimal('212')

The value is a Decimal, int, str, Fraction or float; a float is taken at its
shortest repr (0.1 is exactly 0.1). The Decimal is built from the result's
exact text, so Python's decimal context (28 digits) does not round it; it
rounds only arithmetic done on it afterwards. For many values of one pair,
Converter or convert_many resolve the units once.
)doc");

  module.def(
      "convert_many",
      [](const py::object& values, std::string from, std::string to, bool strict, bool asText) {
        return convertAll(Conversion(std::move(from), std::move(to), strict), values, asText);
      },
      "values"_a, "from_units"_a, "to_units"_a, py::kw_only(), "strict"_a = false, "as_str"_a = false, R"doc(
Every value of the iterable converted between the two units, resolved once:
a list of Decimal, or of str with as_str=True. The same as
Converter(from_units, to_units).many(values).

    >>> borvale.convert_many([1, 2], "mile", "km")
    [Decimal('1.609344'), Decimal('3.218688')]
)doc");
}

}  // namespace borvale::python
