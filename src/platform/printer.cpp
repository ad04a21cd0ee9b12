#include "platform/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iterator>

#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "platform/ncurses_terminal.hpp"

extern char** environ;

namespace mulvorak {
namespace {

constexpr std::size_t kMaxErrorText = 4096;  // what is kept of the command's error output
constexpr int kWaitPollMs = 100;  // how often a print in progress looks at the signal flag
// How long a print command's process group has after SIGTERM before it is killed.
constexpr auto kCommandGrace = std::chrono::milliseconds(1500);
constexpr char kNoReceiver[] = "kein Empf\x84nger";
constexpr char kAborted[] = "Druck abgebrochen";

volatile sig_atomic_t gPrintSignal = 0;
extern "C" void OnEndSignalWhilePrinting(int sig) { gPrintSignal = sig; }

// Where no handler watches the end signals (the batch mode), they are caught while a print
// is in progress, so that the print can be stopped (and a print command's process group
// ended) first; the signal then ends the program as it would have at once.
class EndSignalsWhilePrinting {
 public:
  EndSignalsWhilePrinting() {
    gPrintSignal = 0;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
      struct sigaction current {};
      ::sigaction(kEndSignals[i], nullptr, &current);
      if (current.sa_handler != SIG_DFL) continue;  // watched already (the dialogue) or ignored
      struct sigaction catchIt {};
      catchIt.sa_handler = OnEndSignalWhilePrinting;
      sigemptyset(&catchIt.sa_mask);
      ::sigaction(kEndSignals[i], &catchIt, &old_[i]);
      caught_[i] = true;
    }
  }
  EndSignalsWhilePrinting(const EndSignalsWhilePrinting&) = delete;
  EndSignalsWhilePrinting& operator=(const EndSignalsWhilePrinting&) = delete;
  ~EndSignalsWhilePrinting() {
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
      if (caught_[i]) ::sigaction(kEndSignals[i], &old_[i], nullptr);
    if (gPrintSignal != 0) ::raise(gPrintSignal);
  }

 private:
  struct sigaction old_[std::size(kEndSignals)]{};
  bool caught_[std::size(kEndSignals)] = {};
};

// One print's way to tell that it is to end: an end signal, or the caller's watch.
class PrintEnd {
 public:
  explicit PrintEnd(const PrintWatch& watch)
      : watch_(watch), start_(std::chrono::steady_clock::now()) {}
  // Once true, true for the rest of the print.
  bool Requested() const {
    if (requested_ || gPrintSignal != 0 || TerminationRequested()) return requested_ = true;
    requested_ = watch_ && watch_(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start_));
    return requested_;
  }

 private:
  mutable bool requested_ = false;
  const PrintWatch& watch_;
  std::chrono::steady_clock::time_point start_;
};

PrintResult Aborted() { return {false, kAborted, true}; }

// Waits until `fd` takes more bytes, or for the end of the print (false) or a failure (false,
// with errno set).
bool WaitUntilWritable(int fd, const PrintEnd& end, bool& ended) {
  while (true) {
    if (end.Requested()) {
      ended = true;
      return false;
    }
    pollfd writable{fd, POLLOUT, 0};
    const int ready = ::poll(&writable, 1, kWaitPollMs);
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0) return true;
  }
}

std::string CannotPrint(int error) {
  return "Druckausgabe nicht m\x94glich (" + FileErrorReason(FileErrorFromErrno(error, true)) + ")";
}

// SIGPIPE ignored for the lifetime of the object: a command that stops reading makes write
// fail with EPIPE instead of ending this program.
class IgnoreSigpipe {
 public:
  IgnoreSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old_);
  }
  IgnoreSigpipe(const IgnoreSigpipe&) = delete;
  IgnoreSigpipe& operator=(const IgnoreSigpipe&) = delete;
  ~IgnoreSigpipe() { ::sigaction(SIGPIPE, &old_, nullptr); }

 private:
  struct sigaction old_ {};
};

// A file or device, appended to. Opened without waiting (a pipe without a reader, a device
// waiting for a line), and written through a wait that also watches the end signals, so that
// a receiver that stops taking bytes never holds the program.
PrintResult AppendToFile(std::string_view bytes, const std::filesystem::path& path,
                         const PrintEnd& end) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return {false, errno == ENXIO ? kNoReceiver : CannotPrint(errno)};
  IgnoreSigpipe ignore;
  EndSignalsWhilePrinting watch;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n >= 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    bool ended = false;
    if (errno == EINTR || (errno == EAGAIN && WaitUntilWritable(fd, end, ended))) continue;
    const int error = errno;
    ::close(fd);
    if (ended) return Aborted();
    return {false, error == EPIPE ? kNoReceiver : CannotPrint(error)};  // the reader has gone
  }
  if (::close(fd) != 0 && errno != EINTR) return {false, CannotPrint(errno)};
  return {true, {}};
}

// Ends a print command's whole process group (the command and whatever it started): SIGTERM
// at once, SIGKILL for what is left after the grace. `status` gets the command's status.
void EndCommandGroup(pid_t pid, int& status) {
  ::kill(-pid, SIGTERM);
  ::kill(-pid, SIGCONT);  // a member stopped by job control must be able to act on it
  const auto deadline = std::chrono::steady_clock::now() + kCommandGrace;
  bool reaped = false;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!reaped && ::waitpid(pid, &status, WNOHANG) == pid) reaped = true;
    // Once the command is reaped, its group lives on only in what it started.
    if (reaped && ::kill(-pid, 0) != 0) return;
    ::poll(nullptr, 0, 20);
  }
  ::kill(-pid, SIGKILL);
  if (!reaped) ::waitpid(pid, &status, 0);
}

void ReadAvailable(int fd, std::string& text, bool& open) {
  char buffer[1024];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (text.size() < kMaxErrorText)
        text.append(buffer, std::min(static_cast<std::size_t>(n), kMaxErrorText - text.size()));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) open = false;  // end of the command's error output
    return;                    // EAGAIN: nothing more for now
  }
}

// ": " and the first non-empty line the command wrote on standard error, if any.
std::string FirstErrorLine(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) {
      if (line.size() > 200) line.resize(200);
      return ": " + Utf8ToCp437(line);
    }
    start = end + 1;
  }
  return {};
}

PrintResult RunCommand(std::string_view bytes, const std::string& command, const PrintEnd& end) {
  if (command.find_first_not_of(" \t") == std::string::npos)
    return {false, "Kein Druckbefehl angegeben"};
  EndSignalsWhilePrinting watch;

  int input[2], errors[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return {false, "Druckbefehl kann nicht gestartet werden"};
  if (::pipe2(errors, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    return {false, "Druckbefehl kann nicht gestartet werden"};
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  for (int sig : kEndSignals) sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Its own process group, so that an end signal can stop everything it starts.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes,
                                    const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(input[0]);
  ::close(errors[1]);
  if (spawned != 0) {
    ::close(input[1]);
    ::close(errors[0]);
    return {false, "Druckbefehl kann nicht gestartet werden"};
  }

  ::fcntl(input[1], F_SETFL, O_NONBLOCK);
  ::fcntl(errors[0], F_SETFL, O_NONBLOCK);
  std::string errorText;
  bool errorsOpen = true;
  bool allTaken = true;
  {
    IgnoreSigpipe ignore;
    std::size_t written = 0;
    // Feed the input and collect the error output side by side, so that a command that
    // writes much on standard error before it reads cannot block both sides.
    while (written < bytes.size()) {
      pollfd fds[2] = {{input[1], POLLOUT, 0}, {errors[0], POLLIN, 0}};
      if (end.Requested()) break;
      if (::poll(fds, errorsOpen ? 2 : 1, kWaitPollMs) < 0) {
        if (errno == EINTR) continue;
        allTaken = false;
        break;
      }
      if (errorsOpen && fds[1].revents != 0) ReadAvailable(errors[0], errorText, errorsOpen);
      if (fds[0].revents == 0) continue;
      const ssize_t n = ::write(input[1], bytes.data() + written, bytes.size() - written);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        allTaken = false;  // EPIPE: the command stopped reading
        break;
      }
      written += static_cast<std::size_t>(n);
    }
    ::close(input[1]);
  }

  // Wait for the command; its error output is read until it has ended (not until the pipe
  // closes, which a background process of the command could keep open for ever). A request
  // to end the program (SIGTERM, SIGHUP, SIGQUIT, Ctrl+C) ends the command's process group,
  // so that the program can end at once instead of after the printer.
  int status = 0;
  bool aborted = false;
  while (true) {
    if (end.Requested()) {
      EndCommandGroup(pid, status);
      aborted = true;
      break;
    }
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (errorsOpen) {
      pollfd fd{errors[0], POLLIN, 0};
      if (::poll(&fd, 1, kWaitPollMs) > 0) ReadAvailable(errors[0], errorText, errorsOpen);
    } else {
      ::poll(nullptr, 0, kWaitPollMs);
    }
  }
  if (errorsOpen) ReadAvailable(errors[0], errorText, errorsOpen);
  ::close(errors[0]);

  if (aborted) return Aborted();
  if (status == -1) return {false, "Druckbefehl fehlgeschlagen" + FirstErrorLine(errorText)};
  if (WIFSIGNALED(status))
    return {false, "Druckbefehl abgebrochen (Signal " + std::to_string(WTERMSIG(status)) + ")" +
                       FirstErrorLine(errorText)};
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return {false, "Druckbefehl fehlgeschlagen (Status " + std::to_string(WEXITSTATUS(status)) +
                       ")" + FirstErrorLine(errorText)};
  if (!allTaken) return {false, "Druckbefehl hat nicht alle Daten angenommen"};
  return {true, {}};
}

}  // namespace

PrintResult SendToPrinter(std::string_view bytes, const std::string& sink,
                          const std::filesystem::path& directory, const PrintWatch& watch) {
  const PrintEnd end(watch);
  if (sink.empty()) return AppendToFile(bytes, directory / "LPT1.PRN", end);
  if (sink.front() == '|') return RunCommand(bytes, sink.substr(1), end);
  return AppendToFile(bytes, directory / sink, end);
}

std::string PrinterSinkFromEnvironment() {
  const char* sink = std::getenv("MULVORAK_PRINTER");
  return sink ? sink : "";
}

std::string PrintFormatFromEnvironment() {
  const char* format = std::getenv("MULVORAK_PRINT_FORMAT");
  return format ? format : "";
}

}  // namespace mulvorak
