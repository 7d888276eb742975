// Report dates relative to the machine's clock, so that a test's reports are
// as old as the test means them to be on whatever day it runs: the library
// warns about rates more than a month old and refuses reports dated more
// than a day ahead.
//
//   reportDateDaysFromToday(0)       // "December 25, 2026", today (UTC)
//   reportDateDaysFromToday(-40)     // "November 15, 2026"
//   redated(readFixture("imf-rms-five-current.tsv"), reportDateDaysFromToday(-1))
//       // the fixture with the first date of its header line replaced
#pragma once

#include <string>
#include <string_view>

namespace borvale::testing {

std::string reportDateDaysFromToday(int days);

// `report` with the first date of its first header line ("Currency<TAB>…")
// replaced by `date`.
std::string redated(std::string_view report, std::string_view date);

}  // namespace borvale::testing
