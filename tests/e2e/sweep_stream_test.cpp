// A sweep of 10^6 points in the real program streams: its first rows arrive on the pipe while
// it is still computing, they are the rows of the slice with the same point numbers, and the
// process's peak memory stays far below what holding the points would take.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "common/example_tank.hpp"
#include "data/data_file.hpp"
#include "e2e/process.hpp"

namespace mulvorak::e2e {
namespace {

// A sanitizer's shadow memory counts in the peak memory of the program it is built into.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The peak resident memory of a running process in kB (VmHWM), or -1.
long PeakMemoryKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

TEST(SweepStream, AMillionPointsArriveRowByRowInFlatMemory) {
  TempDir dir("sweep-stream");
  WriteBytes(dir.path() / "TANK.ZUB", WriteDataFile(testing::ExampleTankLines()));
  // 1000 walls times 1000 covers: on two threads half a minute or more, far longer than the
  // first 20,000 rows take.
  const std::vector<std::string> sweep = {
      kBinary.string(), "--sweep",           "TANK",      "--vary", "t-I=5:54.95:0.05",
      "--vary",         "h-F=1000:10990:10", "--threads", "2"};
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const ExecList argv(sweep), env(CleanEnvironment());
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    dup2(pipeEnds[1], 1);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execve(sweep[0].c_str(), argv.get(), env.get());
    _exit(127);
  }
  close(pipeEnds[1]);

  constexpr std::size_t kRows = 20001;  // the header and 20,000 points
  std::string head;
  std::size_t lines = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (lines < kRows && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{pipeEnds[0], POLLIN, 0};
    if (poll(&ready, 1, 1000) <= 0) continue;
    char buffer[65536];
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n && lines < kRows; ++i) {
      head += buffer[i];
      if (buffer[i] == '\n') ++lines;
    }
  }
  int status = 0;
  const bool running = waitpid(child, &status, WNOHANG) == 0;
  const long peakKb = PeakMemoryKb(child);
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  close(pipeEnds[0]);

  ASSERT_EQ(lines, kRows) << "the first rows did not arrive within a minute";
  EXPECT_TRUE(running) << "the rows came only when the sweep was done";
  EXPECT_GT(peakKb, 0);
  if (!kSanitized) {
    EXPECT_LT(peakKb, 64 * 1024) << "peak memory in kB";
  }

  std::vector<std::string> slice = sweep;
  slice.insert(slice.end(), {"--points", "0:20000"});
  const ProcessResult sliced = RunProcess(slice, CleanEnvironment(), dir.path());
  ASSERT_EQ(sliced.status, 0) << sliced.err;
  EXPECT_EQ(head, sliced.out);
}

}  // namespace
}  // namespace mulvorak::e2e
