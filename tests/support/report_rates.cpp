#include "support/report_rates.h"

#include <cstdlib>
#include <sstream>

namespace borvale::testing {

std::map<std::string, double> reportRates(std::string_view report) {
  std::map<std::string, double> rates;
  std::istringstream lines{std::string(report)};
  std::string line;
  int headers = 0;
  while (headers < 2 && std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Currency", 0) == 0) {
      ++headers;
      continue;
    }
    if (headers != 1 || line.empty()) continue;
    std::istringstream fields(line);
    std::string name, field;
    std::getline(fields, name, '\t');
    while (std::getline(fields, field, '\t')) {
      if (field.empty()) continue;
      char* end = nullptr;
      const double value = std::strtod(field.c_str(), &end);
      if (end != field.c_str()) {
        rates[name] = value;
        break;
      }
    }
  }
  return rates;
}

}  // namespace borvale::testing
