/*
 * Runs programs for the end-to-end tests and gives them helpers for files, waiting and mounts.
 * RunProcess turns its arguments and environment into exec arrays with ExecList, spawns the child
 * with both outputs on pipes, lets Drain collect them and only then reaps the child.
 * CleanEnvironment supplies a base environment that a test can extend before passing it in.
 * WriteBytes, ReadBytes and FolderContents prepare a folder and compare it before and after a run.
 * File helpers throw on failure, while a child that cannot be started is reported in the result's
 * err text.
 */
#include "e2e/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace mulvorak::e2e {

std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(MULVORAK_TESTS_DIR) / "e2e" / "data" / name;
}

namespace {

// Reads both pipes until both are closed, so that neither side can block the other.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A hangup without data also sets revents; the read then returns 0 and the pipe is closed
      // below.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll ignores a negative descriptor and sets its revents to 0, so the closed pipe is not
        // read again while the other one is still open.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env,
                         const std::filesystem::path& dir) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));

  const ExecList envp(env), args(argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads standard input gets end of file at once instead of waiting on the test's
  // terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  // PATH of the child's environment, not of this process, decides where argv[0] is found.
  std::string program = argv.at(0);
  // With "/usr/bin:/bin" the first entry ends at 8 and the next starts at 9; the last ends at the
  // size, 13, so start becomes 14 and the loop stops. If nothing matches, the bare name goes to
  // posix_spawn, which does no PATH search itself.
  if (program.find('/') == std::string::npos) {
    const auto path = env.find("PATH");
    std::string search = path != env.end() ? path->second : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= search.size()) {
      const std::size_t end = std::min(search.find(':', start), search.size());
      const std::string candidate = search.substr(start, end - start) + "/" + argv[0];
      if (::access(candidate.c_str(), X_OK) == 0) {
        program = candidate;
        break;
      }
      start = end + 1;
    }
  }
  pid_t pid = 0;
  const int spawned =
      ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.get(), envp.get());
  // The parent must drop its write ends before Drain, or the pipes would never report end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  ProcessResult result;
  if (spawned != 0) {
    ::close(out[0]);
    ::close(err[0]);
    result.err = "cannot start " + program + ": " + std::strerror(spawned);
    return result;
  }
  // Draining comes before waitpid because a child blocked on a full pipe would never exit.
  Drain(out[0], err[0], result.out, result.err);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Death by a signal becomes 128 plus its number, as in a shell: SIGPIPE, 13, gives 141.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// Starts empty, so a MULVORAK_PRINTER or FONTCONFIG_FILE set in the caller's shell cannot change a
// test's result.
std::map<std::string, std::string> CleanEnvironment() {
  std::map<std::string, std::string> env;
  const char* path = std::getenv("PATH");
  env["PATH"] = path ? path : "/usr/local/bin:/usr/bin:/bin";
  const char* home = std::getenv("HOME");
  env["HOME"] = home ? home : "/root";
  env["LANG"] = "C.UTF-8";
  return env;
}

namespace {

std::vector<std::string> Assignments(const std::map<std::string, std::string>& env) {
  std::vector<std::string> texts;
  for (const auto& [name, value] : env) texts.push_back(name + "=" + value);
  return texts;
}

}  // namespace

// The pointers lead into the strings of texts_, which must therefore stay unchanged while they are
// in use. The closing null ends the array, as exec requires.
ExecList::ExecList(std::vector<std::string> texts) : texts_(std::move(texts)) {
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

ExecList::ExecList(const std::map<std::string, std::string>& env) : ExecList(Assignments(env)) {}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Buffered bytes may reach the disk only here, so a full disk shows up at the flush.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Looks one level deep: a change inside a subfolder does not alter the result.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // A link or a pipe is named, never read (a link may name /dev/zero, a pipe would block).
    if (entry.is_symlink())
      contents[name] = "<link " + std::filesystem::read_symlink(entry.path()).string() + ">";
    else if (entry.is_directory()) contents[name] = "<folder>";
    else if (!entry.is_regular_file()) contents[name] = "<special>";
    else contents[name] = ReadBytes(entry.path());
  }
  return contents;
}

// Checks the condition before the deadline, so even a zero timeout tests it once.
bool HoldsWithin(std::chrono::milliseconds timeout, const std::function<bool()>& holds) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}

TmpfsMount::TmpfsMount(const std::filesystem::path& at, const std::string& size) : path_(at) {
  std::filesystem::create_directories(path_);
  const std::string options = "size=" + size + ",mode=0755";
  if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    // A refused mount, for example without the privilege, is recorded rather than thrown.
    error_ = std::string("mount tmpfs: ") + std::strerror(errno);
  }
}

TmpfsMount::~TmpfsMount() {
  // A plain unmount fails while something still uses the mount; the lazy one detaches it anyway.
  if (mounted_ && ::umount2(path_.c_str(), 0) != 0) ::umount2(path_.c_str(), MNT_DETACH);
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

// Files already there stay readable while writes fail; the kernel refuses the change while a file
// is open for writing.
bool TmpfsMount::RemountReadOnly() {
  return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace mulvorak::e2e
