// Ratios of Google Benchmark runs against their raw peers: the program's
// benchmarks run repeated and interleaved (each repetition of every benchmark
// in a shuffled order, so a loaded machine weighs on both sides alike), the
// ratio is taken within each repetition and the median of them printed as
// "ratio: R x (aim: within A x)".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_ratio {

struct Pair {
  std::string measured;  // full run names, "/threads:10" included
  std::string raw;
  double aim;  // within this many times the raw peer's time an item
};

// Seconds an item (or an iteration when the run counts no items) of each
// repetition, by run name.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      double perItem = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0) perItem = 1.0 / items->second.value;
      m_times[run.run_name.str()].push_back(perItem);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const Pair& pair) const {
    const auto a = m_times.find(pair.measured), b = m_times.find(pair.raw);
    if (a == m_times.end() || b == m_times.end()) {
      std::printf("ratio: no runs of %s or %s\n", pair.measured.c_str(), pair.raw.c_str());
      return;
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < a->second.size() && i < b->second.size(); ++i)
      ratios.push_back(a->second[i] / b->second[i]);
    std::sort(ratios.begin(), ratios.end());
    std::printf("%s / %s: min %.2fx, median %.2fx of %zu pairs\n", pair.measured.c_str(), pair.raw.c_str(),
                ratios.front(), ratios[ratios.size() / 2], ratios.size());
    std::printf("ratio: %.2f x (aim: within %g x)\n", ratios[ratios.size() / 2], pair.aim);
  }

 private:
  std::map<std::string, std::vector<double>> m_times;
};

// Runs the benchmarks (repetitions and interleaving unless the command line
// sets them) and prints the pairs' ratios; the process's exit code.
inline int RunPairs(int argc, char** argv, const std::vector<Pair>& pairs, int repetitions = 5) {
  std::string reps = "--benchmark_repetitions=" + std::to_string(repetitions);
  std::string shuffle = "--benchmark_enable_random_interleaving=true";
  bool given = false;
  for (int i = 1; i < argc; ++i) given |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  std::vector<char*> args;
  args.reserve(static_cast<size_t>(argc) + 3);
  for (int i = 0; i < argc; ++i) {
    args.push_back(argv[i]);
    if (i == 0 && !given) {
      args.push_back(reps.data());
      args.push_back(shuffle.data());
    }
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  for (const Pair& pair : pairs) recorder.PrintRatio(pair);
  return 0;
}

}  // namespace bench_ratio
