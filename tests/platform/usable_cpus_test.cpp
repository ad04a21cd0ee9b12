// The CPUs a process may use: its affinity mask, and the cgroup CPU quota read from a made-up
// cgroup tree (v2 and v1, the quota on the process's own folder or on one above it).
#include "platform/usable_cpus.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/temp_dir.hpp"

namespace mulvorak {
namespace {

TEST(UsableCpus, QuotasAllowTheirCpusRoundedUp) {
  struct Case {
    const char* text;
    std::optional<int> cpus;
  };
  const Case v2[] = {
      {"max 100000\n", std::nullopt}, {"200000 100000\n", 2},     {"150000 100000", 2},
      {"50000 100000\n", 1},          {"100000 100000", 1},       {"", std::nullopt},
      {"garbage", std::nullopt},      {"0 100000", std::nullopt},
  };
  for (const Case& c : v2) EXPECT_EQ(CpusOfCgroupV2Max(c.text), c.cpus) << c.text;
  EXPECT_EQ(CpusOfCgroupV1Quota("-1\n", "100000\n"), std::nullopt);
  EXPECT_EQ(CpusOfCgroupV1Quota("400000\n", "100000\n"), 4);
  EXPECT_EQ(CpusOfCgroupV1Quota("250000", "100000"), 3);
  EXPECT_EQ(CpusOfCgroupV1Quota("x", "100000"), std::nullopt);
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(UsableCpus, TheSmallestQuotaOnTheWayUpHolds) {
  testing::TempDir dir("cgroup");
  const auto& root = dir.path();
  // v2: no quota on the process's folder, 3 CPUs on its parent, 6 on the root.
  WriteText(root / "v2/cpu.max", "600000 100000\n");
  WriteText(root / "v2/user.slice/cpu.max", "300000 100000\n");
  WriteText(root / "v2/user.slice/job/cpu.max", "max 100000\n");
  EXPECT_EQ(CgroupCpuLimit(root / "v2", "0::/user.slice/job\n"), 3);
  EXPECT_EQ(CgroupCpuLimit(root / "v2", "0::/\n"), 6);
  // A path that the mount does not show (a container's own namespace): the mount's root.
  EXPECT_EQ(CgroupCpuLimit(root / "v2", "0::/elsewhere/deep\n"), 6);

  // v1: the cpu controller mounted as "cpu,cpuacct"; the memory controller's quota-like
  // files do not count.
  WriteText(root / "v1/cpu,cpuacct/cpu.cfs_quota_us", "-1\n");
  WriteText(root / "v1/cpu,cpuacct/cpu.cfs_period_us", "100000\n");
  WriteText(root / "v1/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "150000\n");
  WriteText(root / "v1/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n");
  WriteText(root / "v1/memory/docker/abc/cpu.cfs_quota_us", "10000\n");
  WriteText(root / "v1/memory/docker/abc/cpu.cfs_period_us", "100000\n");
  const char* self = "12:memory:/docker/abc\n4:cpu,cpuacct:/docker/abc\n0::/\n";
  EXPECT_EQ(CgroupCpuLimit(root / "v1", self), 2);
  EXPECT_EQ(CgroupCpuLimit(root / "v1", "4:cpu,cpuacct:/\n"), std::nullopt);
  EXPECT_EQ(CgroupCpuLimit(root / "missing", self), std::nullopt);
}

// In a child whose affinity mask holds `count` of the CPUs this process may use: the number
// UsableCpus gives there (its exit status), or -1.
int UsableCpusUnderMask(int count) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  cpu_set_t mask;
  CPU_ZERO(&mask);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &mask);
      ++taken;
    }
  const pid_t child = fork();
  if (child == 0) {
    if (sched_setaffinity(0, sizeof mask, &mask) != 0) _exit(255);
    _exit(UsableCpus());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(UsableCpus, FollowTheAffinityMask) {
  const int all = UsableCpus();
  ASSERT_GE(all, 1);
  EXPECT_EQ(UsableCpusUnderMask(1), 1);
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) >= 2) {
    // Two CPUs in the mask: two threads, unless a quota allows fewer.
    EXPECT_EQ(UsableCpusUnderMask(2), std::min(2, all));
  }
}

}  // namespace
}  // namespace mulvorak
