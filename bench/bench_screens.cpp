// The step from the W-3 key bar to "Menü W-4": the computation of normal operation and the
// drawing of the intermediate results, for the example tank (r-I 1250, t-I 8, h-F 1000, no
// ground water, p-B 0). Also the whole calculation dialogue of that tank through the headless
// terminal, from the first key in W-1 to F1 at the W10 bar.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/calculation.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/terminal.hpp"
#include "screens/calculation_dialogue.hpp"
#include "screens/intermediate_screen.hpp"
#include "screens/program_state.hpp"

namespace {

using namespace mulvorak;

WorkingValues ExampleTank() {
  WorkingValues w;
  w.eI = 210000;
  w.fYkI = 235;
  w.rI = 1250;
  w.tI = 8;
  w.c1I = 0.3f;
  w.c2I = 1.0f;
  w.tEffI = static_cast<float>(double{w.tI} - w.c1I - w.c2I);
  w.d = 2 * w.rI;
  w.hF = 1000;
  w.psi = 1.4f;
  w.gammaBeton = static_cast<float>(24 / 1e6);
  w.sE = 1.25f;
  w.sB = 1.5f;
  w.sP = 1.1f;
  w.gammaBErd = w.gammaBHin = static_cast<float>(20 / 1e6);
  w.gammaBEGw = w.gammaBHGw = static_cast<float>(11 / 1e6);
  w.lambdaEinbau = 0.3f;
  w.lambdaBetr = 0.3f;
  w.eS = 5.5f;
  w.fSetz = 1;
  w.gammaW = static_cast<float>(10 / 1e6);
  w.gammaSt = static_cast<float>(78.5 / 1e6);
  return w;
}

void BM_W3BarToW4(benchmark::State& state) {
  const WorkingValues w = ExampleTank();
  Screen screen;
  TextTable texts = MakeTextTable();
  if (ComputeLoadCase(w, w.pB).failure) {
    state.SkipWithError("the example tank must pass the validity checks");
    return;
  }
  for (auto _ : state) {
    const LoadCaseOutcome outcome = ComputeLoadCase(w, w.pB);
    DrawIntermediateScreen(screen, texts, "TANK1.ZUB", w, outcome.result);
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
    const int code = RunCalculationDialogue(console, program);
    if (code != 1 || !program.results) {
      state.SkipWithError("the dialogue must reach the W10 bar and leave with F1");
      return;
    }
    benchmark::DoNotOptimize(program.results);
  }
}
BENCHMARK(BM_DialogueToW10)->Unit(benchmark::kMicrosecond);

}  // namespace
