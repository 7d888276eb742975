// The extension module borvale._borvale, which the package borvale
// (borvale/__init__.py) re-exports.
#include <pybind11/pybind11.h>

#include "conversion.h"
#include "errors.h"
#include "log.h"
#include "quantity.h"
#include "rates.h"
#include "unit.h"
#include "values.h"

#include "borvale/BVVersion.h"

PYBIND11_MODULE(_borvale, module) {
  module.doc() = "Exact 38-digit decimal unit conversion: the extension module behind borvale.";
  // For the tests: whether Decimals skip their text here (decimal_object.h).
  module.attr("_decimal_objects") = borvale::python::initValues();
  borvale::python::initErrors();
  borvale::python::initLog();
  borvale::python::defineUnit(module);
  borvale::python::defineConversion(module);
  borvale::python::defineQuantity(module);
  borvale::python::defineRates(module);
  module.attr("__version__") = BORVALE_VERSION;
}
