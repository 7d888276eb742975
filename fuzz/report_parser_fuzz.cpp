// Fuzzes the exchange-rate report parser with arbitrary bytes. Whatever the
// input:
// - no crash, no exception;
// - a whole report with at least one rate, or a problem and no rates;
// - every rate is positive and finite, its double the one nearest its decimal;
// - every name is text the parser found: a substring of the decoded input,
//   holding no line end (LF, VT, FF, CR) and no tab, and never a header line;
// - the report date is a substring of the decoded input;
// - a body without a "Currency" line is not a report;
// - the cell reader alone gives a positive value or none;
// - Mac OS Roman decoding is undone by encoding.
// Any other outcome stops the run with __builtin_trap().
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "currency/BVReportParser.h"

namespace {

bool holdsLineEndOrTab(std::string_view text) {
  return text.find_first_of("\t\n\v\f\r") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto report = borvale::internal::parseExchangeRateReport(bytes);
  const std::string decoded = borvale::internal::decodeMacRoman(bytes);

  // Each byte becomes one character of one to three UTF-8 bytes.
  if (decoded.size() < bytes.size() || decoded.size() > 3 * bytes.size()) __builtin_trap();

  if (report.problem.has_value() != report.rates.empty()) __builtin_trap();
  for (const auto& [name, rate] : report.rates) {
    if (!std::isfinite(rate.value) || rate.value <= 0.0 || rate.value != rate.decimal.doubleValue()) __builtin_trap();
    if (rate.decimal.isNegative() || rate.decimal.isZero()) __builtin_trap();
    if (decoded.find(name) == std::string::npos) __builtin_trap();
    if (holdsLineEndOrTab(name)) __builtin_trap();
    if (name.starts_with("Currency")) __builtin_trap();
  }
  if (decoded.find(report.reportDate) == std::string::npos) __builtin_trap();
  if (holdsLineEndOrTab(report.reportDate)) __builtin_trap();
  // Without a "Currency" line there is no header, so no report.
  if (!report.problem && decoded.find("Currency") == std::string::npos) __builtin_trap();

  // The cell reader on its own, over the whole input as one cell.
  if (const auto rate = borvale::internal::readRate(bytes)) {
    if (!std::isfinite(rate->value) || rate->value <= 0.0 || rate->decimal.isNegative()) __builtin_trap();
  }
  if (borvale::internal::encodeMacRoman(decoded) != bytes) __builtin_trap();
  return 0;
}
