// Names of customary units, as data: the words written in front of a name
// to say which of its units is meant, and the defaults.
//
// Qualifiers: "US gallon", "imperial pint", "UK fl oz", "US dry quart",
// "liquid quart", "US tons". A qualifier keeps, of the units the rest of the
// name fits, those whose identifier has the word it asks for, or that answer
// to it as kQualifiedAs says; what remains is resolved as any name is (one
// unit: found; several: ambiguous, or a default below).
//
// Defaults: the unit that a name shared by several units of one category is
// read as, unless the caller asks for strict resolution. Mostly the US
// customary one: "gal" and "gallon" as gallon-us, "pint" as the US liquid
// pint, "ton" as the short ton; but "nmi" is the international nautical mile,
// not a US unit. GNU units, Pint and Unicode CLDR read these names the same
// way (CLDR and GNU units take the barrel as the 42-gallon oil barrel; Pint's
// 31.5 gallon barrel is no unit of ours). A default applies only when every unit
// the name fits is the default or one of its alternatives; each alternative's
// phrase names it in the note ("gallon taken as gallon-us; gallon-imperial
// for the UK gallon"). The index checks every identifier against its table
// when it is built.
#pragma once

#include <string_view>

namespace borvale::inline v1::internal {

struct NameQualifier {
  std::string_view word;  // folded: "us", "uk"
  std::string_view has;   // a word of the identifiers it keeps: "us", "imperial"
};

inline constexpr NameQualifier kNameQualifiers[] = {
    {"us", "us"},       {"u.s.", "us"},   {"imperial", "imperial"}, {"uk", "imperial"},
    {"british", "imperial"}, {"dry", "dry"}, {"liquid", "liquid"}, {"ec", "ec"}, {"eu", "ec"},
};

// Units that answer to a qualifier their identifier does not name: the short
// ton and hundredweight are the US ones and the long ones the UK's (as Pint's
// US_ton and UK_ton), the oil barrel is a US barrel, and the US gallon and the
// measures below it are liquid measure. The oil barrel is not: the US liquid
// barrel (31.5 gallons) is another unit.
struct QualifiedAs {
  std::string_view category;
  std::string_view unit;  // by identifier
  std::string_view word;  // as a word of its identifier would: "us", "imperial"
};

inline constexpr QualifiedAs kQualifiedAs[] = {
    {"mass", "short-ton", "us"},
    {"mass", "long-ton", "imperial"},
    {"mass", "short-hundredweight", "us"},
    {"mass", "long-hundredweight", "imperial"},
    {"volume", "barrel-oil", "us"},
    {"volume", "gallon-us", "liquid"},
    {"volume", "gill-us", "liquid"},
    {"volume", "fluid-ounce-us", "liquid"},
    {"volume", "fluid-dram-us", "liquid"},
    {"volume", "minim-us", "liquid"},
};

struct CustomaryDefault {
  std::string_view category;
  std::string_view unit;  // the default, by identifier
  struct Alternative {
    std::string_view unit;    // by identifier; empty past the last
    std::string_view phrase;  // how the note names it
  };
  Alternative alternatives[2];
};

inline constexpr CustomaryDefault kCustomaryDefaults[] = {
    // Liquid measure for volumes: the US gallon of 231 in³ and its parts.
    {"volume", "gallon-us", {{"gallon-imperial", "the UK gallon"}}},
    {"volume", "quart-us-liquid", {{"quart-imperial", "the UK quart"}, {"quart-us-dry", "the US dry quart"}}},
    {"volume", "pint-us-liquid", {{"pint-imperial", "the UK pint"}, {"pint-us-dry", "the US dry pint"}}},
    {"volume", "gill-us", {{"gill-imperial", "the UK gill"}}},
    {"volume", "fluid-ounce-us", {{"fluid-ounce-imperial", "the UK fluid ounce"}}},
    {"volume", "fluid-dram-us", {{"fluid-dram-imperial", "the UK fluid dram"}}},
    {"volume", "minim-us", {{"minim-imperial", "the UK minim"}}},
    {"volume", "barrel-oil", {{"barrel-us-dry", "the US dry barrel"}}},
    // US dry measure, from the 2150.42 in³ bushel.
    {"volume", "bushel-us", {{"bushel-imperial", "the UK bushel"}}},
    {"volume", "peck-us", {{"peck-imperial", "the UK peck"}}},
    // The short ton and hundredweight, of 2000 lb and 100 lb.
    {"mass", "short-ton", {{"long-ton", "the UK long ton"}}},
    {"mass", "short-hundredweight", {{"long-hundredweight", "the UK long hundredweight"}}},
    // The US therm of 100000 BTU (59 °F), what US gas bills mean, as CLDR and GNU units do.
    {"energy", "therm-us", {{"therm-ec", "the EC therm"}}},
    // The international nautical mile of 1852 m, not the UK Admiralty's 6080 ft.
    {"length", "nautical-mile", {{"nautical-mile-uk", "the UK Admiralty mile"}}},
};

}  // namespace borvale::internal
