#include "currency/BVReportParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "core/internal/BVQuoting.h"
#include "core/internal/BVUtf8.h"

namespace borvale::inline v1::internal {

namespace {

// Mac OS Roman 0x80-0xFF as Unicode code points (Apple's table, with the
// euro sign at 0xDB and the Apple logo at 0xF0 as U+F8FF).
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

void appendUTF8(std::string& out, char16_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isNewline(char c) { return c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

constexpr std::string_view kHeaderPrefix = "Currency";
constexpr char kMacRomanNoBreakSpace = '\xCA';

bool isSpace(char c) { return c == ' ' || c == '\t' || c == kMacRomanNoBreakSpace; }

// The one trimming rule, for header lines, names and cells alike: a line that
// reads "Currency…" once trimmed is a header, never a row named "Currency…".
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool isHeader(std::string_view trimmedLine) { return trimmedLine.starts_with(kHeaderPrefix); }

std::size_t fieldCount(std::string_view line) {
  return 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
}

// Field 2 of a header line, trimmed.
std::string headerDate(std::string_view line) {
  auto tab = line.find('\t');
  if (tab == std::string_view::npos) return {};
  std::string_view field = line.substr(tab + 1);
  return decodeMacRoman(trimmed(field.substr(0, field.find('\t'))));
}

}  // namespace

std::string decodeMacRoman(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char byte : bytes) {
    auto b = static_cast<unsigned char>(byte);
    if (b < 0x80)
      out += byte;
    else
      appendUTF8(out, kMacRomanHigh[b - 0x80]);
  }
  return out;
}

std::string encodeMacRoman(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Character decoded = decodeUtf8(utf8, i);
    i += decoded.length;
    const char32_t c = decoded.codePoint;  // kInvalidCodePoint for a bad byte: no Mac Roman character, "?"
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const auto* found = std::find(std::begin(kMacRomanHigh), std::end(kMacRomanHigh), c);
    out += found == std::end(kMacRomanHigh) ? '?' : static_cast<char>(0x80 + (found - std::begin(kMacRomanHigh)));
  }
  return out;
}

std::optional<ReportRate> readRate(std::string_view cell) {
  BVDecimalNumber decimal;
  if (!BVDecimalNumber::parse(trimmed(cell), decimal) || decimal.isZero() || decimal.isNegative())
    return std::nullopt;
  return ReportRate{decimal, decimal.doubleValue()};
}

namespace {

constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};

}  // namespace

int reportDateKey(std::string_view date) {
  const std::size_t space = date.find(' ');
  const std::size_t comma = date.find(", ");
  if (space == std::string_view::npos || comma == std::string_view::npos || comma < space) return 0;
  const auto month = std::find(std::begin(kMonths), std::end(kMonths), date.substr(0, space));
  if (month == std::end(kMonths)) return 0;
  auto number = [](std::string_view digits, int& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size();
  };
  int day = 0, year = 0;
  if (!number(date.substr(space + 1, comma - space - 1), day) || !number(date.substr(comma + 2), year)) return 0;
  if (day < 1 || day > 31 || year < 1 || year > 9999) return 0;
  const auto monthNumber = static_cast<unsigned>(month - std::begin(kMonths) + 1);
  if (!std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(monthNumber),
                                   std::chrono::day(static_cast<unsigned>(day)))
           .ok())
    return 0;
  return year * 10000 + static_cast<int>(monthNumber) * 100 + day;
}

std::chrono::sys_days dayOfDateKey(int key) {
  return std::chrono::year_month_day(std::chrono::year(key / 10000), std::chrono::month(static_cast<unsigned>(key / 100 % 100)),
                                     std::chrono::day(static_cast<unsigned>(key % 100)));
}

std::string reportDateText(std::chrono::sys_days day) {
  const std::chrono::year_month_day date(day);
  const auto dayOfMonth = static_cast<unsigned>(date.day());
  std::string text(kMonths[static_cast<unsigned>(date.month()) - 1]);
  text += dayOfMonth < 10 ? " 0" : " ";
  text += std::to_string(dayOfMonth) + ", ";
  const std::string year = std::to_string(static_cast<int>(date.year()));
  text += std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
  return text;
}

ParsedReport parseExchangeRateReport(std::string_view bytes) {
  ParsedReport report;
  std::unordered_map<std::string_view, std::size_t> lineOfName;  // raw name bytes -> line of its row
  lineOfName.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
  std::size_t headerFields = 0;  // 0: before the table
  bool ended = false;
  std::size_t lineNumber = 0;
  std::size_t position = 0;  // of the next line
  while (position <= bytes.size() && !ended) {
    std::size_t end = position;
    while (end < bytes.size() && !isNewline(bytes[end])) ++end;
    const std::string_view line = bytes.substr(position, end - position);
    // CR LF is one line end, so that line numbers in messages match an editor's.
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
    position = end + 1;
    ++lineNumber;
    if (line.empty()) continue;

    if (isHeader(trimmed(line))) {
      if (headerFields > 0) {
        ended = true;
      } else {
        // Fields are counted from "Currency" on, trailing empty ones too.
        std::string_view header = line;
        while (!header.starts_with(kHeaderPrefix)) header.remove_prefix(1);
        headerFields = fieldCount(header);
        report.reportDate = headerDate(header);
      }
      continue;
    }
    if (headerFields == 0) continue;  // the title lines above the table

    // A row: the name, then the first readable cell. A short last line
    // without its line end is where the body was cut.
    if (end >= bytes.size()) break;
    if (const std::size_t fields = fieldCount(line); fields != headerFields) {
      std::string problem = "the report is damaged: line " + std::to_string(lineNumber) + " (";
      internal::appendQuoted(problem, decodeMacRoman(trimmed(line.substr(0, line.find('\t')))));
      problem += ") has " + std::to_string(fields) + " fields, its header " + std::to_string(headerFields);
      return ParsedReport{std::move(problem), {}, {}};
    }
    std::size_t tab = line.find('\t');
    const std::string_view name = trimmed(line.substr(0, tab));
    // Two rows of one name give two rates and no way to tell which is right.
    if (const auto [first, inserted] = lineOfName.try_emplace(name, lineNumber); !inserted) {
      std::string problem = "the report is damaged: line " + std::to_string(lineNumber) + " lists ";
      internal::appendQuoted(problem, decodeMacRoman(name));
      problem += " again (first on line " + std::to_string(first->second) + ")";
      return ParsedReport{std::move(problem), {}, {}};
    }
    std::optional<ReportRate> rate;
    while (tab != std::string_view::npos && !rate) {
      const std::size_t next = line.find('\t', tab + 1);
      rate = readRate(line.substr(tab + 1, next == std::string_view::npos ? std::string_view::npos : next - tab - 1));
      tab = next;
    }
    if (rate) report.rates.emplace_back(decodeMacRoman(name), *rate);
  }
  if (headerFields == 0) return ParsedReport{"not an exchange-rate report: no line begins with \"Currency\"", {}, {}};
  if (!ended)
    return ParsedReport{"the report is cut off: the body ends inside its table, before the line that starts the next one",
                        {}, {}};
  if (report.rates.empty()) return ParsedReport{"the report lists no usable exchange rate", {}, {}};
  return report;
}

}  // namespace borvale::internal
