// The library's outcomes raised as borvale's Python exceptions
// (borvale/_errors.py), each a ValueError carrying the library's reason and
// what it names, and its notes given as Python warnings:
//
//     raiseOutcome(parseUnit("kg/mlie"), "kg/mlie");
//         // borvale.UnknownUnitError: in "kg/mlie" at character 4: unknown unit "mlie"; did you mean mile …
//         // .name "mlie", .suggestions ["mile", …], .expression "kg/mlie", .position 3
//
// The raise functions set the Python error and throw
// pybind11::error_already_set, which pybind11 hands back to the interpreter.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string_view>

#include "borvale/BVUnitExpression.h"

namespace borvale::python {

// Imports borvale._errors; called once, when the module is loaded.
void initErrors();

// Raises the exception for `outcome`, which is not ok: `text` is what was
// read (the expression or quantity a position points into), `details` more
// attributes of the exception (from_units, amount…), `index` the value's
// place in a batch when the failure is one value's.
[[noreturn]] void raiseOutcome(const BVUnitOutcome& outcome, std::string_view text, const pybind11::dict& details = {},
                               std::optional<std::size_t> index = std::nullopt);

// The attributes of a DimensionalityError between two units, for `status`
// incompatible or reciprocalRefused; for any other status none.
pybind11::dict dimensionDetails(std::string_view fromText, const BVUnitExpression& from, std::string_view toText,
                                const BVUnitExpression& to, BVUnitStatus status);

// Raises the exception of one class with `reason`: AmountError, for what
// Python gave where an amount was wanted.
[[noreturn]] void raiseAmountError(std::string_view reason, std::string_view amount,
                                   std::optional<std::size_t> index = std::nullopt);

// RateUnavailableError for rate sources that found no rates at all.
[[noreturn]] void raiseNoRates(std::string_view reason);

// The outcome's notes as Python warnings: the reciprocal conversion's as
// borvale.ReciprocalConversionWarning when `reciprocal`, the others as
// borvale.UnitNoteWarning. Throws error_already_set when a warning filter
// made one an error.
void warnNotes(const BVUnitOutcome& outcome, bool reciprocal);

// warnings.warn(borvale.RatesDateWarning(message, kind, report_date)).
void warnRatesDate(std::string_view message, std::string_view kind, std::string_view reportDate);

}  // namespace borvale::python
