// Python values in and out of the library: amounts as Python holds them read
// exactly, and the library's numbers handed back as decimal.Decimal or str
// built from their exact text, so that Python's decimal context (28 digits)
// never rounds a 38-digit result:
//
//     readAmount(Decimal("9.81"))       // its text, "9.81", which the library reads
//     readAmount(Fraction(1, 3))        // the fraction "1" / "3", exact
//     readAmount(10**50)                // the fraction "1000…0" / "1": every digit
//     readAmount(0.1)                   // 0.1: a float's shortest repr
//     newDecimal(BVDecimalNumber(1) / 3)
//         // Decimal('0.33333333333333333333333333333333333333')
//
// Every function here needs the GIL but amountNumber, amountQuantity and
// writeText.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVQuantity.h"
#include "borvale/BVUnitExpression.h"

namespace borvale::python {

// Imports decimal and fractions; called once, when the module is loaded.
// Whether Decimals are read and made without their text (decimal_object.h).
bool initValues();

// An amount read from a Python object: a number (an int of up to 64 bits, a
// float), decimal text (a str, a Decimal of up to 38 digits), or an exact
// fraction (a Fraction that is no integer, an int or a Decimal of more
// digits). The texts stay valid while the holders live, so the library may
// read them without the GIL.
struct Amount {
  enum Kind { number, text, fraction } kind = number;
  BVDecimalNumber value;          // number
  std::string_view digits;        // text; fraction: the numerator
  std::string_view denominator;   // fraction
  pybind11::object holder, denominatorHolder;

  // The amount as the caller gave it, for a message: "1,5", "1/3".
  std::string shown() const;
};

// Reads `object` (Decimal, int, str, Fraction or float; not bool) into
// `amount`. False, with a Python TypeError set, for any other type, and with
// whatever error Python raised when reading it failed.
bool readAmount(PyObject* object, Amount& amount);

// A number amount's value, or a text amount read by the library; false with
// the library's reason for text that is not a number. Fractions are no
// numbers: see amountQuantity. Needs no GIL.
bool amountNumber(const Amount& amount, BVDecimalNumber& number, std::string& reason);

// The amount of `unit`, exactly, whatever its kind. Needs no GIL.
BVQuantityParse amountQuantity(const Amount& amount, const BVUnitExpression& unit);

// The number's plain text, as stringValue() writes it, into `buffer` of
// kTextBuffer characters; returns its length. Needs no GIL.
constexpr std::size_t kTextBuffer = BVDecimalNumber::kMaxStringLength;
std::size_t writeText(const BVDecimalNumber& number, char* buffer) noexcept;

// A new reference to decimal.Decimal(text), to the Decimal of the number's
// exact text, or to str(text); nullptr with a Python error set when Python
// cannot make it.
PyObject* newDecimal(std::string_view text);
PyObject* newDecimal(const BVDecimalNumber& number);
PyObject* newText(std::string_view text);
// decimal.Decimal of the number's exact text, and fractions.Fraction of an
// exact amount's text ("1/3", "-2.5"); throw error_already_set.
pybind11::object decimalOf(const BVDecimalNumber& number);
// fractions.Fraction of an exact value's text ("1/3", "-2.5", "36"), or the
// text itself where it is no rational number ("π/180").
pybind11::object fractionOrText(const std::string& exact);

}  // namespace borvale::python
