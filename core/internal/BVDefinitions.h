// The defining values that more than one table builds on, each written once,
// as its standard states it, in SI units (metre, kilogram, second):
//
//   {BVAreaUnitSquareFoot, "square-foot", …, foot * foot, "ft²"}
//   {BVForceUnitPoundForce, "pound-force", …, poundForce, "lb × gn"}
//
// What only one table uses is defined beside that table.
#pragma once

#include "core/internal/BVExact.h"

namespace borvale::inline v1::internal::definitions {

// The international yard and pound agreement of 1959: the foot is 0.3048 m,
// the avoirdupois pound 0.45359237 kg; every other customary length and mass
// follows from them.
inline constexpr Exact foot = decimal("0.3048");
inline constexpr Exact inch = foot / 12;
inline constexpr Exact yard = 3 * foot;
inline constexpr Exact mile = 5280 * foot;
inline constexpr Exact rod = 33 * foot / 2;
// The US survey foot of 1893 (1 m = 39.37 in), which US land surveys kept
// after 1959 and which was retired at the end of 2022: its lengths and areas
// are units of their own, never the customary ones.
inline constexpr Exact surveyFoot = Exact(1200) / 3937;
inline constexpr Exact pound = decimal("0.45359237");

// Standard gravity (3rd CGPM, 1901), which turns a mass into a force.
inline constexpr Exact standardGravity = decimal("9.80665");
inline constexpr Exact kilogramForce = standardGravity;
inline constexpr Exact poundForce = pound * standardGravity;

// The standard atmosphere (10th CGPM, 1954) and the British thermal unit of
// the International Table (NIST SP 811), in pascals and joules.
inline constexpr Exact standardAtmosphere = 101325;
inline constexpr Exact britishThermalUnit = decimal("1055.05585262");

inline constexpr Exact minute = 60;
inline constexpr Exact hour = 3600;
inline constexpr Exact day = 86400;

// Defining constants of the SI (2019).
inline constexpr Exact speedOfLight = 299792458;               // m/s
inline constexpr Exact elementaryCharge = decimal("1.602176634E-19");  // C

// π to 60 digits, far more than the 38 a multiplier keeps (the tests check
// the rounded rows against 100).
inline constexpr Exact pi = decimal("3.14159265358979323846264338327950288419716939937510582097494");

}  // namespace borvale::internal::definitions
