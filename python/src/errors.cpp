#include "errors.h"

#include <string>

#include "borvale/BVCurrencyUnitConverter.h"
#include "log.h"

namespace py = pybind11;
using namespace py::literals;

namespace borvale::python {
namespace {

// The module borvale._errors, kept for the life of the process.
PyObject* errorsModule = nullptr;

py::object errorsAttribute(const char* name) {
  return py::reinterpret_borrow<py::module_>(errorsModule).attr(name);
}

py::str text(std::string_view s) { return py::str(s.data(), s.size()); }

py::list list(const std::vector<std::string>& items) {
  py::list out;
  for (const std::string& item : items) out.append(item);
  return out;
}

[[noreturn]] void raise(const char* name, std::string_view reason, py::dict arguments,
                        std::optional<std::size_t> index) {
  flushLog();  // what the library logged on the way, before the error
  const py::object type = errorsAttribute(name);
  if (index) arguments["index"] = *index;
  const py::object exception = type(text(reason), **arguments);
  PyErr_SetObject(type.ptr(), exception.ptr());
  throw py::error_already_set();
}

void warn(const char* category, std::string_view message, const py::dict& details = {}) {
  const py::object warning = errorsAttribute(category)(text(message), **details);
  py::module_::import("warnings").attr("warn")(warning, "stacklevel"_a = 1);
}

}  // namespace

void initErrors() { errorsModule = py::module_::import("borvale._errors").release().ptr(); }

void raiseOutcome(const BVUnitOutcome& outcome, std::string_view read, const py::dict& details,
                  std::optional<std::size_t> index) {
  py::dict arguments(details);
  const auto place = [&] {
    arguments["expression"] = text(read);
    arguments["position"] = outcome.position;
  };
  const auto named = [&] {
    return outcome.position <= read.size() ? text(read.substr(outcome.position, outcome.length)) : text("");
  };
  switch (outcome.status) {
    case BVUnitStatus::badExpression:
      place();
      arguments["length"] = outcome.length;
      raise("ExpressionError", outcome.reason, arguments, index);
    case BVUnitStatus::unknownUnit:
      place();
      arguments["name"] = named();
      arguments["suggestions"] = list(outcome.candidates);
      raise("UnknownUnitError", outcome.reason, arguments, index);
    case BVUnitStatus::ambiguousUnit:
      place();
      arguments["name"] = named();
      arguments["candidates"] = list(outcome.candidates);
      raise("AmbiguousUnitError", outcome.reason, arguments, index);
    case BVUnitStatus::badAmount:
      raise("AmountError", outcome.reason, arguments, index);
    case BVUnitStatus::incompatible:
    case BVUnitStatus::reciprocalRefused:
      raise("DimensionalityError", outcome.reason, arguments, index);
    case BVUnitStatus::noRate:
      arguments["report_date"] = BVCurrencyUnitConverter::reportDate();
      raise("RateUnavailableError", outcome.reason, arguments, index);
    case BVUnitStatus::outOfRange:
    case BVUnitStatus::ok:
      break;
  }
  raise("OutOfRangeError", outcome.reason, arguments, index);
}

py::dict dimensionDetails(std::string_view fromText, const BVUnitExpression& from, std::string_view toText,
                          const BVUnitExpression& to, BVUnitStatus status) {
  if (status != BVUnitStatus::incompatible && status != BVUnitStatus::reciprocalRefused) return {};
  return py::dict("from_units"_a = text(fromText), "to_units"_a = text(toText),
                  "from_dimension"_a = from.dimension().words(), "to_dimension"_a = to.dimension().words(),
                  "reciprocal"_a = status == BVUnitStatus::reciprocalRefused);
}

void raiseAmountError(std::string_view reason, std::string_view amount, std::optional<std::size_t> index) {
  raise("AmountError", reason, py::dict("amount"_a = text(amount)), index);
}

void raiseNoRates(std::string_view reason) {
  raise("RateUnavailableError", reason, py::dict("report_date"_a = ""), std::nullopt);
}

void warnNotes(const BVUnitOutcome& outcome, bool reciprocal) {
  for (const std::string& note : outcome.notes) {
    const bool isReciprocal = reciprocal && note.starts_with("reciprocal conversion");
    warn(isReciprocal ? "ReciprocalConversionWarning" : "UnitNoteWarning", note);
  }
}

void warnRatesDate(std::string_view message, std::string_view kind, std::string_view reportDate) {
  warn("RatesDateWarning", message, py::dict("kind"_a = text(kind), "report_date"_a = text(reportDate)));
}

}  // namespace borvale::python
