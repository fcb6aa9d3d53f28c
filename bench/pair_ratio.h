// Ratios of measured work against its raw peer, both timed by the wall clock
// in interleaved repeated pairs (so a loaded machine weighs on both sides
// alike): the ratio is taken within each pair and printed as the min and
// median of the pairs, then as "ratio: R x (aim: within A x)".
//
// Google Benchmark programs hand their pairs to RunPairs (each repetition of
// every benchmark in a shuffled order); a bench whose sides are not plain
// benchmarks times two callables with TimePairs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench_ratio {

struct Pair {
  std::string measured;  // full run names, "/threads:10" included
  std::string raw;
  double aim;  // within this many times the raw peer's time an item
  // When above 0: the run is refused if the raw peer's slowest repetition
  // takes more than this many times its fastest (the peer was not measured
  // in one state).
  double rawSpread = 0;
};

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline double Min(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// Prints the min and median of the pairs' ratios and the ratio line; false
// (with the reason printed) when there are no pairs or the raw side varied
// more than `rawSpread` allows.
inline bool PrintPairRatios(const std::string& measured, const std::string& raw, const std::vector<double>& a,
                            const std::vector<double>& b, double aim, double rawSpread = 0) {
  std::vector<double> ratios;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (b[i] > 0) ratios.push_back(a[i] / b[i]);
  if (ratios.empty()) {
    std::printf("ratio: no pairs of %s and %s\n", measured.c_str(), raw.c_str());
    return false;
  }
  std::printf("%s / %s: min %.2fx, median %.2fx of %zu pairs\n", measured.c_str(), raw.c_str(), Min(ratios),
              Median(ratios), ratios.size());
  const double spread = *std::max_element(b.begin(), b.end()) / Min(b);
  if (rawSpread > 0 && spread > rawSpread) {
    std::printf("ratio: refused: %s varied %.1fx between its fastest and slowest run (limit %gx)\n",
                raw.c_str(), spread, rawSpread);
    return false;
  }
  std::printf("ratio: %.2f x (aim: within %g x)\n", Median(ratios), aim);
  return true;
}

// Wall seconds an item (or an iteration when the run counts no items) of
// each repetition, by run name. Google Benchmark divides the item count by
// CPU time unless the run uses real or manual time: the count is taken back
// from the rate and set against the wall time, so both sides of a pair are
// timed alike however each was declared.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      double perItem = run.real_accumulated_time / static_cast<double>(run.iterations);
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0) {
        const double rated =
            run.run_name.time_type.empty() ? run.cpu_accumulated_time : run.real_accumulated_time;
        perItem = run.real_accumulated_time / (items->second.value * rated);
      }
      m_times[run.run_name.str()].push_back(perItem);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  bool PrintRatio(const Pair& pair) const {
    const auto a = m_times.find(pair.measured), b = m_times.find(pair.raw);
    if (a == m_times.end() || b == m_times.end()) {
      std::printf("ratio: no runs of %s or %s\n", pair.measured.c_str(), pair.raw.c_str());
      return false;
    }
    return PrintPairRatios(pair.measured, pair.raw, a->second, b->second, pair.aim, pair.rawSpread);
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
  bool ok = true;
  for (const Pair& pair : pairs) ok &= recorder.PrintRatio(pair);
  return ok ? 0 : 1;
}

// One side of a timed pair: its name and a run of its work returning the
// wall seconds it took (the side times only its own share), or a negative
// value when the work failed.
struct Side {
  std::string name;
  std::function<double()> run;
};

// The seconds of each side's runs, pair by pair.
struct PairTimes {
  std::vector<double> measured, raw;
};

// Runs the two sides in `pairs` pairs after one warm-up pair left out, the
// side that goes first alternating from pair to pair; empty when a run failed.
inline PairTimes InterleavePairs(const Side& measured, const Side& raw, int pairs) {
  PairTimes times;
  for (int i = -1; i < pairs; ++i) {
    const bool measuredFirst = i % 2 == 0;
    const double first = (measuredFirst ? measured : raw).run();
    const double second = (measuredFirst ? raw : measured).run();
    if (first < 0 || second < 0) {
      std::fprintf(stderr, "%s failed\n",
                   (first < 0) == measuredFirst ? measured.name.c_str() : raw.name.c_str());
      return {};
    }
    if (i < 0) continue;
    times.measured.push_back(measuredFirst ? first : second);
    times.raw.push_back(measuredFirst ? second : first);
  }
  return times;
}

// Prints one side's min and median over its runs, in ms a step.
inline void PrintSide(const std::string& name, const std::vector<double>& seconds, int steps,
                      const char* step, int width) {
  std::printf("%-*s: min %.3f ms, median %.3f ms a %s\n", width, name.c_str(), Min(seconds) * 1e3 / steps,
              Median(seconds) * 1e3 / steps, step);
}

// Times the two sides in interleaved pairs (each run doing `steps` steps)
// and prints both sides and their ratio against the aim; false when a run
// failed or the ratio was refused.
inline bool TimePairs(const Side& measured, const Side& raw, double aim, int pairs = 9, int steps = 1,
                      const char* step = "run", double rawSpread = 0) {
  const PairTimes times = InterleavePairs(measured, raw, pairs);
  if (times.measured.empty()) return false;
  const int width = static_cast<int>(std::max(measured.name.size(), raw.name.size()));
  PrintSide(measured.name, times.measured, steps, step, width);
  PrintSide(raw.name, times.raw, steps, step, width);
  return PrintPairRatios(measured.name, raw.name, times.measured, times.raw, aim, rawSpread);
}

}  // namespace bench_ratio
