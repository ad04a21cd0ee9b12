// Ending the real program from outside: SIGTERM, SIGHUP, SIGQUIT and Ctrl+C while a mask is
// being edited and while a result screen waits for a key. The program ends at once with 128 +
// the signal and restores the terminal; what was typed since the file was read (a value not
// yet accepted included) is in TANK.SAV, TANK.ZUB stays byte-identical, and the next start on
// the file points to the copy. With nothing typed nothing is written at all.
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <string>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

constexpr int kLineRI = 13, kLineHF = 31;
constexpr const char* kSavedNotice = " Eingaben gesichert in TANK.SAV";  // the pane drops the last blank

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
  auto expected = FolderContents(work.path());

  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  const std::map<int, std::string> typed = GoTo(s, c.place);
  ASSERT_FALSE(HasFailure());
  if (!typed.empty()) expected["TANK.SAV"] = ExampleTankWith(typed);

  Send(s, c.signal);
  int status = -1;
  ASSERT_TRUE(s.WaitForExit(status));
  EXPECT_EQ(status, c.status);
  EXPECT_TRUE(TerminalRestored(s));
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
  Send(s, c.signal);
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
