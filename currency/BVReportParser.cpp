#include "currency/BVReportParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace borvale::internal {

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
bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kHeaderPrefix = "Currency";

bool isHeader(std::string_view line) { return line.substr(0, kHeaderPrefix.size()) == kHeaderPrefix; }

// Field 2 of a header line, without the spaces around it.
std::string headerDate(std::string_view line) {
  auto tab = line.find('\t');
  if (tab == std::string_view::npos) return {};
  std::string_view field = line.substr(tab + 1);
  field = field.substr(0, field.find('\t'));
  auto first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  return decodeMacRoman(field);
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

std::optional<double> readRate(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  const std::size_t digitsStart = i;
  std::size_t digits = 0;
  while (i < field.size() && isDigit(field[i])) ++i, ++digits;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && isDigit(field[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;  // no number at the start of the field
  if (negative) {
    // "-0" and "-0.000" are zero, anything else below zero is no rate.
    for (std::size_t j = digitsStart; j < i; ++j)
      if (field[j] != '0' && field[j] != '.') return std::nullopt;
    return 0.0;
  }
  // from_chars takes no '+' and always reads '.' as the point, whatever the locale.
  std::string_view number = field.substr(digitsStart, i - digitsStart);
  double value = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Too large is infinite, hence no value; too small is a tiny positive
    // number, which a double holds as zero.
    bool tooLarge = false;
    for (char c : number) {
      if (c == '.') break;
      if (c != '0') {
        tooLarge = true;
        break;
      }
    }
    if (tooLarge) return std::nullopt;
    return 0.0;
  }
  if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

ParsedReport parseExchangeRateReport(std::string_view bytes) {
  ParsedReport report;
  bool inTable = false;
  std::size_t position = 0;
  while (position <= bytes.size()) {
    std::size_t end = position;
    while (end < bytes.size() && !isNewline(bytes[end])) ++end;
    std::string_view line = bytes.substr(position, end - position);
    position = end + 1;
    if (line.empty()) continue;

    if (isHeader(line)) {
      if (inTable) break;
      inTable = true;
      report.isReport = true;
      report.reportDate = headerDate(line);
      continue;
    }

    // A row: the name, then the first field that begins with a number.
    std::size_t tab = line.find('\t');
    std::string_view name = line.substr(0, tab);
    std::optional<double> rate;
    while (tab != std::string_view::npos && !rate) {
      std::size_t next = line.find('\t', tab + 1);
      std::string_view field = line.substr(tab + 1, next == std::string_view::npos ? std::string_view::npos : next - tab - 1);
      rate = readRate(field);
      tab = next;
    }
    if (rate) report.rates.emplace_back(decodeMacRoman(name), *rate);
  }
  return report;
}

}  // namespace borvale::internal
