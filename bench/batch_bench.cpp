// The batch mode's throughput in lines per second: the line converter over a
// pre-generated buffer of requests (names, symbols, indices, mixed case), and
// the whole reader (read(2) from a file, write(2) to /dev/null) over the same
// lines; and the line converter over lines that use what name resolution
// adds (prefixes, plurals, categories inferred from the units).
//
//   batch_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

void convertLines(benchmark::State& state, const std::string& text) {
  const std::vector<std::string_view> lines = splitLines(text);
  borvale::cli::LineConverter converter;
  borvale::cli::OutputBuffer out;
  for (auto _ : state) {
    for (const std::string_view line : lines) {
      if (!converter.convertLine(line, out)) state.SkipWithError("a line failed");
      if (out.view().size() > 32 * 1024) out.clear();
    }
    out.clear();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}

void batch_convertLine(benchmark::State& state) { convertLines(state, input()); }
BENCHMARK(batch_convertLine)->Unit(benchmark::kMillisecond);

void batch_convertLine_resolved(benchmark::State& state) {
  static const std::string text = repeated(kResolvedLines);
  convertLines(state, text);
}
BENCHMARK(batch_convertLine_resolved)->Unit(benchmark::kMillisecond);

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
