// decimal.Decimal read and made without going through its text: the digits of
// a Decimal of up to 38 significant digits read from the object as a
// BVDecimalNumber, and a Decimal made from a BVDecimalNumber by filling in
// the object as Decimal(number.stringValue()) would, without the text, its
// parsing and the constructor's argument handling (most of what a Decimal
// costs to make):
//
//     readDecimalObject(Decimal("-1.50E+3"), number)  // -1500, as parse("-1.50E+3")
//     newDecimalObject(BVDecimalNumber::decimalNumberWithString("0.00120"))
//         // Decimal('0.0012'), as Decimal("0.0012"): digits (1, 2), exponent -4
//
// They rely on the layout of CPython's _decimal objects, which its API does
// not promise, so enableDecimalObjects() checks that layout against the
// decimal module once, when the module is loaded; where it differs both
// answer "not here" and callers go through the text, as everywhere else.
// The GIL is needed for all three.
#pragma once

#include <Python.h>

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

// A new Decimal equal digit for digit (as_tuple()) to Decimal of the
// number's plain text (stringValue(): "-0.0012", "1000"); nullptr, with no
// Python error set, where that text has more than 38 digits ("1E+40") or
// enableDecimalObjects failed; nullptr with MemoryError set when Python has
// no memory.
PyObject* newDecimalObject(const BVDecimalNumber& number) noexcept;

}  // namespace borvale::python
