#include "values.h"

#include <cmath>
#include <exception>

#include "borvale/BVNamedConversion.h"
#include "decimal_object.h"

namespace py = pybind11;

namespace borvale::python {
namespace {

// Strong references kept for the life of the process: the module is never
// unloaded, and the types outlive every call.
PyObject* decimalType = nullptr;
PyObject* fractionType = nullptr;

// The UTF-8 of `text` (a str), held by `holder`.
bool hold(py::object text, std::string_view& view, py::object& holder) {
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (data == nullptr) return false;
  view = std::string_view(data, static_cast<std::size_t>(size));
  holder = std::move(text);
  return true;
}

py::object strOf(PyObject* object, bool repr = false) {
  return py::reinterpret_steal<py::object>(repr ? PyObject_Repr(object) : PyObject_Str(object));
}

bool holdText(py::object text, Amount& amount) {
  amount.kind = Amount::text;
  return text && hold(std::move(text), amount.digits, amount.holder);
}

bool holdFraction(PyObject* numerator, PyObject* denominator, Amount& amount) {
  amount.kind = Amount::fraction;
  return hold(strOf(numerator), amount.digits, amount.holder) &&
         hold(strOf(denominator), amount.denominator, amount.denominatorHolder);
}

bool readInteger(PyObject* integer, Amount& amount) {
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(integer, &overflow);
  if (overflow != 0) {  // beyond 64 bits: every digit, as a fraction over one
    const auto one = py::reinterpret_steal<py::object>(PyLong_FromLong(1));
    return one && holdFraction(integer, one.ptr(), amount);
  }
  if (value == -1 && PyErr_Occurred()) return false;
  amount.kind = Amount::number;
  amount.value = BVDecimalNumber(static_cast<std::int64_t>(value));
  return true;
}

// numerator and denominator of `ratio` (a 2-tuple), as a fraction.
bool holdRatio(const py::object& ratio, Amount& amount) {
  if (!ratio) return false;
  return holdFraction(PyTuple_GET_ITEM(ratio.ptr(), 0), PyTuple_GET_ITEM(ratio.ptr(), 1), amount);
}

bool readDecimal(PyObject* decimal, Amount& amount) {
  if (!holdText(strOf(decimal), amount)) return false;  // "9.81", "1E+3"; "NaN" the library refuses
  if (!BVDecimalNumber::parse(amount.digits).rounded) return true;
  // More digits than a decimal holds: its exact ratio, every digit kept.
  return holdRatio(py::reinterpret_steal<py::object>(PyObject_CallMethod(decimal, "as_integer_ratio", nullptr)),
                   amount);
}

bool readFraction(PyObject* fraction, Amount& amount) {
  const auto numerator = py::reinterpret_steal<py::object>(PyObject_GetAttrString(fraction, "numerator"));
  const auto denominator = py::reinterpret_steal<py::object>(PyObject_GetAttrString(fraction, "denominator"));
  if (!numerator || !denominator) return false;
  const long whole = PyLong_AsLong(denominator.ptr());
  if (whole == -1 && PyErr_Occurred()) PyErr_Clear();
  if (whole == 1) return readInteger(numerator.ptr(), amount);
  return holdFraction(numerator.ptr(), denominator.ptr(), amount);
}

}  // namespace

bool initValues() {
  decimalType = py::object(py::module_::import("decimal").attr("Decimal")).release().ptr();
  fractionType = py::object(py::module_::import("fractions").attr("Fraction")).release().ptr();
  return enableDecimalObjects(decimalType);
}

std::string Amount::shown() const {
  switch (kind) {
    case number: return value.stringValue();
    case text: return std::string(digits);
    case fraction: return std::string(digits) + "/" + std::string(denominator);
  }
  return {};
}

bool readAmount(PyObject* object, Amount& amount) {
  amount.holder = py::object();
  amount.denominatorHolder = py::object();
  if (Py_TYPE(object) == reinterpret_cast<PyTypeObject*>(decimalType) && readDecimalObject(object, amount.value)) {
    amount.kind = Amount::number;
    return true;
  }
  if (PyLong_CheckExact(object)) return readInteger(object, amount);
  if (PyUnicode_Check(object)) {
    if (!holdText(py::reinterpret_borrow<py::object>(object), amount)) return false;
    // More digits than a decimal holds ("…789" of 39 digits): read exactly,
    // as a Decimal's are, so the result is rounded once, not twice.
    if (amount.digits.size() <= BVDecimalNumber::kPrecision || !BVDecimalNumber::parse(amount.digits).rounded) return true;
    const auto decimal = py::reinterpret_steal<py::object>(PyObject_CallOneArg(decimalType, object));
    return decimal && readDecimal(decimal.ptr(), amount);
  }
  if (PyFloat_Check(object)) {
    const double value = PyFloat_AS_DOUBLE(object);
    if (std::isfinite(value)) {
      try {
        amount.kind = Amount::number;
        amount.value = BVDecimalNumber(value);  // its shortest round-trip digits, as repr() writes them
        return true;
      } catch (const std::exception&) {
        // Outside the decimal range: the text, for the library's reason.
      }
    }
    return holdText(strOf(object, true), amount);
  }
  if (PyBool_Check(object)) {
    PyErr_SetString(PyExc_TypeError, "an amount cannot be a bool");
    return false;
  }
  const int isDecimal = PyObject_IsInstance(object, decimalType);
  if (isDecimal < 0) return false;
  if (isDecimal) return readDecimal(object, amount);
  const int isFraction = PyObject_IsInstance(object, fractionType);
  if (isFraction < 0) return false;
  if (isFraction) return readFraction(object, amount);
  if (PyLong_Check(object) || PyIndex_Check(object)) {  // int subclasses, numpy's integers
    const auto integer = py::reinterpret_steal<py::object>(PyNumber_Index(object));
    return integer && readInteger(integer.ptr(), amount);
  }
  PyErr_Format(PyExc_TypeError, "an amount is a Decimal, int, str, Fraction or float, not %.100s",
               Py_TYPE(object)->tp_name);
  return false;
}

bool amountNumber(const Amount& amount, BVDecimalNumber& number, std::string& reason) {
  switch (amount.kind) {
    case Amount::number: number = amount.value; return true;
    case Amount::text: return parseAmount(amount.digits, number, reason);
    case Amount::fraction: break;
  }
  reason = "a fraction is no decimal number";
  return false;
}

BVQuantityParse amountQuantity(const Amount& amount, const BVUnitExpression& unit) {
  if (amount.kind == Amount::fraction) return BVQuantity::fraction(amount.digits, amount.denominator, unit);
  BVQuantityParse result;
  BVDecimalNumber number;
  if (amountNumber(amount, number, result.reason)) {
    result.quantity = BVQuantity(number, unit);
  } else {
    result.status = BVUnitStatus::badAmount;
  }
  return result;
}

std::size_t writeText(const BVDecimalNumber& number, char* buffer) noexcept {
  const char* end = number.toChars(buffer, buffer + kTextBuffer);
  return end == nullptr ? 0 : static_cast<std::size_t>(end - buffer);
}

PyObject* newText(std::string_view text) {
  return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

PyObject* newDecimal(std::string_view text) {
  PyObject* string = newText(text);
  if (string == nullptr) return nullptr;
  PyObject* decimal = PyObject_CallOneArg(decimalType, string);
  Py_DECREF(string);
  return decimal;
}

PyObject* newDecimal(const BVDecimalNumber& number) {
  if (PyObject* decimal = newDecimalObject(number)) return decimal;
  if (PyErr_Occurred()) return nullptr;
  char buffer[kTextBuffer];
  return newDecimal(std::string_view(buffer, writeText(number, buffer)));
}

py::object decimalOf(const BVDecimalNumber& number) {
  PyObject* decimal = newDecimal(number);
  if (decimal == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(decimal);
}

py::object fractionOrText(const std::string& exact) {
  if (exact.find_first_not_of("0123456789/.-+eE") != std::string::npos) return py::str(exact);
  return py::reinterpret_borrow<py::object>(fractionType)(exact);
}

}  // namespace borvale::python
