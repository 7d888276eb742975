/// @file
/// Seven constants as decimal numbers. Every call builds a fresh value: the
/// four mathematical constants are parsed from 101-digit texts, of which the
/// value keeps the 38 digits the decimal type holds; the other three are exact.
///
///     BVConstants::piConstant_bv()   // 3.1415926535897932384626433832795028842
///     BVConstants::gConstant_bv()    // 9.80665
#pragma once

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"

namespace borvale::inline v1::BVConstants {

BORVALE_EXPORT BVDecimalNumber piConstant_bv();               ///< π
BORVALE_EXPORT BVDecimalNumber tauConstant_bv();              ///< τ = 2π, parsed from its own text
BORVALE_EXPORT BVDecimalNumber eConstant_bv();                ///< e
BORVALE_EXPORT BVDecimalNumber phiConstant_bv();              ///< φ, the golden ratio
BORVALE_EXPORT BVDecimalNumber cConstant_bv();                ///< 299792458, speed of light in m/s (SI, exact)
BORVALE_EXPORT BVDecimalNumber electronChargeConstant_bv();   ///< 1.602176634 × 10^-19, the elementary charge in C (SI, exact)
BORVALE_EXPORT BVDecimalNumber gConstant_bv();                ///< 9.80665, standard gravity in m/s² (exact)

}  // namespace borvale::BVConstants
