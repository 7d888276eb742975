// The batch mode's memory of names (cli/name_cache.h), driven in process: a
// line's answer never depends on the lines before it, however small the
// cache, found or not, with the category named or inferred.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "cli/batch.h"
#include "cli/name_cache.h"
#include "cli/output_buffer.h"

namespace borvale {
namespace {

using cli::LineConverter;
using cli::NameCache;

std::string answer(LineConverter& converter, std::string_view line) {
  cli::OutputBuffer out;
  converter.convertLine(line, out);
  return std::string(out.view());
}

// What a line answers on its own, to a converter that has seen nothing else.
std::string alone(std::string_view line) {
  LineConverter fresh;
  return answer(fresh, line);
}

struct LineCase {
  std::string_view line;
  std::string_view answer;
};

// Good and bad lines whose names share a cache; in a cache of one slot every
// lookup evicts the one before. "1 cm km" twice (the reversed pass ends with
// it, the next pass begins with it) crashed when a pair's entry was read
// after the lookup of one of its units had replaced it.
constexpr LineCase kLines[] = {
    {"1 cm km", "0.00001\n"},  // 1 cm = 10^-2 m, 1 km = 10^3 m
    {"1 km cm", "100000\n"},
    {"1 mile km", "1.609344\n"},  // 1 mile = 1609.344 m
    {"12 in ft", "1\n"},
    {"length 36 inch foot", "3\n"},
    {"length 2 9 3", "78.740157480314960629921259842519685039\n"},  // 2 m / 0.0254 m
    {"1 kilometre-per-second-squared foot-per-second-squared", "3280.83989501312335958005249343832021\n"},  // 1000 / 0.3048
    {"1 mlie km", "error: unknown unit \"mlie\"; did you mean mile (mi, miles) in length? (borvale list shows all)\n"},
    {"length 1 mlie km", "error: unknown length unit \"mlie\"; did you mean mile (mi, miles)? (borvale list length shows all)\n"},
    {"lenght 1 m m", "error: unknown category \"lenght\"; did you mean length? (borvale list shows all)\n"},
    {"1 kg m", "error: kg is a mass unit, m a length or magnitude unit (borvale list shows all)\n"},
    {"1 3 9", "error: the index \"3\" needs a category: borvale <category> <amount> <from> <to> (borvale list shows the "
              "categories)\n"},
    {"1 dram g", "error: ambiguous mass unit \"dram\": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram); "
                 "name it by identifier (borvale list mass shows all)\n"},
    {"1 nmi m", "1852\n"},  // a customary default, its note on standard error
    // Units no table lists, each pair prepared once; a question read whole.
    {"9.81 m/s^2 ft/s^2", "32.18503937007874015748031496062992126\n"},
    {"2 km/h m/s", "0.55555555555555555555555555555555555556\n"},  // 2000 m / 3600 s
    {"1 mile to km", "1.609344\n"},
    {"9.81 m/s^x ft/s^2", "error: in \"m/s^x\" at character 5: unexpected \"x\" after \"^\"\n"},
    // C and F the coulomb and the farad where a temperature cannot fit.
    {"1 mAh C", "3.6\n"},           // 10^-3 A × 3600 s, 1 C = 1 A·s
    {"1 F \u00B5F", "1000000\n"},  // 1 µF = 10^-6 F
    {"100 C F", "212\n"},
    {"1 mAh F", "error: mAh is time\u00B7current, F is temperature\n"},
};

TEST(BatchNameCache, LinesAnswerTheSameInAnyCacheAndOrder) {
  for (const std::size_t slots : {std::size_t{1}, std::size_t{2}, std::size_t{5}, NameCache::kMostSlots}) {
    SCOPED_TRACE(slots);
    LineConverter converter({}, nullptr, slots);
    for (int pass = 0; pass < 3; ++pass) {
      for (const LineCase& c : kLines) EXPECT_EQ(answer(converter, c.line), c.answer) << c.line;
      for (auto it = std::rbegin(kLines); it != std::rend(kLines); ++it)
        EXPECT_EQ(answer(converter, it->line), it->answer) << it->line;
    }
  }
}

// Every pair of the units of a few categories, by identifier and inferred,
// beside the same with the category named: each line answers in a small
// cache, line after line, what it answers alone.
TEST(BatchNameCache, EveryPairAnswersAsItDoesAlone) {
  std::vector<std::string> lines;
  for (const std::string_view name : {"length", "mass", "byte", "temperature"}) {
    const BVUnitCatalog& catalog = BVFindCategory(name)->catalog();
    for (const BVUnitDescription& from : catalog.units()) {
      for (const BVUnitDescription& to : catalog.units()) {
        const std::string units = std::string(from.identifier) + ' ' + std::string(to.identifier);
        lines.push_back("3 " + units);
        lines.push_back(std::string(name) + " 3 " + units);
      }
    }
  }
  std::vector<std::string> expected;
  for (const std::string& line : lines) expected.push_back(alone(line));
  for (const std::size_t slots : {std::size_t{1}, std::size_t{7}, NameCache::kMostSlots}) {
    LineConverter converter({}, nullptr, slots);
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(answer(converter, lines[i]), expected[i]) << lines[i] << " in " << slots << " slots, pass " << pass;
  }
}

TEST(BatchNameCache, KeepsFailuresAndTextsUpToItsLongest) {
  NameCache cache(4);
  const BVCategory& length = *BVFindCategory("length");
  BVNamedUnit mile{&length, 11, nullptr};
  cache.remember(NameCache::unitSpace(0), "mile", cli::Lookup::found, 7, mile, {}, "", "");
  cache.remember(NameCache::kPairs, "mlie km", cli::Lookup::unknown, 0, {}, {}, "", "unknown unit \"mlie\"");
  const std::string longest(NameCache::kLongest, 'x'), tooLong(NameCache::kLongest + 1, 'x');
  cache.remember(NameCache::kCategories, longest, cli::Lookup::refused, 0, {}, {}, "", "long");
  cache.remember(NameCache::kCategories, tooLong, cli::Lookup::refused, 0, {}, {}, "", "too long");

  const NameCache::Entry* found = cache.find(NameCache::unitSpace(0), "mile");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->result, cli::Lookup::found);
  EXPECT_EQ(found->category, 7u);
  EXPECT_EQ(found->from, mile);
  EXPECT_EQ(cache.find(NameCache::unitSpace(1), "mile"), nullptr);  // another category's space
  EXPECT_EQ(cache.find(NameCache::kCategories, "mile"), nullptr);
  const NameCache::Entry* failed = cache.find(NameCache::kPairs, "mlie km");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->result, cli::Lookup::unknown);
  EXPECT_EQ(failed->reason, "unknown unit \"mlie\"");
  ASSERT_NE(cache.find(NameCache::kCategories, longest), nullptr);
  EXPECT_EQ(cache.find(NameCache::kCategories, tooLong), nullptr);
  EXPECT_EQ(cache.find(NameCache::kCategories, ""), nullptr);
}

}  // namespace
}  // namespace borvale
