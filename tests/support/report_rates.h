// The rates a report lists, read independently of the library's parser, so
// that tests can say what a conversion must give from the report's digits.
//
//   reportRates(readFixture("imf-rms-five-current.tsv"))["Euro"]   // 0.856786
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace borvale::testing {

// Each row of the report's first table (between its first and second header
// line) with the first of its fields that begins with a number, as strtod
// reads it; rows without one are left out.
std::map<std::string, double> reportRates(std::string_view report);

}  // namespace borvale::testing
