// The library's reasons raised as borvale's Python exceptions (borvale/_errors.py),
// each a ValueError carrying the reason text and what it names:
//
//     raiseError(Error::unknownUnit, reason, {{"name", "mlie"}, {"suggestions", ...}});
//         // borvale.UnknownUnitError: unknown unit "mlie"; did you mean mile (mi, miles)?
//
// The raise functions set the Python error and throw
// pybind11::error_already_set, which pybind11 hands back to the interpreter.
#pragma once

#include <pybind11/pybind11.h>

#include <exception>
#include <optional>
#include <string_view>

namespace borvale::python {

enum class Error {
  unknownUnit,      // name, suggestions
  ambiguousUnit,    // name, candidates
  dimensionality,   // from_units, to_units, from_dimension, to_dimension
  expression,       // expression, position
  amount,           // amount
  outOfRange,
  rateUnavailable,  // currency, report_date
};

// Imports borvale._errors; called once, when the module is loaded.
void initErrors();

// Raises the exception of `error` with `reason` and the attributes in
// `details` (keyword arguments of the class); `index` is the value's place in
// a batch, when the error is one value's.
[[noreturn]] void raiseError(Error error, std::string_view reason, const pybind11::dict& details = {},
                             std::optional<std::size_t> index = std::nullopt);

// The exception for what a conversion of one value threw: the decimal range
// errors as OutOfRangeError, a missing exchange rate as RateUnavailableError.
[[noreturn]] void raiseConversionFailure(const std::exception& failure,
                                         std::optional<std::size_t> index = std::nullopt);

// warnings.warn(borvale.ReciprocalConversionWarning(message)) and
// warnings.warn(borvale.RatesDateWarning(message, kind, report_date)); throw
// error_already_set when the warning filter turned the warning into an error.
void warnReciprocal(std::string_view message);
void warnRatesDate(std::string_view message, std::string_view kind, std::string_view reportDate);

}  // namespace borvale::python
