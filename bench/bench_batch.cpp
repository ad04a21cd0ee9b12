// Timing of --json over 1000 input files in one process (variants of the example tank: 40
// walls times 25 earth covers, most computing through, some failing a check), written as JSON
// Lines to a stream that drops them: the cost per file without the start-up of a process
// (about 4.5 ms) that one call per file pays.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "common/example_tank.hpp"
#include "common/temp_dir.hpp"
#include "data/data_file.hpp"
#include "platform/files.hpp"
#include "shell/batch.hpp"
#include "study/input_chain.hpp"
#include "study/study_axis.hpp"

namespace {

using namespace mulvorak;

// Counts what is written and keeps nothing.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
  int overflow(int c) override {
    ++bytes;
    return c;
  }
};

void BM_Json1000Files(benchmark::State& state) {
  testing::TempDir dir("bench-json");
  std::vector<std::string> args = {"mulvorak", "--json"};
  const LineArray base = testing::ExampleTankLines();
  for (int t = 0; t < 40; ++t)
    for (int h = 0; h < 25; ++h) {
      LineArray lines = base;
      SetInputField(lines, "t-I", StudyValueText(6 + 0.25 * t));
      SetInputField(lines, "h-F", StudyValueText(1000 + 100 * h));
      const std::string name = "T" + std::to_string(t) + "H" + std::to_string(h) + ".ZUB";
      if (WriteFileAtomic(dir.path() / name, WriteDataFile(lines)) != FileError::None) {
        state.SkipWithError("cannot write the input files");
        return;
      }
      args.push_back(name);
    }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  BatchEnvironment env;
  env.directory = dir.path();
  env.today = "01.02.2003";
  CountingBuffer outBuffer, errBuffer;
  std::ostream out(&outBuffer), err(&errBuffer);
  for (auto _ : state) {
    const int status = RunCommandLine(static_cast<int>(args.size()), argv.data(), env, out, err);
    benchmark::DoNotOptimize(status);
  }
  state.counters["files"] = 1000;
  state.counters["s_per_file"] =
      benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["json_MB"] =
      static_cast<double>(outBuffer.bytes) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Json1000Files)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
