// The C++ side of bench/python_bench.py: the same conversions as the Python
// calls it is compared with, made by a C++ program through the public API,
// timed in the same process and run: two unit names resolved once, then the
// conversion of one decimal amount repeated.
//
//     borvale_bench_baseline.nanoseconds_per_conversion("mile", "km", "1.5", 1000000)   # 25.1
#include <pybind11/pybind11.h>

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "borvale/BVCategories.h"
#include "borvale/BVDecimalNumber.h"
#include "borvale/BVNamedConversion.h"
#include "borvale/BVUnitNames.h"

namespace {

using namespace borvale;

double nanosecondsPerConversion(const std::string& from, const std::string& to, const std::string& amount,
                                std::size_t count) {
  const BVUnitPairResolution pair = resolveUnitPair(from, to);
  if (!pair) throw std::invalid_argument(pair.reason);
  const auto converter = pair.category->makeConverter();
  const BVNumber number = BVDecimalNumber::decimalNumberWithString(amount);
  BVDecimalNumber sink;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < count; ++i) {
    const BVDecimalNumber result = convertNamedUnits(*converter, number, pair.from, pair.to).decimalValue();
    asm volatile("" : : "r"(&result) : "memory");  // kept, as a caller would keep it
    sink = result;
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  asm volatile("" : : "r"(&sink) : "memory");
  return elapsed.count() / static_cast<double>(count);
}

}  // namespace

PYBIND11_MODULE(borvale_bench_baseline, module) {
  module.doc() = "The C++ conversions python_bench.py measures the Python ones against.";
  module.def("nanoseconds_per_conversion", &nanosecondsPerConversion, pybind11::arg("from_units"),
             pybind11::arg("to_units"), pybind11::arg("amount"), pybind11::arg("count"),
             pybind11::call_guard<pybind11::gil_scoped_release>());
}
