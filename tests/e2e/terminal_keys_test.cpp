// Keys whose escape sequences the terminal description does not know, in the real program
// under a terminal type that does not fit the terminal (as over ssh or in a multiplexer):
// Home, End, F1, F3 keep their meaning, Alt+x and sequences of no known key get the bell and
// change nothing, and only a lone Esc ends the program from mask W-1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

constexpr int kRadiusRow = 13;  // r-I in W-1, columns 3 to 10
const std::pair<int, int> kFieldStart{kRadiusRow, 3};

std::size_t Bells(const TmuxSession& s) {
  const std::string output = s.Output();
  return static_cast<std::size_t>(std::count(output.begin(), output.end(), '\a'));
}

::testing::AssertionResult CursorAt(const TmuxSession& s, std::pair<int, int> at) {
  ::testing::AssertionResult r = s.WaitUntil([&](const Rows&) { return s.Cursor() == at; },
                                             "the cursor in row " + std::to_string(at.first) +
                                                 ", column " + std::to_string(at.second));
  if (!r) r << "\nthe cursor is in row " << s.Cursor().first << ", column " << s.Cursor().second;
  return r;
}

// A refused key: the bell sounds, the field and the cursor stay.
::testing::AssertionResult RefusedWithBell(TmuxSession& s, const std::string& what,
                                           const std::function<void()>& press) {
  const std::size_t bells = Bells(s);
  const std::string row = s.Row(kRadiusRow);
  const auto cursor = s.Cursor();
  press();
  MULVORAK_STEP(s.WaitUntil([&](const Rows&) { return Bells(s) > bells; }, "the bell for " + what));
  MULVORAK_STEP(s.WaitForInputTaken());
  if (s.Row(kRadiusRow) != row || s.Cursor() != cursor)
    return ::testing::AssertionFailure() << what << " changed the field:\n" << s.Dump();
  return ::testing::AssertionSuccess();
}

class UnfittingTerminalType : public ::testing::TestWithParam<const char*> {};

TEST_P(UnfittingTerminalType, SequencesAreKeysAndOnlyALoneEscIsEsc) {
  TempDir work("keys");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  const auto before = FolderContents(work.path());
  TmuxSession s({work.path(), {}, 80, 25, GetParam()});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(EnterMaskW1(s));
  s.Keys({"Enter", "Enter"});
  ASSERT_TRUE(s.WaitForRow(kRadiusRow, "│ 1250     │"));
  ASSERT_TRUE(CursorAt(s, kFieldStart));

  // Home (back to the start of the first field, E-I in row 11) as the multiplexer sends it,
  // then in the forms of the other terminal families; Down back to r-I.
  const std::pair<int, int> firstField{11, 3};
  s.Keys({"Right", "Right"});
  ASSERT_TRUE(CursorAt(s, {kRadiusRow, 5}));
  s.Keys({"Home"});
  ASSERT_TRUE(CursorAt(s, firstField));
  for (const char* home : {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~", "\x1b[1;2H"}) {
    s.Keys({"Down", "Right"});
    ASSERT_TRUE(CursorAt(s, {12, 4}));
    s.Bytes(home);
    ASSERT_TRUE(CursorAt(s, firstField)) << "Home as " << (home + 1);
  }
  s.Keys({"Down", "Down"});
  ASSERT_TRUE(CursorAt(s, kFieldStart));

  ASSERT_TRUE(RefusedWithBell(s, "Alt+x", [&] { s.Keys({"M-x"}); }));
  ASSERT_TRUE(RefusedWithBell(s, "an unknown sequence", [&] { s.Bytes("\x1b[99~"); }));
  ASSERT_TRUE(RefusedWithBell(s, "Ctrl+Home", [&] { s.Bytes("\x1b[1;5H"); }));

  // End clears the field from the cursor on; F3 and F1 accept the mask.
  s.Keys({"End"});
  ASSERT_TRUE(s.WaitForRow(kRadiusRow, "│          │"));
  s.Type("1300");
  ASSERT_TRUE(s.WaitForRow(kRadiusRow, "│ 1300     │"));
  s.Keys({"F3"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1", "F2Geo-Werk"));
  s.Keys({"F2"});
  ASSERT_TRUE(
      s.WaitUntil([](const Rows& rows) { return rows[0].find("F2Geo") == std::string::npos; },
                  "mask W-1 being edited"));
  s.Keys({"F1"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1", "F2Geo-Werk"));
  s.Keys({"F2"});
  ASSERT_TRUE(
      s.WaitUntil([](const Rows& rows) { return rows[0].find("F2Geo") == std::string::npos; },
                  "mask W-1 being edited again"));
  EXPECT_NE(s.Row(kRadiusRow).find("│ 1300     │"), std::string::npos) << s.Dump();

  // A lone Esc ends the program; with r-I typed it asks first, and n does not save.
  s.Keys({"Escape"});
  ASSERT_TRUE(AnswerWayOut(s, "n"));
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(FolderContents(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Terminals, UnfittingTerminalType,
                         ::testing::Values("xterm", "xterm-256color", "linux"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace mulvorak::e2e
