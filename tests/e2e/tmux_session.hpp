// The real program in a pseudo-terminal: a private tmux server (own socket, no user
// configuration) runs the binary in a detached 80 x 25 pane, the test types keys into it and
// reads the pane back as text rows. Every wait polls with a bounded timeout and, when it runs
// out, fails with the captured screen.
//
// The pane runs a small wrapper script: it records the program's pid (for signals) and the
// terminal settings, runs the program, and after it has ended prints "[exit N]" and the output
// of `stty -a`, so that a test can check the exit status and the terminal settings the program
// left behind.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/temp_dir.hpp"
#include "e2e/process.hpp"

namespace mulvorak::e2e {

// Long enough for a sanitizer build on a loaded machine; a healthy step takes milliseconds.
inline constexpr std::chrono::milliseconds kWaitTimeout{15000};

using Rows = std::vector<std::string>;  // rows 1..n of the pane at index 0..n-1, UTF-8

class TmuxSession {
 public:
  struct Options {
    std::filesystem::path workDir;           // the program's current folder
    std::map<std::string, std::string> env;  // added to the clean environment
                                             // (MULVORAK_E2E_FSIZE=N: the program runs
                                             // under ulimit -f N)
    int cols = 80;
    int rows = 25;
    std::string term = "";  // TERM in the pane; empty: tmux's own
  };

  explicit TmuxSession(const Options& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux name ("Enter", "F7", "Escape", "Up", "NPage", "C-c", ...).
  void Keys(std::initializer_list<std::string_view> names);
  // Literal text, one key per character.
  void Type(std::string_view text);
  // Raw bytes, as a terminal would send them for a key (an escape sequence), in one piece.
  void Bytes(std::string_view raw);
  // Every byte the pane has shown since the session started (the program's output, for
  // what leaves no trace on the screen: a bell, a message already removed).
  std::string Output() const;

  // The pane as rows (joined: wrapped lines joined, for the output after the program).
  Rows Capture(bool joined = false) const;
  // The pane with its attributes as select-graphic-rendition sequences, rows ended by '\n'.
  std::string CaptureWithAttributes() const;
  // Row n (1-based) of the pane, trailing blanks removed.
  std::string Row(int n) const;
  // A tmux format of the pane, e.g. "#{alternate_on}".
  std::string Format(std::string_view format) const;
  // The cursor as screen row and column, 1-based.
  std::pair<int, int> Cursor() const;

  // Waits until row n contains text / any row contains text / the predicate holds.
  ::testing::AssertionResult WaitForRow(int row, std::string_view text,
                                        std::chrono::milliseconds timeout = kWaitTimeout) const;
  ::testing::AssertionResult WaitForText(std::string_view text,
                                         std::chrono::milliseconds timeout = kWaitTimeout) const;
  // Waits until the screen read as one flowing text (every row padded to the full width,
  // then all rows in a row) contains text: for messages written at the cursor that run on
  // into the next row.
  ::testing::AssertionResult WaitForFlowingText(
      std::string_view text, std::chrono::milliseconds timeout = kWaitTimeout) const;
  ::testing::AssertionResult WaitUntil(const std::function<bool(const Rows&)>& holds,
                                       std::string_view what,
                                       std::chrono::milliseconds timeout = kWaitTimeout) const;
  // Waits until the program has read every byte typed so far (the pane's terminal holds no
  // unread input): for keys whose effect is that nothing visible happens.
  ::testing::AssertionResult WaitForInputTaken(std::chrono::milliseconds timeout =
                                                   kWaitTimeout) const;
  // Waits until the program has ended and the wrapper has reported; status := its exit status.
  ::testing::AssertionResult WaitForExit(int& status,
                                         std::chrono::milliseconds timeout = kWaitTimeout) const;

  // The program's process id (waits until the wrapper has written it).
  pid_t ProgramPid() const;
  // Resizes the window; the program gets SIGWINCH.
  void Resize(int cols, int rows);

  // The words of `stty -a` printed after the program ended (empty before).
  std::vector<std::string> SttyWordsAfterExit() const;
  // The terminal's settings as `stty -g` gives them, before the program started and after it
  // ended (empty until then).
  std::string SttyBefore() const;
  std::string SttyAfter() const;

  // The screen with row numbers, for failure messages.
  std::string Dump() const;
  static std::string Dump(const Rows& rows);

 private:
  ProcessResult Tmux(std::vector<std::string> args) const;

  std::string socket_;
  std::string socketPath_;
  int cols_ = 80;
  TempDir control_;  // wrapper script, tmux configuration, pid file
  std::map<std::string, std::string> env_;
};

// "[exit N]" after the program in the pane: whether it is shown, and N.
bool ExitShown(const Rows& rows, int* status = nullptr);

// After the program has ended: the pane is back on the normal screen (no alternate screen,
// nothing of the dialogue above the wrapper's report), the cursor is visible, and the line
// discipline has echo, canonical input and signals on again.
::testing::AssertionResult TerminalRestored(const TmuxSession& s);

// Waits until the program has ended, then: it ended with exit status `status`, and the
// terminal is restored (as TerminalRestored).
::testing::AssertionResult EndsRestored(const TmuxSession& s, int status,
                                        std::chrono::milliseconds timeout = kWaitTimeout);

}  // namespace mulvorak::e2e
