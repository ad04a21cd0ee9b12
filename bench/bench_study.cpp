// Timing of the studies on the example tank's lines (all five load cases, sand bed,
// settlement), each on one thread per core: the default design search of the wall t-I (97
// candidates), and a sweep of 10,000 grid points (100 walls times 100 earth covers). Targets:
// the search well under 50 ms, the sweep under 1 s.
#include <benchmark/benchmark.h>

#include "common/example_tank.hpp"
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

}  // namespace
