// Timing of the studies on the example tank's lines (all five load cases, sand bed,
// settlement), each on the CPUs the process may use: the default design search of the wall
// t-I (97 candidates), a sweep of 10,000 grid points (100 walls times 100 earth covers) held
// in memory, and the streamed sweep of 100,000 points (the path of a 10^6-point sweep, rows
// formatted as CSV and dropped) with the peak memory of the process after it. Targets: the
// search well under 50 ms, the 10,000 points under 1 s, the streamed sweep's peak memory
// flat (a few MB, whatever the number of points).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/example_tank.hpp"
#include "report/study_output.hpp"
#include "platform/usable_cpus.hpp"
#include "study/design_search.hpp"
#include "study/sweep.hpp"

namespace {

using namespace mulvorak;

void BM_DesignSearch(benchmark::State& state) {
  const LineArray lines = testing::ExampleTankLines();
  for (auto _ : state) {
    const auto axis = MakeStudyAxis(lines, "t-I", DefaultDesignRange(lines, "t-I"));
    DesignSearch search = RunDesignSearch(lines, std::get<StudyAxis>(axis), UsableCpus());
    benchmark::DoNotOptimize(search);
  }
}
BENCHMARK(BM_DesignSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sweep10k(benchmark::State& state) {
  const LineArray lines = testing::ExampleTankLines();
  const std::vector<StudyAxis> axes = {
      std::get<StudyAxis>(MakeStudyAxis(lines, "t-I", {5, 54.5, 0.5})),
      std::get<StudyAxis>(MakeStudyAxis(lines, "h-F", {1000, 10900, 100}))};
  const int threads = UsableCpus();
  for (auto _ : state) {
    Sweep sweep = RunSweep(lines, axes, threads);
    benchmark::DoNotOptimize(sweep);
  }
  state.counters["points"] = 10000;
  state.counters["threads"] = threads;
}
BENCHMARK(BM_Sweep10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SweepStream100k(benchmark::State& state) {
  const LineArray lines = testing::ExampleTankLines();
  const std::vector<StudyAxis> axes = {
      std::get<StudyAxis>(MakeStudyAxis(lines, "t-I", {5, 54.5, 0.5})),
      std::get<StudyAxis>(MakeStudyAxis(lines, "h-F", {1000, 10990, 10}))};
  const std::size_t total = std::get<std::size_t>(SweepSize(axes));
  const int threads = UsableCpus();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string row;
    StreamSweep(lines, axes, {0, total}, threads,
                [&](std::size_t first, std::span<const SweepPoint> points) {
                  for (std::size_t k = 0; k < points.size(); ++k) {
                    AppendSweepPoint(row, SweepForm::kCsv, axes, first + k, points[k], false);
                    bytes += row.size();
                    row.clear();
                  }
                  return true;
                });
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["points"] = static_cast<double>(total);
  state.counters["threads"] = threads;
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["csv_MB"] =
      static_cast<double>(bytes) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SweepStream100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
