// The batch mode's throughput in lines per second: the line converter over a
// pre-generated buffer of requests (names, symbols, indices, mixed case), and
// the whole reader (read(2) from a file, write(2) to /dev/null) over the same
// lines; the line converter over lines that use what name resolution adds
// (prefixes, plurals, categories inferred from the units); over random lines
// of every category but currency, by index and by name without a category,
// with amounts of every shape; and over bad lines, repeated and all distinct.
//
//   batch_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "cli/batch.h"
#include "cli/output_buffer.h"

namespace {

constexpr std::array<std::string_view, 8> kLines = {
    "length 1 mile kilometre",        "length 36 foot inch",   "area 123456.789 acre square-foot",
    "length 42.195 km mi",            "length 0.5 nautical-mile ft", "area 2.5 ha acre",
    "length 1234567.891 3 1",         "area 3.14159 sq-mi km2",
};
constexpr std::array<std::string_view, 8> kResolvedLines = {
    "pressure 101.325 kPa psi", "1 mile km",         "length 2 metres feet", "12.5 MJ kWh",
    "1 GiB MB",                 "mass 3.5 Mg tonnes", "250 hPa mbar",         "100 nm \u00B5m",
};
constexpr std::size_t kLineCount = 1 << 16;

template <std::size_t N>
std::string repeated(const std::array<std::string_view, N>& lines) {
  std::string t;
  for (std::size_t i = 0; i < kLineCount; ++i) {
    t += lines[i % lines.size()];
    t += '\n';
  }
  return t;
}

const std::string& input() {
  static const std::string text = repeated(kLines);
  return text;
}

std::vector<std::string_view> splitLines(std::string_view rest) {
  std::vector<std::string_view> lines;
  while (!rest.empty()) {
    const auto feed = rest.find('\n');
    lines.push_back(rest.substr(0, feed));
    rest.remove_prefix(feed + 1);
  }
  return lines;
}

// Lines that fail are allowed only where the benchmark is about them.
void convertLines(benchmark::State& state, const std::string& text, bool failuresExpected = false) {
  const std::vector<std::string_view> lines = splitLines(text);
  borvale::cli::LineConverter converter;
  borvale::cli::OutputBuffer out;
  for (auto _ : state) {
    for (const std::string_view line : lines) {
      if (!converter.convertLine(line, out) && !failuresExpected) state.SkipWithError("a line failed");
      if (out.view().size() > 32 * 1024) out.clear();
    }
    out.clear();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}

// Random lines, the same in every run: amounts as people and programs write
// them (integers, fixed decimals, 38 digits with an exponent), units of every
// category but currency by index ("length 12.5 11 9") or by identifier
// without the category ("12.5 mile metre"). Only lines that convert are kept,
// so the figure is one of conversions, not of error messages; named lines
// draw on 512 pairs of units, as a batch of real data repeats a few.
class RandomLines {
 public:
  explicit RandomLines(std::uint32_t seed) : random_(seed) {}

  std::string amount() {
    std::string text;
    switch (below(4)) {
      case 0: return std::to_string(static_cast<int>(below(2001)) - 1000);
      case 1: return std::to_string(below(1000)) + '.' + std::to_string(below(100000));
      case 2:
        if (below(3) == 0) text += '-';
        text += static_cast<char>('1' + below(9));
        text += '.';
        for (std::uint32_t n = below(38); n > 0; --n) text += static_cast<char>('0' + below(10));
        return text + 'E' + std::to_string(static_cast<int>(below(121)) - 60);
      default: return std::to_string(below(1000000)) + '.' + std::to_string(below(1000000));
    }
  }
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }

  static std::vector<const borvale::BVCategory*> categories() {
    std::vector<const borvale::BVCategory*> all;
    for (const borvale::BVCategory& category : borvale::BVCategories())
      if (category.catalog().name() != "currency") all.push_back(&category);
    return all;
  }

 private:
  std::mt19937 random_;
};

std::string keptLines(std::size_t count, const std::function<std::string(RandomLines&)>& make) {
  RandomLines random(20261225);
  borvale::cli::LineConverter check;
  borvale::cli::OutputBuffer out;
  std::string text;
  for (std::size_t kept = 0; kept < count;) {
    const std::string line = make(random);
    out.clear();
    if (!check.convertLine(line, out)) continue;
    text += line;
    text += '\n';
    ++kept;
  }
  return text;
}

const std::string& indexLines() {
  static const std::string text = keptLines(kLineCount, [](RandomLines& random) {
    static const auto categories = RandomLines::categories();
    const borvale::BVCategory& category = *categories[random.below(static_cast<std::uint32_t>(categories.size()))];
    const auto size = static_cast<std::uint32_t>(category.catalog().size());
    return std::string(category.catalog().name()) + ' ' + random.amount() + ' ' + std::to_string(random.below(size)) +
           ' ' + std::to_string(random.below(size));
  });
  return text;
}

const std::string& uncategorisedLines() {
  static const std::string text = [] {
    std::vector<std::string> pairs;
    const std::string found = keptLines(512, [](RandomLines& random) {
      static const auto categories = RandomLines::categories();
      const borvale::BVUnitCatalog& catalog =
          categories[random.below(static_cast<std::uint32_t>(categories.size()))]->catalog();
      const auto size = static_cast<std::uint32_t>(catalog.size());
      return "1 " + std::string(catalog[random.below(size)].identifier) + ' ' +
             std::string(catalog[random.below(size)].identifier);
    });
    for (const std::string_view line : splitLines(found)) pairs.emplace_back(line.substr(2));
    return keptLines(kLineCount, [&pairs](RandomLines& random) {
      return random.amount() + ' ' + pairs[random.below(static_cast<std::uint32_t>(pairs.size()))];
    });
  }();
  return text;
}

void batch_convertLine(benchmark::State& state) { convertLines(state, input()); }
BENCHMARK(batch_convertLine)->Unit(benchmark::kMillisecond);

void batch_convertLine_resolved(benchmark::State& state) {
  static const std::string text = repeated(kResolvedLines);
  convertLines(state, text);
}
BENCHMARK(batch_convertLine_resolved)->Unit(benchmark::kMillisecond);

void batch_convertLine_indexLines(benchmark::State& state) { convertLines(state, indexLines()); }
BENCHMARK(batch_convertLine_indexLines)->Unit(benchmark::kMillisecond);

void batch_convertLine_uncategorised(benchmark::State& state) { convertLines(state, uncategorisedLines()); }
BENCHMARK(batch_convertLine_uncategorised)->Unit(benchmark::kMillisecond);

// Lines whose units are expressions, not rows of a table: each pair of
// units prepared once.
void batch_convertLine_expressions(benchmark::State& state) {
  static const std::string text = [] {
    constexpr std::array<std::string_view, 8> kUnits = {
        "m/s^2 ft/s^2", "kWh/100km Wh/mi", "kg*m/s lb*ft/s", "km/h m/s", "g/cm^3 kg/m^3", "W/m^2 BTU/h/ft^2",
        "N*m/s W",      "mol/L mmol/mL"};
    RandomLines random(7);
    std::string lines;
    for (std::size_t i = 0; i < kLineCount; ++i) {
      lines += random.amount();
      lines += ' ';
      lines += kUnits[i % kUnits.size()];
      lines += '\n';
    }
    return lines;
  }();
  convertLines(state, text, true);
}
BENCHMARK(batch_convertLine_expressions)->Unit(benchmark::kMillisecond);

// 30,000 bad lines: a few repeated (each pays once), and all distinct
// (unknown names no line has used before).
void batch_convertLine_badLines(benchmark::State& state) {
  static const std::string repeated = [] {
    constexpr std::array<std::string_view, 6> kBad = {"1 mlie km\n",          "length 1 mlie km\n", "lenght 1 m m\n",
                                                      "1 kg m\n",             "length x m m\n",     "1 dram g\n"};
    std::string text;
    for (std::size_t i = 0; i < 30000; ++i) text += kBad[i % kBad.size()];
    return text;
  }();
  static const std::string distinct = [] {
    std::string text;
    for (std::size_t i = 0; i < 30000; ++i) text += "1 mile" + std::to_string(i) + " km\n";
    return text;
  }();
  convertLines(state, state.range(0) == 0 ? repeated : distinct, true);
}
BENCHMARK(batch_convertLine_badLines)->Arg(0)->Arg(1)->ArgName("distinct")->Unit(benchmark::kMillisecond);

void batch_runBatch(benchmark::State& state) {
  char path[] = "/tmp/borvale-batch-bench-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0 || ::write(fd, input().data(), input().size()) != static_cast<ssize_t>(input().size())) {
    state.SkipWithError("cannot write the input file");
    return;
  }
  ::unlink(path);
  const int devnull = ::open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    ::lseek(fd, 0, SEEK_SET);
    if (borvale::cli::runBatch(fd, devnull, stderr) != 0) state.SkipWithError("the batch failed");
  }
  ::close(devnull);
  ::close(fd);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLineCount));
}
BENCHMARK(batch_runBatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
