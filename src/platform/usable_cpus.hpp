// The number of CPUs this process may use: those of its affinity mask, fewer where a cgroup
// CPU quota (cgroup v2 cpu.max, v1 cpu.cfs_quota_us / cpu.cfs_period_us) allows less time
// than that. The sweeps and the design search start this many threads unless told otherwise.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace mulvorak {

// The CPUs a quota of `quota` microseconds per `period` allows, rounded up (1.5 CPUs of time
// keep two threads busy part of the time); nothing for no quota ("max", or -1 in v1).
std::optional<int> CpusOfCgroupV2Max(std::string_view cpuMax);  // "150000 100000", "max 100000"
std::optional<int> CpusOfCgroupV1Quota(std::string_view quotaUs, std::string_view periodUs);

// The smallest quota on the way from the process's cgroups (the text of /proc/self/cgroup)
// up to the root of the hierarchies mounted below `mounts` (normally /sys/fs/cgroup); nothing
// when no quota is set.
std::optional<int> CgroupCpuLimit(const std::filesystem::path& mounts,
                                  std::string_view procSelfCgroup);

// The CPUs of the affinity mask, limited by the cgroup quota; at least 1.
int UsableCpus();

}  // namespace mulvorak
