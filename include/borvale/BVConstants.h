// Seven constants as decimal numbers. Every call builds a fresh value: the
// four mathematical constants are parsed from 101-digit texts, of which the
// value keeps the 38 digits the decimal type holds; the other three are exact.
//
//   BVConstants::piConstant_bv()   // 3.1415926535897932384626433832795028842
//   BVConstants::gConstant_bv()    // 9.80665
#pragma once

#include "borvale/BVDecimalNumber.h"

namespace borvale::BVConstants {

BVDecimalNumber piConstant_bv();               // π
BVDecimalNumber tauConstant_bv();              // τ = 2π, parsed from its own text
BVDecimalNumber eConstant_bv();                // e
BVDecimalNumber phiConstant_bv();              // φ, the golden ratio
BVDecimalNumber cConstant_bv();                // 299792458, speed of light in m/s (SI, exact)
BVDecimalNumber electronChargeConstant_bv();   // 1.602176634 × 10^-19, the elementary charge in C (SI, exact)
BVDecimalNumber gConstant_bv();                // 9.80665, standard gravity in m/s² (exact)

}  // namespace borvale::BVConstants
