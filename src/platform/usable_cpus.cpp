/*
 * Works out a thread count from the affinity mask and the CPU quotas of the process's cgroups.
 * UsableCpus passes the text of /proc/self/cgroup to CgroupCpuLimit, which walks the matching
 * hierarchies from the process's folder up to the mount point and keeps the smallest quota. A file
 * that cannot be read or parsed counts as "no limit", so a failure leaves the remaining limits in
 * force.
 */
#include "platform/usable_cpus.hpp"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace mulvorak {
namespace {

// The kernel's files end in a newline, which is trimmed first; what is left must be a number to
// its last character. "max" therefore gives nothing, while "-1" parses and is turned down later by
// CpusOf.
std::optional<long long> Integer(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  long long n = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
    return std::nullopt;
  return n;
}

// Adding period - 1 before the division rounds up: 150000 per 100000 gives 249999 / 100000 = 2.
// The check in front also keeps the divisor from being zero.
std::optional<int> CpusOf(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return std::nullopt;
  const long long cpus = (quota + period - 1) / period;
  // The cap of 1 << 20 keeps the narrowing to int in range.
  return static_cast<int>(std::min<long long>(cpus, 1 << 20));
}

// The whole (small) file, or nothing when it cannot be read.
std::optional<std::string> Contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An absent value means unlimited, so the other one wins.
std::optional<int> Smaller(std::optional<int> a, std::optional<int> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// The quota of the folder of a cgroup and of each folder above it up to the mount point.
template <typename ReadQuota>
std::optional<int> OnTheWayUp(const std::filesystem::path& mount, std::string_view cgroup,
                              ReadQuota read) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(mount, ignored)) return std::nullopt;
  std::optional<int> limit;
  // The leading slash has to go: joining the mount with an absolute path would replace the mount
  // altogether.
  std::filesystem::path relative = std::filesystem::path(cgroup).relative_path();
  for (;;) {
    limit = Smaller(limit, read(mount / relative));
    // Tested after the read, so that the mount point itself is read too: "/a/b" visits a/b, then
    // a, then the mount.
    if (relative.empty()) break;
    relative = relative.parent_path();
  }
  return limit;
}

}  // namespace

std::optional<int> CpusOfCgroupV2Max(std::string_view cpuMax) {
  const auto blank = cpuMax.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const auto quota = Integer(cpuMax.substr(0, blank)), period = Integer(cpuMax.substr(blank + 1));
  if (!quota || !period) return std::nullopt;  // "max": no quota
  return CpusOf(*quota, *period);
}

std::optional<int> CpusOfCgroupV1Quota(std::string_view quotaUs, std::string_view periodUs) {
  const auto quota = Integer(quotaUs), period = Integer(periodUs);
  if (!quota || !period) return std::nullopt;
  return CpusOf(*quota, *period);
}

std::optional<int> CgroupCpuLimit(const std::filesystem::path& mounts,
                                  std::string_view procSelfCgroup) {
  std::optional<int> limit;
  std::string_view rest = procSelfCgroup;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // "ID:CONTROLLERS:PATH"; the path may itself hold colons.
    const auto first = line.find(':');
    const auto second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view path = line.substr(second + 1);
    if (controllers.empty()) {  // the unified (v2) hierarchy
      const auto v2 = [](const std::filesystem::path& dir) -> std::optional<int> {
        const auto text = Contents(dir / "cpu.max");
        return text ? CpusOfCgroupV2Max(*text) : std::nullopt;
      };
      limit = Smaller(limit, OnTheWayUp(mounts, path, v2));
      // In a mixed v1/v2 layout the v2 tree is mounted below "unified"; whichever folder does not
      // exist adds no limit.
      limit = Smaller(limit, OnTheWayUp(mounts / "unified", path, v2));
      continue;
    }
    bool cpu = false;
    for (std::string_view c = controllers; !c.empty();) {
      const auto comma = c.find(',');
      // Whole list entries are compared, so "cpuset" or "cpuacct" does not pass for "cpu".
      if (c.substr(0, comma) == "cpu") cpu = true;
      c = comma == std::string_view::npos ? std::string_view{} : c.substr(comma + 1);
    }
    if (!cpu) continue;
    const auto v1 = [](const std::filesystem::path& dir) -> std::optional<int> {
      const auto quota = Contents(dir / "cpu.cfs_quota_us"),
                 period = Contents(dir / "cpu.cfs_period_us");
      return quota && period ? CpusOfCgroupV1Quota(*quota, *period) : std::nullopt;
    };
    // Mounted under the controllers' names ("cpu,cpuacct"), often with a link "cpu".
    limit = Smaller(limit, OnTheWayUp(mounts / std::string(controllers), path, v1));
    if (controllers != "cpu") limit = Smaller(limit, OnTheWayUp(mounts / "cpu", path, v1));
  }
  return limit;
}

int UsableCpus() {
  int cpus = 0;
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call can fail where the machine has more CPUs than a cpu_set_t holds; the count then comes
  // from hardware_concurrency, which may itself be 0. The last line turns that into 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
  if (cpus <= 0) cpus = static_cast<int>(std::thread::hardware_concurrency());
  if (const auto self = Contents("/proc/self/cgroup"))
    if (const auto limit = CgroupCpuLimit("/sys/fs/cgroup", *self)) cpus = std::min(cpus, *limit);
  return std::max(1, cpus);
}

}  // namespace mulvorak
