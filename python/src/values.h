// Python values in and out of the library: amounts as Python holds them read
// exactly, and the library's numbers handed back as decimal.Decimal or str
// built from their exact text, so that Python's decimal context (28 digits)
// never rounds a 38-digit result:
//
//     readAmount(Decimal("9.81"))       // its text, "9.81", for the library to read
//     readAmount(Fraction(3, 1))        // 3
//     readAmount(0.1)                   // 0.1: a float's shortest repr
//     newDecimal(BVDecimalNumber(1) / 3)
//         // Decimal('0.33333333333333333333333333333333333333')
//
// Every function here needs the GIL but amountNumber and writeText.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "borvale/BVDecimalNumber.h"

namespace borvale::python {

// Imports decimal and fractions; called once, when the module is loaded.
void initValues();

// An amount read from a Python object. A str, a Decimal and a Fraction that is
// no integer reach the library as text, which it reads exactly (or refuses,
// with its reason); an int of up to 64 bits and a float need no text. The
// text stays valid while `holder` lives, so the library may read it without
// the GIL.
struct Amount {
  pybind11::object holder;  // the str that holds `text`; none when the amount is `number`
  std::string_view text;
  BVDecimalNumber number;

  bool isText() const noexcept { return static_cast<bool>(holder); }
};

// Reads `object` (Decimal, int, str, Fraction or float; not bool) into
// `amount`. False, with a Python TypeError set, for any other type, and with
// whatever error Python raised when reading it failed.
bool readAmount(PyObject* object, Amount& amount);

// The amount as a number: the library's reading of its text, else false with
// the library's reason ("amount "1,5" is not a number; ..."). Needs no GIL.
bool amountNumber(const Amount& amount, BVDecimalNumber& number, std::string& reason);

// The number's plain text, as stringValue() writes it, into `buffer` of
// kTextBuffer characters; returns its length. Needs no GIL.
constexpr std::size_t kTextBuffer = BVDecimalNumber::kMaxStringLength;
std::size_t writeText(const BVDecimalNumber& number, char* buffer) noexcept;

// A new reference to decimal.Decimal(text) or to str(text); nullptr with a
// Python error set when Python cannot make it.
PyObject* newDecimal(std::string_view text);
PyObject* newText(std::string_view text);
// decimal.Decimal of the number's exact text; throws error_already_set.
pybind11::object decimalOf(const BVDecimalNumber& number);

}  // namespace borvale::python
