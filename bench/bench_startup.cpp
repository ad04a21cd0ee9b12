// The start of a whole process, as every single-file call, every slice of a sliced sweep and
// every --check in a script pays it: the program started with posix_spawn and waited for,
// against /bin/true on the same machine. The program is the one built beside these
// benchmarks, or the one MULVORAK_STARTUP_PROGRAM names (the installed /usr/bin/mulvorak).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.hpp"

extern char** environ;

namespace {

using namespace mulvorak;

std::string Program() {
  const char* named = std::getenv("MULVORAK_STARTUP_PROGRAM");
  return named && *named ? named : MULVORAK_BINARY;
}

// One start of `arguments` (the first is the program) in `folder`, its output to /dev/null;
// the exit status, or -1 when it could not be started or ended by a signal.
int RunOnce(const std::vector<std::string>& arguments, const std::string& folder) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// `call` after the program's name ("" for /bin/true itself), in a folder with the example.
void BM_ProcessStartup(benchmark::State& state, std::vector<std::string> call) {
  testing::TempDir dir("bench-startup");
  std::filesystem::copy_file(MULVORAK_SOURCE_DIR "/examples/BEISPIEL.ZUB",
                             dir.path() / "BEISPIEL.ZUB");
  std::vector<std::string> arguments{call.empty() ? "/bin/true" : Program()};
  arguments.insert(arguments.end(), call.begin(), call.end());
  if (RunOnce(arguments, dir.path().string()) != 0) {
    state.SkipWithError(("\"" + arguments[0] + "\" did not start and end with status 0").c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RunOnce(arguments, dir.path().string()));
}
BENCHMARK_CAPTURE(BM_ProcessStartup, bin_true, std::vector<std::string>{})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ProcessStartup, version, std::vector<std::string>{"--version"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ProcessStartup, json, std::vector<std::string>{"--json", "BEISPIEL.ZUB"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
