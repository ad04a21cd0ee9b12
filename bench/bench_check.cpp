// Timing of --check over a thousand tank files in one process, on the calling thread: the
// files of the test corpus (the fuzzing corpus of the input chain, the tanks of the
// verification cases, the example and the end-to-end example; tanks that pass, fail by a
// ratio or fail a check) written again and again into one folder, then read, computed and
// judged as `mulvorak --check` does, one line each. Target: well under one second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_dir.hpp"
#include "shell/batch.hpp"

namespace {

using namespace mulvorak;

std::vector<std::string> CorpusFiles() {
  namespace fs = std::filesystem;
  const fs::path root = MULVORAK_SOURCE_DIR;
  std::vector<fs::path> paths = {root / "examples" / "BEISPIEL.ZUB",
                                 root / "tests" / "e2e" / "data" / "EXAMPLE.ZUB"};
  for (const auto& entry : fs::directory_iterator(root / "fuzz" / "corpus" / "fuzz_chain"))
    paths.push_back(entry.path());
  for (const auto& entry : fs::directory_iterator(root / "verification"))
    if (entry.path().extension() == ".ZUB") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> files;
  for (const fs::path& p : paths) {
    std::ifstream in(p, std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

void BM_Check1000(benchmark::State& state) {
  const std::vector<std::string> corpus = CorpusFiles();
  testing::TempDir dir("bench-check");
  std::vector<std::string> args = {"mulvorak", "--check"};
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "T%04d.ZUB", i);
    std::ofstream(dir.path() / name, std::ios::binary)
        << corpus[static_cast<std::size_t>(i) % corpus.size()];
    args.emplace_back(name);
  }
  BatchEnvironment env;
  env.directory = dir.path();
  env.today = "01.02.2003";
  std::size_t lines = 0;
  for (auto _ : state) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    const int status = RunCommandLine(static_cast<int>(args.size()), argv.data(), env, out, err);
    benchmark::DoNotOptimize(status);
    const std::string text = out.str();
    lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  if (lines != 1000) state.SkipWithError("--check must give one line per file");
  state.counters["files"] = 1000;
}
BENCHMARK(BM_Check1000)->Unit(benchmark::kMillisecond);

}  // namespace
