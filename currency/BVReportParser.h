// Reads the IMF's exchange-rate report ("SDRs per currency unit", tab
// separated) into rates, whole or not at all. A pure function: no store, no
// queue.
//
//   SDRs per Currency unit (2)                  (title lines: passed over)
//   Currency<TAB>December 08, 2026<TAB>December 07, 2026
//   Euro<TAB>0.8567860000<TAB>0.8562070000
//   Kuwaiti dinar<TAB><TAB>2.3956000000        (the first readable cell wins)
//   Currency units per SDR(3)                   (the next table: the end of ours)
//
//   auto report = internal::parseExchangeRateReport(bytes);
//   report.problem      // nullopt: a whole report
//   report.rates        // {{"Euro", 0.856786}, {"Kuwaiti dinar", 2.3956}}
//   report.reportDate   // "December 08, 2026"
//
// Rules: every byte is one Mac OS Roman character (names come out as UTF-8);
// every LF, VT, FF and CR ends a line and empty lines are ignored. Lines,
// names and cells are trimmed of spaces, tabs and no-break spaces by one
// rule. The first line beginning with "Currency" once trimmed is the table's
// header; the next one ends the table, and a body that ends before it was
// cut off. Every row of the table has as many fields as the header; field 1
// is the name, trimmed, and the rate is the first later cell that readRate
// accepts (an unreadable cell counts as an empty one). A row without one
// gives nothing, so the rate stored before stays; a table without any rate
// is no report, and neither is one that lists a name twice (which row would
// be right?).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVDecimalNumber.h"

namespace borvale::inline v1::internal {

// A rate as the report writes it: the cell's decimal value (rounded to 38
// digits should it have more) and the double nearest to it.
struct ReportRate {
  BVDecimalNumber decimal;
  double value = 0;
  friend bool operator==(const ReportRate&, const ReportRate&) = default;
};

struct ParsedReport {
  // Why the bytes are not a whole report, in a phrase ("the report is cut
  // off: …"); nullopt when they are one.
  std::optional<std::string> problem;
  std::vector<std::pair<std::string, ReportRate>> rates;  // in report order, each name once
  std::string reportDate;                                 // first date of the header, trimmed
};

ParsedReport parseExchangeRateReport(std::string_view bytes);

// A cell is a rate only when the whole of it, trimmed of spaces and no-break
// spaces, is a positive decimal number within BVDecimalNumber's range:
// "0.8567860000", "8.56786e-1" and " 2 " are; "", "0", "NA", "1,234.50",
// "0.85abc", "-1" and "1e400" are not.
std::optional<ReportRate> readRate(std::string_view cell);

// Every byte as its Mac OS Roman character, in UTF-8; and back (a character
// Mac OS Roman lacks becomes '?').
std::string decodeMacRoman(std::string_view bytes);
std::string encodeMacRoman(std::string_view utf8);

// "December 08, 2026" as 20261208, for telling which of two reports is the
// newer; 0 for text that is not such a date ("February 30, 2026" is none).
int reportDateKey(std::string_view date);

// The day of a key that reportDateKey gave (not 0), and a day written as the
// report writes dates: reportDateText(dayOfDateKey(20261225)) is
// "December 25, 2026".
std::chrono::sys_days dayOfDateKey(int key);
std::string reportDateText(std::chrono::sys_days day);

}  // namespace borvale::internal
