/*
 * Runs the program in a forked child whose standard streams are the slave side of a
 * pseudo-terminal, while the test keeps the master side. Output is collected only inside
 * WaitForOutput, which calls ReadSome to append to the record that Output() returns. Type and
 * Resize act on the master at once and read nothing, so their effect shows up in a later
 * WaitForOutput.
 */
#include "e2e/recorded_pty.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "e2e/process.hpp"

namespace mulvorak::e2e {

RecordedPty::RecordedPty(const Options& options) {
  // O_CLOEXEC closes the master at execve, so the program holds no copy of it.
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
    throw std::runtime_error("pseudo-terminal: " + std::string(std::strerror(errno)));
  const std::string slave = ::ptsname(master_);
  const winsize size{static_cast<unsigned short>(options.rows),
                     static_cast<unsigned short>(options.cols), 0, 0};
  ::ioctl(master_, TIOCSWINSZ, &size);

  // Everything the child needs is made before fork: after it only system calls.
  auto env = CleanEnvironment();
  env["TERM"] = options.term;
  std::vector<std::string> args{kBinary.string()};
  args.insert(args.end(), options.args.begin(), options.args.end());
  const ExecList envp(env), argv(args);
  const std::string dir = options.workDir.string();

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork: " + std::string(std::strerror(errno)));
  if (pid_ == 0) {
    ::setsid();  // the slave becomes the controlling terminal: SIGWINCH reaches the program
    // Opened after setsid and without O_NOCTTY: a session leader with no terminal acquires this
    // one.
    const int fd = ::open(slave.c_str(), O_RDWR);
    if (fd < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(fd, 0);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    // A descriptor that is already 0, 1 or 2 must stay open as a standard stream.
    if (fd > 2) ::close(fd);
    ::execve(argv.get()[0], argv.get(), envp.get());
    ::_exit(127);
  }
}

RecordedPty::~RecordedPty() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Reaps the killed child, so no zombie remains; an interrupted wait is repeated.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) ::close(master_);
}

bool RecordedPty::ReadSome(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  const int ready = ::poll(&fd, 1, timeoutMs);
  // A timeout counts as true: nothing has come yet, but more may.
  if (ready <= 0) return ready == 0 || errno == EINTR;
  char buffer[4096];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
  return n > 0 || (n < 0 && errno == EINTR);  // EIO: the program has closed the terminal
}

::testing::AssertionResult RecordedPty::WaitForOutput(std::string_view text, std::size_t from,
                                                      std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (output_.find(text, from) == std::string::npos) {
    // Slices of 20 ms let the deadline be checked while the program is silent. A false ReadSome
    // has appended nothing, so giving up without another search misses no text.
    if (std::chrono::steady_clock::now() >= end || !ReadSome(20))
      return ::testing::AssertionFailure()
             << "no \"" << ::testing::PrintToString(std::string(text)) << "\" in the output "
             << ::testing::PrintToString(output_.substr(std::min(from, output_.size())));
  }
  return ::testing::AssertionSuccess();
}

void RecordedPty::Type(std::string_view bytes) {
  if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    ADD_FAILURE() << "cannot type into the pseudo-terminal";
}

void RecordedPty::Resize(int cols, int rows) {
  const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
  ::ioctl(master_, TIOCSWINSZ, &size);
}

}  // namespace mulvorak::e2e
