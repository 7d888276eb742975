// The C++ side of bench/python_bench.py: the same conversions as the Python
// calls it is compared with, made by a C++ program through the public API,
// timed in the same process and run: two unit expressions read and the
// conversion prepared once, then one decimal amount converted again and again.
//
//     borvale_bench_baseline.nanoseconds_per_conversion("mile", "km", "1.5", 1000000)   # 25.1
#include <pybind11/pybind11.h>

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVUnitConversion.h"
#include "borvale/BVUnitExpression.h"

namespace {

using namespace borvale;

double nanosecondsPerConversion(const std::string& from, const std::string& to, const std::string& amount,
                                std::size_t count) {
  const BVUnitParse source = parseUnit(from), target = parseUnit(to);
  if (!source || !target) throw std::invalid_argument(!source ? source.reason : target.reason);
  const BVUnitConversionResult prepared = BVUnitConversion::between(source.unit, target.unit);
  if (!prepared) throw std::invalid_argument(prepared.reason);
  const BVUnitConversion& conversion = prepared.conversion;
  const BVDecimalNumber number = BVDecimalNumber::decimalNumberWithString(amount);
  BVDecimalNumber result;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < count; ++i) {
    if (conversion.convert(number, result) != BVUnitStatus::ok) throw std::invalid_argument(conversion.reasonFor(number));
    asm volatile("" : : "r"(&result) : "memory");  // kept, as a caller would keep it
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(count);
}

}  // namespace

PYBIND11_MODULE(borvale_bench_baseline, module) {
  module.doc() = "The C++ conversions python_bench.py measures the Python ones against.";
  module.def("nanoseconds_per_conversion", &nanosecondsPerConversion, pybind11::arg("from_units"),
             pybind11::arg("to_units"), pybind11::arg("amount"), pybind11::arg("count"),
             pybind11::call_guard<pybind11::gil_scoped_release>());
}
