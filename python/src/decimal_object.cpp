#include "decimal_object.h"

#include <array>
#include <cstdint>
#include <exception>

namespace borvale::python {
namespace {

// libmpdec's number (its documented mpd_t, 64-bit configuration): the
// coefficient in words of 19 decimal digits, least significant first.
struct MpdNumber {
  std::uint8_t flags;
  Py_ssize_t exp;     // power of ten
  Py_ssize_t digits;  // decimal digits of the coefficient, 1 for zero
  Py_ssize_t len;     // words used
  Py_ssize_t alloc;   // words held
  std::uint64_t* data;
};

constexpr std::uint8_t kNegative = 1;
constexpr std::uint8_t kSpecial = 2 | 4 | 8;  // infinity, NaN, signalling NaN
constexpr std::uint8_t kStatic = 16;          // the struct is not malloc'd
constexpr std::uint8_t kStaticData = 32;      // nor are the words
__extension__ using Wide = unsigned __int128;
constexpr std::uint64_t kRadix = 10'000'000'000'000'000'000ULL;
constexpr int kWordDigits = 19;
constexpr Py_ssize_t kInlineWords = 4;

// CPython's Decimal object: its number, with room for four words inside.
struct DecimalObject {
  PyObject_HEAD
  Py_hash_t hash;  // -1 until asked
  MpdNumber number;
  std::uint64_t words[kInlineWords];
};

PyTypeObject* checkedType = nullptr;  // decimal.Decimal once its layout is checked

constexpr int kMaxDigits = 2 * kWordDigits;  // 38, what two words hold

constexpr std::array<std::uint64_t, kWordDigits + 1> kPowers = [] {
  std::array<std::uint64_t, kWordDigits + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= kWordDigits; ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// 10^n for n up to 38.
Wide power(int n) noexcept {
  return n <= kWordDigits ? Wide{kPowers[n]} : Wide{kPowers[n - kWordDigits]} * kRadix;
}

// The decimal zeros that end `word` (not zero).
int trailingZeros(std::uint64_t word) noexcept {
  int zeros = 0;
  while (word % 10 == 0) {
    word /= 10;
    ++zeros;
  }
  return zeros;
}

// The decimal digits of `word` (1 for zero).
int digitCount(std::uint64_t word) noexcept {
  int digits = 1;
  while (digits < kWordDigits && word >= kPowers[digits]) ++digits;
  return digits;
}

// The Decimal of the number's plain text: the integral part's digits with
// exponent 0 for an integer ("1000", not "1E+3"); else the digits without the
// trailing zeros of the fraction, the exponent minus their count.
PyObject* make(PyTypeObject* type, const BVDecimalNumber& value) noexcept {
  Wide coefficient = (Wide{value.coefficientHigh()} << 64) | value.coefficientLow();
  int exponent = value.exponent();
  if (coefficient == 0) {
    exponent = 0;
  } else if (exponent < 0) {
    const std::uint64_t low = static_cast<std::uint64_t>(coefficient % kRadix);
    int zeros = low != 0 ? trailingZeros(low)
                         : kWordDigits + trailingZeros(static_cast<std::uint64_t>(coefficient / kRadix));
    if (zeros > -exponent) zeros = -exponent;
    if (zeros > 0) {
      coefficient /= power(zeros);
      exponent += zeros;
    }
  }
  if (exponent > 0) {  // an integer, its zeros written out
    if (exponent >= kMaxDigits || coefficient >= power(kMaxDigits - exponent)) return nullptr;
    coefficient *= power(exponent);
    exponent = 0;
  }
  if (coefficient >= power(kMaxDigits)) return nullptr;
  auto* object = PyObject_New(DecimalObject, type);
  if (object == nullptr) return nullptr;
  object->hash = -1;
  MpdNumber& number = object->number;
  number.flags = static_cast<std::uint8_t>(kStatic | kStaticData | (value.isNegative() ? kNegative : 0));
  number.exp = exponent;
  number.alloc = kInlineWords;
  number.data = object->words;
  object->words[0] = static_cast<std::uint64_t>(coefficient % kRadix);
  object->words[1] = static_cast<std::uint64_t>(coefficient / kRadix);
  number.len = object->words[1] != 0 ? 2 : 1;
  number.digits = object->words[1] != 0 ? kWordDigits + digitCount(object->words[1]) : digitCount(object->words[0]);
  return reinterpret_cast<PyObject*>(object);
}

bool read(PyObject* decimal, BVDecimalNumber& out) noexcept {
  const MpdNumber& number = reinterpret_cast<const DecimalObject*>(decimal)->number;
  // Zero goes through its text, which keeps what the library makes of its
  // sign and exponent.
  if ((number.flags & kSpecial) != 0 || (number.len == 1 && number.data[0] == 0) || number.digits > BVDecimalNumber::kPrecision || number.len < 1 ||
      number.len > 2 || number.exp < BVDecimalNumber::kMinExponent || number.exp > BVDecimalNumber::kMaxExponent)
    return false;
  Wide coefficient = number.data[0];
  if (number.len == 2) coefficient += static_cast<Wide>(number.data[1]) * kRadix;
  try {
    out = BVDecimalNumber::decimalNumberWithCoefficient(
        static_cast<std::uint64_t>(coefficient >> 64), static_cast<std::uint64_t>(coefficient),
        static_cast<std::int16_t>(number.exp), (number.flags & kNegative) != 0);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Whether the Decimal made here of the number `text` reads as and the one the
// constructor makes of the number's plain text are the same: equal digits,
// exponent and sign (as_tuple), text and hash.
bool same(PyObject* type, const char* text) {
  BVDecimalNumber number;
  if (!BVDecimalNumber::parse(text, number)) return false;
  PyObject* made = make(reinterpret_cast<PyTypeObject*>(type), number);
  PyObject* built = PyObject_CallFunction(type, "s", number.stringValue().c_str());
  if (built == nullptr || made == nullptr) {
    Py_XDECREF(made);
    Py_XDECREF(built);
    return false;
  }
  PyObject* madeTuple = PyObject_CallMethod(made, "as_tuple", nullptr);
  PyObject* builtTuple = PyObject_CallMethod(built, "as_tuple", nullptr);
  PyObject* madeText = PyObject_Str(made);
  PyObject* builtText = PyObject_Str(built);
  const bool ok = madeTuple != nullptr && builtTuple != nullptr && madeText != nullptr && builtText != nullptr &&
                  PyObject_RichCompareBool(madeTuple, builtTuple, Py_EQ) == 1 &&
                  PyObject_RichCompareBool(madeText, builtText, Py_EQ) == 1 &&
                  PyObject_RichCompareBool(made, built, Py_EQ) == 1 && PyObject_Hash(made) == PyObject_Hash(built);
  Py_XDECREF(madeTuple);
  Py_XDECREF(builtTuple);
  Py_XDECREF(madeText);
  Py_XDECREF(builtText);
  Py_DECREF(made);
  Py_DECREF(built);
  return ok;
}

// Whether reading the constructor's Decimal of `text` gives what the library
// reads from its str(): the same coefficient, exponent and sign.
bool readsAsText(PyObject* type, const char* text) {
  PyObject* built = PyObject_CallFunction(type, "s", text);
  if (built == nullptr) return false;
  PyObject* shown = PyObject_Str(built);
  BVDecimalNumber direct, parsed;
  Py_ssize_t size = 0;
  const char* data = shown != nullptr ? PyUnicode_AsUTF8AndSize(shown, &size) : nullptr;
  const bool ok = data != nullptr && read(built, direct) &&
                  BVDecimalNumber::parse(std::string_view(data, static_cast<std::size_t>(size)), parsed) &&
                  direct.coefficientHigh() == parsed.coefficientHigh() &&
                  direct.coefficientLow() == parsed.coefficientLow() && direct.exponent() == parsed.exponent() &&
                  direct.isNegative() == parsed.isNegative();
  Py_XDECREF(shown);
  Py_DECREF(built);
  return ok;
}

}  // namespace

bool enableDecimalObjects(PyObject* decimalType) {
  checkedType = nullptr;
  auto* type = reinterpret_cast<PyTypeObject*>(decimalType);
  if (!PyType_Check(decimalType) || type->tp_basicsize != sizeof(DecimalObject) || type->tp_itemsize != 0)
    return false;
  // Numbers of one word and of two, the longest, trailing zeros in either
  // word, positive and negative exponents, signs.
  static constexpr const char* kMade[] = {"0",
                                          "0.000",
                                          "1",
                                          "-1",
                                          "1.609344",
                                          "1.6093440000000000000000000000000000000",
                                          "1000",
                                          "1E+5",
                                          "-1.5E+37",
                                          "0.00000000001234",
                                          "9999999999999999999",
                                          "10000000000000000000",
                                          "12345678900000000000000000000000000.000",
                                          "-2.2452219706943686947483327766466355094",
                                          "99999999999999999999999999999999999999",
                                          "0.33333333333333333333333333333333333333",
                                          "123456789012345678901234567890.12345678",
                                          "-7.5E-100"};
  bool ok = true;
  for (const char* text : kMade) ok = ok && same(decimalType, text);
  // Decimals as callers hold them, in any notation.
  static constexpr const char* kRead[] = {"1.50E+3", "-7.5E-100", "1E+127", "9.81",
                                          "-99999999999999999999999999999999999999",
                                          "1234567890123456789.0123456789012345678E-40"};
  for (const char* text : kRead) ok = ok && readsAsText(decimalType, text);
  PyErr_Clear();
  if (ok) checkedType = type;
  return ok;
}

bool readDecimalObject(PyObject* decimal, BVDecimalNumber& number) noexcept {
  return checkedType != nullptr && Py_TYPE(decimal) == checkedType && read(decimal, number);
}

PyObject* newDecimalObject(const BVDecimalNumber& number) noexcept {
  return checkedType != nullptr ? make(checkedType, number) : nullptr;
}

}  // namespace borvale::python
