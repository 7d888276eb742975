#include "borvale/BVConstants.h"

namespace borvale::inline v1::BVConstants {

// The texts carry 101 significant digits; the value keeps what 38 digits hold.
// Each is parsed on every call, and τ from its own text, never as 2 × π.

BVDecimalNumber piConstant_bv() {
  return BVDecimalNumber::decimalNumberWithString(
      "3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679");
}

BVDecimalNumber tauConstant_bv() {
  return BVDecimalNumber::decimalNumberWithString(
      "6.2831853071795864769252867665590057683943387987502116419498891846156328125724179972560696506842341358");
}

BVDecimalNumber eConstant_bv() {
  return BVDecimalNumber::decimalNumberWithString(
      "2.7182818284590452353602874713526624977572470936999595749669676277240766303535475945713821785251664274");
}

BVDecimalNumber phiConstant_bv() {
  return BVDecimalNumber::decimalNumberWithString(
      "1.6180339887498948482045868343656381177203091798057628621354486227052604628189024497072072041893911374");
}

// The defining values of the SI (2019) and standard gravity (3rd CGPM,
// 1901), exactly, each built from mantissa and exponent on every call;
// tests/unit_views_test.cpp checks them against the unit declarations they
// define (speed-of-light, electronvolt, standard-gravity).

BVDecimalNumber cConstant_bv() { return BVDecimalNumber::decimalNumberWithMantissa(299792458, 0, false); }  // m/s

BVDecimalNumber electronChargeConstant_bv() {  // C
  return BVDecimalNumber::decimalNumberWithMantissa(1602176634, -28, false);
}

BVDecimalNumber gConstant_bv() { return BVDecimalNumber::decimalNumberWithMantissa(980665, -5, false); }  // m/s²

}  // namespace borvale::BVConstants
