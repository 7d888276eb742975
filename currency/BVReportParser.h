// Reads the IMF's exchange-rate report ("SDRs per currency unit", tab
// separated) into rates. A pure function: no store, no queue.
//
//   Currency<TAB>December 08, 2026<TAB>December 07, 2026
//   Euro<TAB>0.8567860000<TAB>0.8562070000
//   Kuwaiti dinar<TAB><TAB>2.3956000000        (the first readable value wins)
//   Currency units per SDR(3)                   (a second header ends the table)
//
//   auto report = internal::parseExchangeRateReport(bytes);
//   report.isReport     // true: a header line was found
//   report.rates        // {{"Euro", 0.856786}, {"Kuwaiti dinar", 2.3956}}
//   report.reportDate   // "December 08, 2026"
//
// Rules: every byte is one Mac OS Roman character (names come out as UTF-8);
// every LF, VT, FF and CR ends a line and empty lines are ignored; a line
// beginning with "Currency" is a header: the first opens the table, the
// second ends the reading; every other line, before the table too, is a row:
// field 1 the name, unchanged, and the rate the first later field that
// begins with a number. A row without such a field gives nothing, so the
// rate stored before stays; negative, infinite and NaN values are no values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace borvale::internal {

struct ParsedReport {
  bool isReport = false;  // false: no header line, the body is not a report
  std::vector<std::pair<std::string, double>> rates;  // in report order; later duplicates win
  std::string reportDate;                             // first date of the first header line
};

ParsedReport parseExchangeRateReport(std::string_view bytes);

// Every byte as its Mac OS Roman character, in UTF-8.
std::string decodeMacRoman(std::string_view bytes);

// A rate field read like a platform doubleValue restricted to what the report
// writes: leading spaces, optional sign, digits, optional point and digits
// ("1,259.59" reads 1). nullopt when it does not begin with a number or the
// value is negative, infinite or NaN.
std::optional<double> readRate(std::string_view field);

}  // namespace borvale::internal
