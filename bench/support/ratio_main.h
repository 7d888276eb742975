// The main of a benchmark program that compares implementations side by side:
// it checks that they agree, runs the benchmarks, keeps each one's real time
// per iteration, and then prints the ratios the program cares about:
//
//   int main(int argc, char** argv) {
//     return borvale::bench::runComparison(argc, argv, checkAgreement, [](const auto& times) {
//       std::printf("ours/intel %.2f\n", times.nanoseconds("add/borvale") / times.nanoseconds("add/intel"));
//     });
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace borvale::bench {

// Console output as usual, and each benchmark's time per iteration kept:
// with --benchmark_repetitions, the median of the repetitions.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.error_occurred || run.iterations <= 0) continue;
      const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      if (run.run_type == Run::RT_Iteration && !medians_.contains(run.run_name.str()))
        nanoseconds_[run.run_name.str()] = ns;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        nanoseconds_[run.run_name.str()] = ns;
        medians_.insert(run.run_name.str());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Real nanoseconds per iteration of `name`, or 0 when it did not run.
  double nanoseconds(const std::string& name) const {
    const auto it = nanoseconds_.find(name);
    return it == nanoseconds_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
  std::set<std::string> medians_;
};

template <class Print>
int runComparison(int argc, char** argv, bool (*agree)(), Print printRatios) {
  if (!agree()) return 1;  // speed means nothing unless the results agree
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace borvale::bench
