// Splitting batch lines into fields (cli/fields.h), sixteen or eight bytes at
// a time: the same fields as a byte-by-byte reading, at every length and
// alignment.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fields.h"

namespace borvale {
namespace {

std::vector<std::string_view> split(std::string_view line, std::size_t max = 8, bool byWords = false) {
  std::vector<std::string_view> fields(max);
  const std::size_t count = byWords ? cli::splitFieldsByWords(line, fields.data(), max)
                                    : cli::splitFields(line, fields.data(), max);
  fields.resize(std::min(count, max));
  if (count > max) fields.emplace_back("…");  // marks "more than max"
  return fields;
}

// The reading it must agree with: a field is a run of bytes other than
// space, tab and carriage return.
std::vector<std::string_view> byBytes(std::string_view line, std::size_t max = 8) {
  std::vector<std::string_view> fields;
  std::size_t count = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (count++ < max) fields.push_back(line.substr(start, i - start));
  }
  if (count > max) fields.emplace_back("…");
  return fields;
}

TEST(BatchFields, SplitAtRunsOfBlanks) {
  const struct {
    std::string_view line;
    std::vector<std::string_view> fields;
  } cases[] = {
      {"", {}},
      {" \t\r ", {}},
      {"x", {"x"}},
      {"length 1 mile kilometre", {"length", "1", "mile", "kilometre"}},
      {"\t area  1\tacre square-foot \r", {"area", "1", "acre", "square-foot"}},
      {"1234567", {"1234567"}},     // shorter than a word
      {"12345678", {"12345678"}},   // one word
      {"123456789", {"123456789"}},  // and one byte
      {"       x", {"x"}},
      {"x       ", {"x"}},
      {std::string_view("a\0b c", 5), {std::string_view("a\0b", 3), "c"}},  // NUL is no blank
      {"\xC2\xB5m \xC2\xA0 km", {"\xC2\xB5m", "\xC2\xA0", "km"}},            // nor are bytes of UTF-8
      {"a\nb \vc\fd", {"a\nb", "\vc\fd"}},                                   // only space, tab and CR are
      {"1 2 3 4 5 6 7 8 9", {"1", "2", "3", "4", "5", "6", "7", "8", "…"}},  // counted past the most
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split(c.line), c.fields) << '"' << c.line << '"';
    EXPECT_EQ(split(c.line, 8, true), c.fields) << '"' << c.line << '"';
  }
}

TEST(BatchFields, AgreeWithAByteByByteReading) {
  std::mt19937 random(17);
  const char alphabet[] = {' ', ' ', '\t', '\r', 'a', 'b', '1', '.', '\n', '\0', '\x80', '\xFF', '\xA0', '\x89'};
  for (int round = 0; round < 20000; ++round) {
    // In a block of its own size at every alignment, so that reading past
    // either end is caught by AddressSanitizer.
    const std::size_t length = random() % 200, offset = random() % 8;
    const std::unique_ptr<char[]> block(new char[offset + length]);
    for (std::size_t i = 0; i < length; ++i) block[offset + i] = alphabet[random() % sizeof alphabet];
    const std::string_view line(block.get() + offset, length);
    ASSERT_EQ(split(line, 4), byBytes(line, 4)) << round;
    ASSERT_EQ(split(line, 100), byBytes(line, 100)) << round;
    ASSERT_EQ(split(line, 100, true), byBytes(line, 100)) << round;
  }
}

}  // namespace
}  // namespace borvale
