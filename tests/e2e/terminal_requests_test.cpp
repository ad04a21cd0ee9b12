// What the program asks of the terminal, read from the bytes it writes: a window too small at
// start-up is asked to grow (and one that does shows the start mask without the notice), and
// the cursor shows insert mode by the terminal's shape sequence where it has one, else by the
// very visible cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ostream>
#include <regex>
#include <string>

#include "e2e/process.hpp"
#include "e2e/recorded_pty.hpp"

namespace mulvorak::e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kStartMask = "Menü A";
constexpr const char* kNotice = "Das Fenster muss mindestens";
// Any window-size request (a cursor motion to row 8 also starts with ESC [ 8 ;).
const std::regex kSizeRequest("\x1b\\[8;[0-9]+;[0-9]+t");

struct StartSize {
  const char* what;
  int cols, rows;
  const char* request;  // nullptr: none may be sent
};

void PrintTo(const StartSize& c, std::ostream* os) { *os << c.what; }

class WindowAtStart : public ::testing::TestWithParam<StartSize> {};

TEST_P(WindowAtStart, TooSmallIsAskedToGrowAndThenShowsTheMask) {
  const StartSize& c = GetParam();
  TempDir work("pty-size");
  RecordedPty pty({work.path(), "xterm-256color", c.cols, c.rows});
  if (c.request != nullptr) {
    ASSERT_TRUE(pty.WaitForOutput(c.request));
    // As a terminal honouring the request: the window takes the size asked for.
    pty.Resize(std::max(c.cols, 80), std::max(c.rows, 25));
  }
  ASSERT_TRUE(pty.WaitForOutput(kStartMask));
  EXPECT_EQ(pty.Output().find(kNotice), std::string::npos) << "the notice was shown meanwhile";
  if (c.request == nullptr) {
    EXPECT_FALSE(std::regex_search(pty.Output(), kSizeRequest));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowAtStart,
    ::testing::Values(StartSize{"OneRowShort", 80, 24, "\x1b[8;25;80t"},
                      // A dimension already large enough is kept: nothing shrinks.
                      StartSize{"WideButLow", 120, 20, "\x1b[8;25;120t"},
                      StartSize{"NarrowButHigh", 60, 40, "\x1b[8;40;80t"},
                      StartSize{"LargeEnough", 80, 25, nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(WindowAtStart, NotHonouredShowsTheNoticeAfterTheWait) {
  TempDir work("pty-size");
  RecordedPty pty({work.path(), "xterm-256color", 80, 24});
  ASSERT_TRUE(pty.WaitForOutput("\x1b[8;25;80t"));
  ASSERT_TRUE(pty.WaitForOutput(kNotice));
  EXPECT_LT(pty.Output().find("\x1b[8;25;80t"), pty.Output().find(kNotice));
  pty.Resize(80, 25);  // grown by hand later: the start mask comes
  ASSERT_TRUE(pty.WaitForOutput(kStartMask));
}

struct CursorCase {
  const char* term;
  const char* overwrite;  // what the terminal gets for the overwrite cursor
  const char* insert;     // and for the insert cursor
  const char* never;      // nullptr, or a sequence that must not be sent at all
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.term; }

class InsertCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(InsertCursor, ShowsInsertModeOnEveryTerminal) {
  const CursorCase& c = GetParam();
  TempDir work("pty-cursor");
  RecordedPty pty({work.path(), c.term, 80, 25});
  ASSERT_TRUE(pty.WaitForOutput(kStartMask));
  ASSERT_TRUE(pty.WaitForOutput(c.overwrite));  // the first field is being edited
  std::size_t mark = pty.Output().size();
  pty.Type("\x1b[2~");  // Ins
  ASSERT_TRUE(pty.WaitForOutput(c.insert, mark));
  mark = pty.Output().size();
  pty.Type("\x1b[2~");
  ASSERT_TRUE(pty.WaitForOutput(c.overwrite, mark));
  if (c.never != nullptr) {
    EXPECT_EQ(pty.Output().find(c.never), std::string::npos)
        << ::testing::PrintToString(pty.Output());
  }
}

// The sequences as the terminal descriptions give them: xterm's shape sequence (steady
// underline 4, steady block 2; its very visible cursor would make the cursor blink), the
// normal and very visible cursors of the two descriptions without a shape sequence.
INSTANTIATE_TEST_SUITE_P(
    Terminals, InsertCursor,
    ::testing::Values(CursorCase{"xterm-256color", "\x1b[4 q", "\x1b[2 q", "\x1b[?12;25h"},
                      CursorCase{"screen", "\x1b[34h\x1b[?25h", "\x1b[34l", nullptr},
                      CursorCase{"linux", "\x1b[?25h\x1b[?0c", "\x1b[?25h\x1b[?8c", nullptr}),
    [](const auto& info) {
      std::string name = info.param.term;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

}  // namespace
}  // namespace mulvorak::e2e
