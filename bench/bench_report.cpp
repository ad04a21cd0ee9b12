// Timing of the report's forms for the example tank: the pages of lines, the code page 437
// and text forms made from them, and the PDF (a few tens of KB, a matter of milliseconds).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <variant>

#include "study/staged_run.hpp"
#include "common/example_tank.hpp"
#include "report/report_forms.hpp"

namespace {

using mulvorak::ReportFormat;

void BM_Report(benchmark::State& state, ReportFormat format) {
  mulvorak::ReportInput input;
  input.values = mulvorak::testing::ExampleTank();
  auto outcome = mulvorak::RunCalculation(input.values);
  auto* results = std::get_if<mulvorak::CalculationResults>(&outcome);
  if (!results) {
    state.SkipWithError("the example tank must compute");
    return;
  }
  input.results = *results;
  input.projectText = std::string(59, ' ');
  input.positionText = std::string(59, ' ');
  input.dataFileName = "TANK.ZUB";
  input.date = "05.03.2007";
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = mulvorak::RenderReport(input, format);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_Report, cp437, ReportFormat::kCp437)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Report, text, ReportFormat::kText)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Report, pdf, ReportFormat::kPdf)->Unit(benchmark::kMillisecond);

}  // namespace
