// The batch mode's throughput in lines per second: the line converter over a
// pre-generated buffer of requests (names, symbols, indices, mixed case), and
// the whole reader (read(2) from a file, write(2) to /dev/null) over the same
// lines.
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
    "length 1234567.891 3 1",         "area 3.14159 sq-mi KM2",
};
constexpr std::size_t kLineCount = 1 << 16;

const std::string& input() {
  static const std::string text = [] {
    std::string t;
    for (std::size_t i = 0; i < kLineCount; ++i) {
      t += kLines[i % kLines.size()];
      t += '\n';
    }
    return t;
  }();
  return text;
}

void batch_convertLine(benchmark::State& state) {
  std::vector<std::string_view> lines;
  std::string_view rest = input();
  while (!rest.empty()) {
    const auto feed = rest.find('\n');
    lines.push_back(rest.substr(0, feed));
    rest.remove_prefix(feed + 1);
  }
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
BENCHMARK(batch_convertLine)->Unit(benchmark::kMillisecond);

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
