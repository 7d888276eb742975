#include "support/report_dates.h"

#include <ctime>

namespace borvale::testing {

std::string reportDateDaysFromToday(int days) {
  const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 24 * 60 * 60;
  std::tm utc{};
  ::gmtime_r(&when, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%B %d, %Y", &utc);  // the C locale's month names, as the report's
  return text;
}

std::string redated(std::string_view report, std::string_view date) {
  std::string text(report);
  const std::size_t header = text.find("Currency\t");
  if (header == std::string::npos) return text;
  const std::size_t start = header + 9;
  const std::size_t end = text.find_first_of("\t\r\n", start);
  text.replace(start, (end == std::string::npos ? text.size() : end) - start, date);
  return text;
}

}  // namespace borvale::testing
