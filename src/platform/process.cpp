/*
 * Finds helper programs, runs them under a time limit and provides the temporary folder they can
 * work in. A run goes through three stages: the child's directory, streams, signals and
 * environment are prepared, the child is spawned and polled until it ends or is killed, and its
 * output file is read back. Errors come back as values: an empty optional, a reason text or an
 * empty folder path.
 */
#include "platform/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>
#include <utility>

extern char** environ;

namespace mulvorak {

namespace {

bool IsExecutableFile(const std::filesystem::path& p) {
  std::error_code ec;
  // A directory can pass the X_OK test too, so the regular-file test must stay. The error code
  // keeps a missing path from throwing.
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

constexpr std::size_t kKeptOutput = 64 * 1024;

}  // namespace

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return std::filesystem::path(name);
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // With "/a::/b" start takes 0, 3 and 4, giving "/a", an empty entry that is skipped, and "/b";
  // then end is 6, start becomes 7 and the loop ends.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      const std::filesystem::path candidate = std::filesystem::path(dir) / name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

ProcessRun RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                      const std::string& outputFile, std::chrono::milliseconds limit,
                      const std::vector<std::string>& environment) {
  ProcessRun run;
  if (argv.empty()) {
    run.reason = "kein Programm angegeben";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out these actions in the order they are added.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string out = (folder / outputFile).string();
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must follow the open of descriptor 1, or standard error would go to the output inherited from
  // this process.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Ignored signals and the signal mask survive an exec, so both are reset for the child. SIGKILL
  // and SIGSTOP are left out because their handling cannot be changed.
  sigset_t all, none;
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Group 0 makes the child's pid its group id, which the kill of -pid below relies on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const bool replaced =
        std::any_of(environment.begin(), environment.end(), [&](const std::string& x) {
          // The name is compared with its "=", so "PATH=/x" replaces "PATH=/bin" but leaves
          // "PATHS=1" alone.
          return entry.substr(0, entry.find('=') + 1) ==
                 std::string_view(x).substr(0, x.find('=') + 1);
        });
    if (!replaced) env.push_back(*e);
  }
  for (const std::string& x : environment) env.push_back(const_cast<char*>(x.c_str()));
  env.push_back(nullptr);
  pid_t pid = 0;
  const int spawned =
      ::posix_spawn(&pid, argv[0].c_str(), &actions, &attributes, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    run.reason = "Programm kann nicht gestartet werden: " + argv[0];
    return run;
  }
  run.started = true;

  // Polled rather than waited for, so that the time limit holds; 5 ms is short against a
  // solver's run and long against the cost of a waitpid.
  const auto begin = std::chrono::steady_clock::now();
  int status = 0;
  while (true) {
    // Asked before the limit is checked, so a program that has already ended counts as finished
    // even when the time is up.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() - begin > limit) {
      ::kill(-pid, SIGKILL);
      // The killed child still has to be reaped, or it would stay a zombie; a signal that
      // interrupts the wait just repeats it.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // After a timeout or a death by signal exitStatus keeps its initial -1.
  if (!run.timedOut && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);

  std::ifstream in(out, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() > kKeptOutput) text.resize(kKeptOutput);
  run.output = std::move(text);
  return run;
}

PrivateFolder::PrivateFolder(const std::string& tag) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (base / ("mulvorak-" + tag + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside pattern itself, so path_ is taken from it only afterwards. On
  // failure path_ stays empty and the destructor removes nothing.
  if (::mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace mulvorak
