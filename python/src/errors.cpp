#include "errors.h"

#include <string>

#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVNamedConversion.h"

namespace py = pybind11;
using namespace py::literals;

namespace borvale::python {
namespace {

// The module borvale._errors, kept for the life of the process.
PyObject* errorsModule = nullptr;

const char* className(Error error) {
  switch (error) {
    case Error::unknownUnit: return "UnknownUnitError";
    case Error::ambiguousUnit: return "AmbiguousUnitError";
    case Error::dimensionality: return "DimensionalityError";
    case Error::expression: return "ExpressionError";
    case Error::amount: return "AmountError";
    case Error::outOfRange: return "OutOfRangeError";
    case Error::rateUnavailable: return "RateUnavailableError";
  }
  return "BorvaleError";
}

py::object errorsAttribute(const char* name) {
  return py::reinterpret_borrow<py::module_>(errorsModule).attr(name);
}

void warn(const char* category, std::string_view message, const py::dict& details = {}) {
  const py::object warning = errorsAttribute(category)(py::str(message.data(), message.size()), **details);
  py::module_::import("warnings").attr("warn")(warning, "stacklevel"_a = 1);
}

}  // namespace

void initErrors() { errorsModule = py::module_::import("borvale._errors").release().ptr(); }

void raiseError(Error error, std::string_view reason, const py::dict& details, std::optional<std::size_t> index) {
  const py::object type = errorsAttribute(className(error));
  py::dict arguments(details);
  if (index) arguments["index"] = *index;
  const py::object exception = type(py::str(reason.data(), reason.size()), **arguments);
  PyErr_SetObject(type.ptr(), exception.ptr());
  throw py::error_already_set();
}

void raiseConversionFailure(const std::exception& failure, std::optional<std::size_t> index) {
  if (const auto* noRate = dynamic_cast<const BVCurrencyRateUnavailableError*>(&failure)) {
    py::dict details;
    if (const auto code = BVCurrencyUnitConverter::codeOfCurrencyUnit(noRate->unit()))
      details["currency"] = py::str(code->data(), code->size());
    details["report_date"] = noRate->reportDate();
    raiseError(Error::rateUnavailable, noRate->what(), details, index);
  }
  raiseError(Error::outOfRange, conversionFailure(failure), {}, index);
}

void warnReciprocal(std::string_view message) { warn("ReciprocalConversionWarning", message); }

void warnRatesDate(std::string_view message, std::string_view kind, std::string_view reportDate) {
  warn("RatesDateWarning", message,
       py::dict("kind"_a = py::str(kind.data(), kind.size()),
                "report_date"_a = py::str(reportDate.data(), reportDate.size())));
}

}  // namespace borvale::python
