// Ending the real program from outside: SIGTERM, SIGHUP, SIGQUIT and Ctrl+C while a mask is
// being edited and while a result screen waits for a key. The program ends at once with 128 +
// the signal and restores the terminal; what was typed since the file was read (a value not
// yet accepted included) is in TANK.SAV, TANK.ZUB and TANK.BAK stay byte-identical, and the
// next start on the file points to the copy. With nothing typed nothing is written at all. A
// print in progress (a command that ignores SIGTERM, a printer pipe that stops reading) ends
// with the program, in the dialogue and in the batch mode, and takes the command's children
// along.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

constexpr int kLineRI = 13, kLineHF = 31;
constexpr const char* kSavedNotice =
    " Eingaben gesichert in TANK.SAV";  // the pane drops the last blank

enum class Place {
  TypedInW1,       // r-I 1300 typed, the mask not accepted
  TypedInW2,       // r-I 1300 accepted in W-1, h-F 1500 typed in W-2 and not accepted
  ResultScreenW5,  // every mask accepted as loaded: nothing typed
};

struct SignalCase {
  const char* what;
  int signal;  // sent with kill(); 0: Ctrl+C typed in the terminal
  Place place;
  int status;  // expected exit status
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.what; }

void Send(TmuxSession& s, int signal) {
  if (signal == 0) {
    s.Keys({"C-c"});
  } else {
    ASSERT_EQ(::kill(s.ProgramPid(), signal), 0);
  }
}

// Walks to the place; returns the lines the emergency copy must hold (none: no copy).
std::map<int, std::string> GoTo(TmuxSession& s, Place place) {
  if (place == Place::ResultScreenW5) {
    EXPECT_TRUE(AcceptLoadedTankUntil(s, "Menü W-5"));
    return {};
  }
  EXPECT_TRUE(EnterMaskW1(s));
  s.Keys({"Enter", "Enter", "End"});
  s.Type("1300");
  EXPECT_TRUE(s.WaitForRow(13, "1300"));
  if (place == Place::TypedInW1) return {{kLineRI, "1300    "}};
  s.Keys({"NPage"});
  EXPECT_TRUE(WaitForScreen(s, "Menü W-1", "F2Geo-Werk"));
  s.Keys({"Enter"});
  EXPECT_TRUE(WaitForScreen(s, "Menü W-2"));
  s.Keys({"End"});
  s.Type("1500");
  EXPECT_TRUE(s.WaitForRow(11, "1500"));
  return {{kLineRI, "1300    "}, {kLineHF, "1500    "}};
}

class EndedFromOutside : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndedFromOutside, RestoresTheTerminalAndKeepsWhatWasTyped) {
  const SignalCase& c = GetParam();
  TempDir work("signal");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  WriteBytes(work.path() / "TANK.BAK", "\"an earlier save\"\r\n");  // the copy leaves it alone
  auto expected = FolderContents(work.path());

  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  const std::map<int, std::string> typed = GoTo(s, c.place);
  ASSERT_FALSE(HasFailure());
  if (!typed.empty()) expected["TANK.SAV"] = ExampleTankWith(typed);

  Send(s, c.signal);
  ASSERT_TRUE(EndsRestored(s, c.status));
  EXPECT_EQ(FolderContents(work.path()), expected);
  const bool told = s.WaitForText(kSavedNotice, std::chrono::milliseconds(0));
  EXPECT_EQ(told, !typed.empty()) << s.Dump();
  if (typed.empty()) return;

  // The next start on the file points to the copy.
  TmuxSession next({work.path(), {}});
  ASSERT_TRUE(FillStartMask(next, "tank", true));
  EXPECT_TRUE(next.WaitForRow(21, " Gesicherte Eingaben in TANK.SAV vorhanden"));
  next.Keys({"Enter"});
  EXPECT_TRUE(next.WaitForRow(1, "F7Speich"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EndedFromOutside,
    ::testing::Values(SignalCase{"SigtermInW1", SIGTERM, Place::TypedInW1, 128 + SIGTERM},
                      SignalCase{"SighupInW1", SIGHUP, Place::TypedInW1, 128 + SIGHUP},
                      SignalCase{"CtrlCInW1", 0, Place::TypedInW1, 128 + SIGINT},
                      SignalCase{"CtrlCInW2", 0, Place::TypedInW2, 128 + SIGINT},
                      SignalCase{"SigquitInW2", SIGQUIT, Place::TypedInW2, 128 + SIGQUIT},
                      SignalCase{"SigtermOnResult", SIGTERM, Place::ResultScreenW5, 128 + SIGTERM},
                      SignalCase{"SighupOnResult", SIGHUP, Place::ResultScreenW5, 128 + SIGHUP},
                      SignalCase{"CtrlCOnResult", 0, Place::ResultScreenW5, 128 + SIGINT}),
    [](const auto& info) { return std::string(info.param.what); });

// Whether a process has ended (gone, or only a zombie nobody has reaped yet).
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const auto close = line.rfind(')');
  return close == std::string::npos || line.substr(close + 2, 1) == "Z";
}

// The process ids a print command wrote into `file` (its shell's and its child's).
std::vector<pid_t> PidsIn(const std::filesystem::path& file) {
  std::vector<pid_t> pids;
  std::istringstream in(ReadBytes(file));
  for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
  return pids;
}

::testing::AssertionResult AllEnded(const std::vector<pid_t>& pids) {
  std::vector<pid_t> running;
  const bool ended = HoldsWithin(std::chrono::seconds(5), [&] {
    running.clear();
    for (pid_t pid : pids)
      if (!Ended(pid)) running.push_back(pid);
    return running.empty();
  });
  if (ended) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "still running:";
  for (pid_t pid : running) failure << " " << pid;
  return failure;
}

// A print command that ignores the end signals and starts a child that ignores them too:
// it writes both process ids into `pids` and touches `started` once it has the report.
std::string StubbornCommand(const std::filesystem::path& control) {
  const std::string pids = (control / "pids").string(), started = (control / "started").string();
  return "|trap '' TERM HUP INT QUIT; cat >/dev/null; echo $$ > '" + pids +
         "'; sleep 60 & echo $! >> '" + pids + "'; touch '" + started + "'; wait";
}

// A printer command that never ends must not make the program deaf to the ways of ending
// it: the user (or the system shutting down) has no other way out, since the dialogue reads
// no key while it prints. The command and what it started end with the program, even when
// they ignore SIGTERM.
// The printer DRUCKER in a folder as a pipe whose reader, this test, takes one pipe's worth
// (the smallest) and no more.
struct StalledPipe {
  int reader = -1;
  int capacity = 0;
  ~StalledPipe() {
    if (reader >= 0) ::close(reader);
  }
  bool Full() const {
    int queued = 0;
    return ::ioctl(reader, FIONREAD, &queued) == 0 && queued == capacity;
  }
};

void MakeStalledPipe(const std::filesystem::path& dir, StalledPipe& pipe) {
  const auto fifo = dir / "DRUCKER";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  pipe.reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(pipe.reader, 0);
  pipe.capacity = ::fcntl(pipe.reader, F_SETPIPE_SZ, 4096);
  ASSERT_GT(pipe.capacity, 0);
}

// A burst of end signals (TERM, INT and HUP in a row, or Ctrl+C followed by TERM), a few
// milliseconds apart so that the later ones land while the program is already on its way
// out: every run ends by one of them, with the terminal restored and the copy written.
TEST(EndSignalBurst, NeverSkipsTheCopyOrLeavesTheTerminalBehind) {
  constexpr int kRuns = 30;
  const std::string expected = ExampleTankWith({{kLineRI, "1300    "}});
  int misses = 0;
  for (int run = 0; run < kRuns && !HasFatalFailure(); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TempDir work("burst");
    WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
    TmuxSession s({work.path(), {}});
    ASSERT_TRUE(OpenExistingFile(s, "tank"));
    ASSERT_TRUE(EnterMaskW1(s));
    s.Keys({"Enter", "Enter", "End"});
    s.Type("1300");
    ASSERT_TRUE(s.WaitForRow(13, "1300"));
    const pid_t pid = s.ProgramPid();
    const auto gap = std::chrono::microseconds(500 * (run % 10));
    if (run % 3 == 2) {
      s.Keys({"C-c"});
      std::this_thread::sleep_for(gap);
      ::kill(pid, SIGTERM);
    } else {
      for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::kill(pid, signal);
        std::this_thread::sleep_for(gap);
      }
    }
    int status = 0;
    ASSERT_TRUE(s.WaitForExit(status));
    EXPECT_TRUE(status == 128 + SIGTERM || status == 128 + SIGINT || status == 128 + SIGHUP)
        << status;
    const bool restored = TerminalRestored(s);
    const bool copied = std::filesystem::exists(work.path() / "TANK.SAV") &&
                        ReadBytes(work.path() / "TANK.SAV") == expected;
    EXPECT_TRUE(restored) << TerminalRestored(s).message();
    EXPECT_TRUE(copied) << "no emergency copy";
    misses += !(restored && copied);
  }
  EXPECT_EQ(misses, 0) << "of " << kRuns << " runs";
}

class PrintCommandHangs : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PrintCommandHangs, TheProgramAndTheCommandsProcessGroupEnd) {
  const SignalCase& c = GetParam();
  TempDir work("hang"), control("hangctl");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  const auto before = FolderContents(work.path());
  TmuxSession s({work.path(), {{"MULVORAK_PRINTER", StubbornCommand(control.path())}}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(AcceptLoadedTankToW10(s));
  s.Keys({"F8"});
  ASSERT_TRUE(
      s.WaitUntil([&](const Rows&) { return std::filesystem::exists(control.path() / "started"); },
                  "the print command to take the report"));
  const std::vector<pid_t> pids = PidsIn(control.path() / "pids");
  ASSERT_EQ(pids.size(), 2u);
  Send(s, c.signal);
  ASSERT_TRUE(EndsRestored(s, c.status, std::chrono::seconds(5)))
      << c.what << " was not answered while the print command ran";
  EXPECT_TRUE(AllEnded(pids)) << "the print command or its child";
  EXPECT_EQ(FolderContents(work.path()), before);
}

// A printer that is a pipe whose reader has stopped reading: the program waits for it, but
// not past an end signal.
TEST_P(PrintCommandHangs, APrinterPipeThatStopsReadingDoesNotHoldTheProgram) {
  const SignalCase& c = GetParam();
  TempDir work("stall");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  StalledPipe pipe;
  ASSERT_NO_FATAL_FAILURE(MakeStalledPipe(work.path(), pipe));
  const auto before = FolderContents(work.path());
  TmuxSession s({work.path(), {{"MULVORAK_PRINTER", "DRUCKER"}}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(AcceptLoadedTankToW10(s));
  s.Keys({"F8"});
  ASSERT_TRUE(s.WaitUntil([&](const Rows&) { return pipe.Full(); }, "the pipe to be full"));
  Send(s, c.signal);
  ASSERT_TRUE(EndsRestored(s, c.status, std::chrono::seconds(5)))
      << c.what << " was not answered while the printer pipe was full";
  EXPECT_EQ(FolderContents(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrintCommandHangs,
    ::testing::Values(SignalCase{"Sigterm", SIGTERM, Place::ResultScreenW5, 128 + SIGTERM},
                      SignalCase{"Sighup", SIGHUP, Place::ResultScreenW5, 128 + SIGHUP},
                      SignalCase{"CtrlC", 0, Place::ResultScreenW5, 128 + SIGINT}),
    [](const auto& info) { return std::string(info.param.what); });

// `mulvorak --print TANK` in `dir`, in the background, with the printer `sink`.
pid_t StartBatchPrint(const std::filesystem::path& dir, const std::string& sink) {
  auto env = CleanEnvironment();
  env["MULVORAK_PRINTER"] = sink;
  const ExecList envp(env), argv({kBinary.string(), "--print", "TANK"});
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::execve(argv.get()[0], argv.get(), envp.get());
    ::_exit(127);
  }
  return pid;
}

// Sends `signal` and expects the run to end by it within 5 s (else it is killed).
::testing::AssertionResult EndsBy(pid_t pid, int signal) {
  if (::kill(pid, signal) != 0) return ::testing::AssertionFailure() << "kill failed";
  int status = 0;
  if (!HoldsWithin(std::chrono::seconds(5),
                   [&] { return ::waitpid(pid, &status, WNOHANG) != 0; })) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return ::testing::AssertionFailure() << "the batch print did not end within 5 s";
  }
  if (!WIFSIGNALED(status) || WTERMSIG(status) != signal)
    return ::testing::AssertionFailure() << "status " << status;
  return ::testing::AssertionSuccess();
}

// The batch print ends by an end signal as promptly, and takes the print command's process
// group with it, or gives up a printer pipe that stopped reading; the signal still ends the
// run (no status of its own).
TEST(BatchPrintEndedFromOutside, EndsTheCommandsProcessGroupAndThenItself) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir work("batchhang"), control("batchctl");
    WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
    const auto before = FolderContents(work.path());
    const pid_t pid = StartBatchPrint(work.path(), StubbornCommand(control.path()));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(HoldsWithin(kWaitTimeout, [&] {
      return std::filesystem::exists(control.path() / "started");
    })) << "the print command never started";
    const std::vector<pid_t> pids = PidsIn(control.path() / "pids");
    EXPECT_EQ(pids.size(), 2u) << "the print command never had the report";
    EXPECT_TRUE(EndsBy(pid, signal));
    EXPECT_TRUE(AllEnded(pids)) << "the print command or its child";
    EXPECT_EQ(FolderContents(work.path()), before);
  }
}

TEST(BatchPrintEndedFromOutside, GivesUpAPrinterPipeThatStoppedReading) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir work("batchstall");
    WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
    StalledPipe pipe;
    ASSERT_NO_FATAL_FAILURE(MakeStalledPipe(work.path(), pipe));
    const auto before = FolderContents(work.path());
    const pid_t pid = StartBatchPrint(work.path(), "DRUCKER");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(HoldsWithin(kWaitTimeout, [&] { return pipe.Full(); })) << "the pipe never filled";
    EXPECT_TRUE(EndsBy(pid, signal));
    EXPECT_EQ(FolderContents(work.path()), before);
  }
}

}  // namespace
}  // namespace mulvorak::e2e
