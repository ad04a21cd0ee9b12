// The step from the W-3 key bar to "Menü W-4": the computation of normal operation and the
// drawing of the intermediate results, for the example tank (r-I 1250, t-I 8, h-F 1000, no
// ground water, p-B 0). Also the whole calculation dialogue of that tank through the headless
// terminal, from the first key in W-1 to F1 at the W10 bar.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/load_case.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/terminal.hpp"
#include "screens/calculation_dialogue.hpp"
#include "screens/intermediate_screen.hpp"
#include "screens/program_state.hpp"
#include "common/example_tank.hpp"

namespace {

using namespace mulvorak;

void BM_W3BarToW4(benchmark::State& state) {
  const WorkingValues w = testing::ExampleTank();
  Screen screen;
  TextTable texts = MakeTextTable();
  if (!ComputeLoadCase(w, w.pB).has_value()) {
    state.SkipWithError("the example tank must pass the validity checks");
    return;
  }
  for (auto _ : state) {
    const LoadCaseOutcome outcome = ComputeLoadCase(w, w.pB);
    DrawIntermediateScreen(screen, texts, "TANK1.ZUB", w, outcome.value());
    benchmark::DoNotOptimize(screen);
  }
}
BENCHMARK(BM_W3BarToW4)->Unit(benchmark::kMicrosecond);

// The keys of the example tank typed into a new calculation and walked to W10, then F1.
std::vector<Key> ExampleDialogue() {
  std::vector<Key> k;
  const auto type = [&](const char* text) {
    for (const Key& key : keys::Type(text)) k.push_back(key);
  };
  k.insert(k.end(), {keys::kDown, keys::kDown});
  type("1250");
  k.push_back(keys::kDown);
  type("8");
  k.insert(k.end(), {keys::F(3), keys::kEnter, keys::F(3), keys::kEnter, keys::kUp});
  type("N");
  k.push_back(keys::F(3));
  type("N");
  k.push_back(keys::F(3));
  type("N");
  k.insert(k.end(), {keys::F(3), keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter,
                     keys::kEnter, keys::F(1)});
  return k;
}

void BM_DialogueToW10(benchmark::State& state) {
  const std::vector<Key> script = ExampleDialogue();
  const std::string fileName = "TANK1.ZUB";
  for (auto _ : state) {
    HeadlessTerminal terminal(script);
    Console console(terminal);
    ProgramState program;
    program.dataFileName = fileName;
    const ResultCode code = RunCalculationDialogue(console, program);
    if (code != ResultCode::kStart || !program.results) {
      state.SkipWithError("the dialogue must reach the W10 bar and leave with F1");
      return;
    }
    benchmark::DoNotOptimize(program.results);
  }
}
BENCHMARK(BM_DialogueToW10)->Unit(benchmark::kMicrosecond);

}  // namespace
