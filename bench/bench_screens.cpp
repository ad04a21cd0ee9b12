// The step from the W-3 key bar to "Menü W-4": the computation of normal operation and the
// drawing of the intermediate results, for the example tank (r-I 1250, t-I 8, h-F 1000, no
// ground water, p-B 0). Also the whole calculation dialogue of that tank through the headless
// terminal, from the first key in W-1 to F1 at the W10 bar (the typed inputs not saved).
#include <benchmark/benchmark.h>

#include <vector>

#include "calc/load_case.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/terminal.hpp"
#include "screens/calculation_dialogue.hpp"
#include "screens/intermediate_screen.hpp"
#include "screens/program_state.hpp"
#include "screens/saving.hpp"
#include "common/example_tank.hpp"
#include "common/temp_dir.hpp"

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

// The keys of the example tank typed into a new calculation and walked to W10, then F1: a
// field is filled as the dialogue tests fill it (Home, Down to the field, End clears it, the
// text), each mask accepted with F3.
std::vector<Key> ExampleDialogue() {
  std::vector<Key> k;
  const auto field = [&](int number, const char* text) {
    k.push_back(keys::kHome);
    for (int i = 1; i < number; ++i) k.push_back(keys::kDown);
    k.push_back(keys::kEnd);
    for (const Key& key : keys::Type(text)) k.push_back(key);
  };
  field(3, "1250");                                                         // W-1: r-I
  field(4, "8");                                                            // t-I
  k.insert(k.end(), {keys::F(3), keys::kEnter, keys::F(3), keys::kEnter});  // W-1, W-2 and bars
  field(7, "N");                                                            // W-3 group 1
  k.insert(k.end(), {keys::F(3), keys::Char('N'), keys::F(3)});             // group 3: E-S derived
  k.insert(k.end(), {keys::Char('N'), keys::F(3)});                         // group 5
  // The W-3 bar, W-4, W-5, the W-8 bar, W-9 (W-6 and W-7 do not appear), then F1 at W10,
  // whose question about the changed inputs is answered "verwerfen".
  k.insert(k.end(), {keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter,
                     keys::F(1), keys::Char('n')});
  return k;
}

void BM_DialogueToW10(benchmark::State& state) {
  const std::vector<Key> script = ExampleDialogue();
  testing::TempDir folder("bench-dialogue");
  for (auto _ : state) {
    HeadlessTerminal terminal(script);
    Console console(terminal);
    // A new file, as the start mask leaves it: the masks start from the defaults.
    ProgramState program;
    program.directory = folder.path();
    program.dataFileName = "TANK1.ZUB";
    program.resultCode = ResultCode::kNone;
    program.storedInputs = InputLinesOf(program);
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
