// decimal.Decimal read and made without going through its text: the digits of
// a Decimal of up to 38 significant digits read from the object as a
// BVDecimalNumber, and a Decimal made from a number's plain text by filling
// in the object as Decimal(text) would, without its parsing and argument
// handling (most of what a Decimal costs to make):
//
//     readDecimalObject(Decimal("-1.50E+3"), number)  // -1500, as parse("-1.50E+3")
//     newDecimalObject("0.0012")  // Decimal('0.0012'): digits (1, 2), exponent -4
//
// They rely on the layout of CPython's _decimal objects, which its API does
// not promise, so enableDecimalObjects() checks that layout against the
// decimal module once, when the module is loaded; where it differs both
// answer "not here" and callers go through the text, as everywhere else.
// The GIL is needed for all three.
#pragma once

#include <Python.h>

#include <string_view>

#include "borvale/BVDecimalNumber.h"

namespace borvale::python {

// Checks the layout of `decimalType` (decimal.Decimal) by building and
// reading a table of Decimals both ways; false, with no Python error set,
// where it differs and the text must be used.
bool enableDecimalObjects(PyObject* decimalType);

// The value of `decimal` (an object of exactly decimal.Decimal) when it is
// finite with at most 38 significant digits and an exponent the library holds;
// false otherwise, and for every value where enableDecimalObjects failed.
bool readDecimalObject(PyObject* decimal, BVDecimalNumber& number) noexcept;

// A new Decimal equal digit for digit (as_tuple()) to Decimal(text), for
// `text` in plain notation ("-0.0012", "1000") of at most 38 significant
// digits, as BVDecimalNumber::toChars writes it; nullptr, with no Python
// error set, for any other text or where enableDecimalObjects failed;
// nullptr with MemoryError set when Python has no memory.
PyObject* newDecimalObject(std::string_view text) noexcept;

}  // namespace borvale::python
