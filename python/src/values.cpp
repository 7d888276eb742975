#include "values.h"

#include <cmath>
#include <exception>

#include "borvale/BVNamedConversion.h"

namespace py = pybind11;

namespace borvale::python {
namespace {

// Strong references kept for the life of the process: the module is never
// unloaded, and the types outlive every call.
PyObject* decimalType = nullptr;
PyObject* fractionType = nullptr;

// `text` (a str) as the amount's text.
bool holdText(py::object text, Amount& amount) {
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (data == nullptr) return false;
  amount.text = std::string_view(data, static_cast<std::size_t>(size));
  amount.holder = std::move(text);
  return true;
}

// str(object), or repr(object), as the amount's text.
bool holdStrOf(PyObject* object, Amount& amount, bool repr = false) {
  PyObject* text = repr ? PyObject_Repr(object) : PyObject_Str(object);
  return text != nullptr && holdText(py::reinterpret_steal<py::object>(text), amount);
}

bool readInteger(PyObject* integer, Amount& amount) {
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(integer, &overflow);
  if (overflow != 0) return holdStrOf(integer, amount);  // beyond 64 bits: its digits
  if (value == -1 && PyErr_Occurred()) return false;
  amount.number = BVDecimalNumber(static_cast<std::int64_t>(value));
  return true;
}

bool readFraction(PyObject* fraction, Amount& amount) {
  const auto denominator = py::reinterpret_steal<py::object>(PyObject_GetAttrString(fraction, "denominator"));
  if (!denominator) return false;
  const auto one = py::reinterpret_steal<py::object>(PyLong_FromLong(1));
  const int whole = one ? PyObject_RichCompareBool(denominator.ptr(), one.ptr(), Py_EQ) : -1;
  if (whole < 0) return false;
  if (!whole) return holdStrOf(fraction, amount);  // "1/3": the library reads the quotient
  const auto numerator = py::reinterpret_steal<py::object>(PyObject_GetAttrString(fraction, "numerator"));
  return numerator && readInteger(numerator.ptr(), amount);
}

}  // namespace

void initValues() {
  decimalType = py::object(py::module_::import("decimal").attr("Decimal")).release().ptr();
  fractionType = py::object(py::module_::import("fractions").attr("Fraction")).release().ptr();
}

bool readAmount(PyObject* object, Amount& amount) {
  amount.holder = py::object();
  if (PyLong_CheckExact(object)) return readInteger(object, amount);
  if (PyUnicode_Check(object)) return holdText(py::reinterpret_borrow<py::object>(object), amount);
  if (PyFloat_Check(object)) {
    const double value = PyFloat_AS_DOUBLE(object);
    if (std::isfinite(value)) {
      try {
        amount.number = BVDecimalNumber(value);  // its shortest round-trip digits, as repr() writes them
        return true;
      } catch (const std::exception&) {
        // Outside the decimal range: the text, for the library's reason.
      }
    }
    return holdStrOf(object, amount, true);
  }
  if (PyBool_Check(object)) {
    PyErr_SetString(PyExc_TypeError, "an amount cannot be a bool");
    return false;
  }
  const int isDecimal = Py_TYPE(object) == reinterpret_cast<PyTypeObject*>(decimalType)
                            ? 1
                            : PyObject_IsInstance(object, decimalType);
  if (isDecimal < 0) return false;
  if (isDecimal) return holdStrOf(object, amount);  // exact: "9.81", "1E+3"; "NaN" is refused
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
  if (!amount.isText()) {
    number = amount.number;
    return true;
  }
  return parseAmount(amount.text, number, reason);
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

py::object decimalOf(const BVDecimalNumber& number) {
  char buffer[kTextBuffer];
  PyObject* decimal = newDecimal(std::string_view(buffer, writeText(number, buffer)));
  if (decimal == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(decimal);
}

}  // namespace borvale::python
