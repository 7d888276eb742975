// Exchange rates from Python, through the library's rate sources: a
// download, else the kept rates, else the report shipped in the package, each
// fallback (and rates more than a month old) a borvale.RatesDateWarning:
//
//     borvale.obtain_rates(download=False)       # offline: the kept rates, else the shipped report
//     # RatesDateWarning: no kept exchange rates at ...; using the rates shipped with borvale, from
//     # the report of December 08, 2026, which may be out of date
//     borvale.convert(10, "EUR", "USD")
//
// The first currency conversion obtains rates this way by itself unless the
// program has already.
#pragma once

#include <pybind11/pybind11.h>

namespace borvale::python {

// Obtains rates with the default sources unless rates were obtained already
// (by this or by obtain_rates); raises RateUnavailableError when there are
// none, and warns as obtain_rates does. Needs the GIL, and releases it while
// it waits.
void ensureRates();

// Adds obtain_rates, load_rates_file and RatesInfo to the module.
void defineRates(pybind11::module_& module);

}  // namespace borvale::python
