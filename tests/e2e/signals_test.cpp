// Ending the real program from outside: SIGTERM, SIGHUP and Ctrl+C while a mask is being
// edited and while a result screen waits for a key. The program ends at once with 128 + the
// signal, the terminal is restored, and nothing is written: the earlier file stays
// byte-identical and no temporary file is left.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

enum class Place { EditingW1, ResultScreenW5 };

struct SignalCase {
  const char* what;
  int signal;  // sent with kill(); 0: Ctrl+C typed in the terminal
  Place place;
  int status;  // expected exit status
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.what; }

class EndedFromOutside : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndedFromOutside, RestoresTheTerminalAndWritesNothing) {
  const SignalCase& c = GetParam();
  TempDir work("signal");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  const auto before = FolderContents(work.path());

  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  if (c.place == Place::EditingW1) {
    ASSERT_TRUE(EnterMaskW1(s));
    s.Keys({"Enter", "Enter", "End"});
    s.Type("1300");  // typed into r-I, not accepted
    ASSERT_TRUE(s.WaitForRow(13, "1300"));
  } else {
    ASSERT_TRUE(AcceptLoadedTankUntil(s, "Menü W-5"));
  }

  if (c.signal == 0) {
    s.Keys({"C-c"});
  } else {
    ASSERT_EQ(::kill(s.ProgramPid(), c.signal), 0);
  }
  int status = -1;
  ASSERT_TRUE(s.WaitForExit(status));
  EXPECT_EQ(status, c.status);
  EXPECT_TRUE(TerminalRestored(s));
  EXPECT_EQ(FolderContents(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EndedFromOutside,
    ::testing::Values(SignalCase{"SigtermInMask", SIGTERM, Place::EditingW1, 128 + SIGTERM},
                      SignalCase{"SighupInMask", SIGHUP, Place::EditingW1, 128 + SIGHUP},
                      SignalCase{"CtrlCInMask", 0, Place::EditingW1, 128 + SIGINT},
                      SignalCase{"SigtermOnResult", SIGTERM, Place::ResultScreenW5, 128 + SIGTERM},
                      SignalCase{"SighupOnResult", SIGHUP, Place::ResultScreenW5, 128 + SIGHUP},
                      SignalCase{"CtrlCOnResult", 0, Place::ResultScreenW5, 128 + SIGINT}),
    [](const auto& info) { return std::string(info.param.what); });

// A printer command that never ends must not make the program deaf to the ways of ending
// it: the user (or the system shutting down) has no other way out, since the dialogue reads
// no key while it prints.
class PrintCommandHangs : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PrintCommandHangs, TheProgramStillEnds) {
  const SignalCase& c = GetParam();
  TempDir work("hang");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  const auto started = work.path() / "started";
  const auto before = FolderContents(work.path());
  TmuxSession s({work.path(),
                 {{"MULVORAK_PRINTER", "|cat >/dev/null; touch '" + started.string() +
                                           "'; exec sleep 60"}}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(AcceptLoadedTankToW10(s));
  s.Keys({"F8"});
  ASSERT_TRUE(s.WaitUntil([&](const Rows&) { return std::filesystem::exists(started); },
                          "the print command to take the report"));
  if (c.signal == 0) {
    s.Keys({"C-c"});
  } else {
    ASSERT_EQ(::kill(s.ProgramPid(), c.signal), 0);
  }
  int status = -1;
  ASSERT_TRUE(s.WaitForExit(status, std::chrono::seconds(5)))
      << c.what << " was not answered while the print command ran";
  EXPECT_EQ(status, c.status);
  EXPECT_TRUE(TerminalRestored(s));
  std::filesystem::remove(started);
  EXPECT_EQ(FolderContents(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrintCommandHangs,
    ::testing::Values(SignalCase{"Sigterm", SIGTERM, Place::ResultScreenW5, 128 + SIGTERM},
                      SignalCase{"Sighup", SIGHUP, Place::ResultScreenW5, 128 + SIGHUP},
                      SignalCase{"CtrlC", 0, Place::ResultScreenW5, 128 + SIGINT}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mulvorak::e2e
