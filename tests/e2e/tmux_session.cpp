/*
 * Runs the program in a tmux server of its own and lets a test type into it and read its window.
 * The constructor writes a wrapper script and a configuration to a control folder, starts a
 * detached session on a private socket and pipes the pane's output to a log. Keys go in by
 * send-keys, and the screen comes back by capture-pane, which the screen waits repeat until a
 * condition holds or the time is up. The wrapper reports back through files in the control folder
 * and through marker lines printed after the program ends, so the exit status and the terminal
 * settings can be read only after WaitForExit has succeeded.
 */
#include "e2e/tmux_session.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace mulvorak::e2e {

namespace {

// One fixed name is enough: each session has its own server, so names cannot clash.
constexpr const char* kSession = "e2e";

// The pane's command: pid file, the program, then its exit status and the terminal settings.
constexpr const char* kWrapper = R"(#!/bin/sh
# Runs the program for an end-to-end test and reports how it left the terminal.
[ -n "$MULVORAK_E2E_TERM" ] && export TERM="$MULVORAK_E2E_TERM"
stty -g > "$MULVORAK_E2E_CONTROL/stty.before"
sh -c 'echo $$ > "$MULVORAK_E2E_CONTROL/pid.tmp" &&
       { [ -z "$MULVORAK_E2E_FSIZE" ] || ulimit -f "$MULVORAK_E2E_FSIZE"; } &&
       mv "$MULVORAK_E2E_CONTROL/pid.tmp" "$MULVORAK_E2E_CONTROL/pid" &&
       exec "$MULVORAK_E2E_BINARY"'
status=$?
stty -g > "$MULVORAK_E2E_CONTROL/stty.after"
printf '\n[exit %d]\n' "$status"
stty -a
printf '[stty end]\n'
# The pane stays alive: tmux's view of a dead pane (cursor flag) is not reliable.
exec sleep 3600
)";

// No user configuration, and the terminal type fixed. The pane stays even if the wrapper dies,
// so that a failure can still show the last screen.
constexpr const char* kConfig =
    "set -g remain-on-exit on\n"
    "set -g default-terminal tmux-256color\n"
    "set -g status off\n";

// The process id keeps test processes running side by side apart, the counter keeps sessions
// within one process apart.
std::string UniqueSocket() {
  static std::atomic<int> counter{0};
  return "mulvorak-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// The newline that ends the last row adds no empty row, so rows[n - 1] is row n of the screen.
Rows SplitRows(const std::string& text) {
  Rows rows;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) rows.push_back(line);
  return rows;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// Takes the first row that has exactly the wrapper's form and leaves status untouched when there
// is none. A null status only asks whether the program has ended. For "[exit 12]", 9 characters
// with a prefix of 6, the digits are the 9 - 6 - 1 = 2 characters from position 6.
bool ExitShown(const Rows& rows, int* status) {
  for (const auto& row : rows) {
    const std::string line = TrimRight(row);  // "[exit N]"
    const std::string prefix = "[exit ";
    // At least one character must stand between prefix and bracket: "[exit ]" has 7 characters and
    // is passed over, so std::stoi below never gets an empty text.
    if (line.size() <= prefix.size() + 1 || line.rfind(prefix, 0) != 0 || line.back() != ']')
      continue;
    const std::string digits = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    if (status) *status = std::stoi(digits);
    return true;
  }
  return false;
}

TmuxSession::TmuxSession(const Options& options)
    : socket_(UniqueSocket()), cols_(options.cols), control_("tmux"), env_(CleanEnvironment()) {
  // Both files must be there before the first tmux command, which names the configuration and
  // starts the script.
  WriteBytes(control_.path() / "run.sh", kWrapper);
  WriteBytes(control_.path() / "tmux.conf", kConfig);
  std::vector<std::string> args = {
      "new-session", "-d",
      "-s",          kSession,
      "-x",          std::to_string(options.cols),
      "-y",          std::to_string(options.rows),
      "-c",          options.workDir.string(),
      "-e",          "MULVORAK_E2E_BINARY=" + kBinary.string(),
      "-e",          "MULVORAK_E2E_CONTROL=" + control_.path().string()};
  // Without a type the variable stays unset, and the wrapper leaves the TERM that tmux gives the
  // pane.
  if (!options.term.empty()) {
    args.push_back("-e");
    args.push_back("MULVORAK_E2E_TERM=" + options.term);
  }
  // These reach the wrapper as well as the program: MULVORAK_E2E_FSIZE, for instance, makes it set
  // a file size limit before the program starts.
  for (const auto& [name, value] : options.env) {
    args.push_back("-e");
    args.push_back(name + "=" + value);
  }
  args.push_back("sh " + (control_.path() / "run.sh").string());
  const ProcessResult started = Tmux(args);
  if (started.status != 0)
    throw std::runtime_error("tmux new-session failed (is tmux installed? tools/setup.sh): " +
                             started.err);
  // Asked while the server is alive, because the destructor needs the path after the server has
  // gone.
  socketPath_ = Format("#{socket_path}");
  const std::string log = (control_.path() / "output").string();
  // Created empty first, so that Output() finds a file even before cat has written a byte.
  WriteBytes(log, "");
  Tmux({"pipe-pane", "-o", "-t", kSession, "exec cat >> '" + log + "'"});
}

// Ending the server closes the pane, and with it the wrapper's long sleep. The result is not
// looked at.
TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
  // The server leaves its socket behind; it is this session's own.
  if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
}

// The private socket and the configuration go before the command, which keeps the user's own tmux
// server and settings out of the test. A failed command is reported in the result, and the caller
// decides whether to throw.
ProcessResult TmuxSession::Tmux(std::vector<std::string> args) const {
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f",
                                   (control_.path() / "tmux.conf").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, env_);
}

// tmux looks each argument up as a key name ("Enter", "M-x"); one that names no key, such as "W",
// is typed as it stands.
void TmuxSession::Keys(std::initializer_list<std::string_view> names) {
  std::vector<std::string> args = {"send-keys", "-t", kSession};
  for (auto name : names) args.emplace_back(name);
  const ProcessResult sent = Tmux(args);
  if (sent.status != 0) throw std::runtime_error("tmux send-keys failed: " + sent.err);
}

// -l turns the key lookup off, so the text "Enter" would arrive as five letters; -- lets a text
// begin with a hyphen.
void TmuxSession::Type(std::string_view text) {
  const ProcessResult sent = Tmux({"send-keys", "-t", kSession, "-l", "--", std::string(text)});
  if (sent.status != 0) throw std::runtime_error("tmux send-keys -l failed: " + sent.err);
}

// Sends bytes as hex pairs, past the key lookup: ESC, 0x1b, gives digits 1 and 11 and so "1b". The
// unsigned type matters, as a negative char would index outside kHex.
void TmuxSession::Bytes(std::string_view raw) {
  std::vector<std::string> args = {"send-keys", "-t", kSession, "-H"};
  static constexpr char kHex[] = "0123456789abcdef";
  for (unsigned char c : raw) args.push_back({kHex[c >> 4], kHex[c & 15]});
  const ProcessResult sent = Tmux(args);
  if (sent.status != 0) throw std::runtime_error("tmux send-keys -H failed: " + sent.err);
}

// Reads the whole log again on each call. As the log only grows, a count taken before a key can be
// compared with one taken after it.
std::string TmuxSession::Output() const { return ReadBytes(control_.path() / "output"); }

// Joined, a line that wrapped at the window's edge comes back as one row. The indices then no
// longer match screen rows, so code that counts rows needs the unjoined form.
Rows TmuxSession::Capture(bool joined) const {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", kSession};
  if (joined) args.push_back("-J");
  const ProcessResult captured = Tmux(args);
  if (captured.status != 0) throw std::runtime_error("tmux capture-pane failed: " + captured.err);
  return SplitRows(captured.out);
}

std::string TmuxSession::CaptureWithAttributes() const {
  const ProcessResult captured = Tmux({"capture-pane", "-e", "-p", "-t", kSession});
  if (captured.status != 0)
    throw std::runtime_error("tmux capture-pane -e failed: " + captured.err);
  return captured.out;
}

// Rows count from 1; a number outside the screen gives an empty text instead of an error.
std::string TmuxSession::Row(int n) const {
  const Rows rows = Capture();
  return n >= 1 && n <= static_cast<int>(rows.size()) ? TrimRight(rows[n - 1]) : std::string();
}

std::string TmuxSession::Format(std::string_view format) const {
  const ProcessResult shown = Tmux({"display-message", "-p", "-t", kSession, std::string(format)});
  std::string out = shown.out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// tmux counts from 0, the tests from 1: "12 2" becomes row 13, column 3. If tmux prints nothing,
// both stay -1 and the result is {0, 0}, which is no cell of the screen.
std::pair<int, int> TmuxSession::Cursor() const {
  std::istringstream in(Format("#{cursor_y} #{cursor_x}"));
  int y = -1, x = -1;
  in >> y >> x;
  return {y + 1, x + 1};
}

::testing::AssertionResult TmuxSession::WaitUntil(const std::function<bool(const Rows&)>& holds,
                                                  std::string_view what,
                                                  std::chrono::milliseconds timeout) const {
  // The screen is looked at before the clock, so even a timeout of zero gets one look, and the
  // rows in the failure message are the very ones that were tested last.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(5);
  Rows rows;
  for (;;) {
    rows = Capture();
    if (holds(rows)) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);  // between two looks at the screen, not a fixed wait
    // The pauses run 5, 10, 20, 40 and then 50 ms: quick answers are seen soon, long waits do not
    // start tmux too often.
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  return ::testing::AssertionFailure()
         << "timed out after " << timeout.count() << " ms waiting for " << what << "; the screen:\n"
         << Dump(rows);
}

::testing::AssertionResult TmuxSession::WaitForRow(int row, std::string_view text,
                                                   std::chrono::milliseconds timeout) const {
  const std::string wanted(text);
  return WaitUntil(
      [&](const Rows& rows) {
        // A row outside the captured screen counts as not shown yet, so the wait goes on.
        return row >= 1 && row <= static_cast<int>(rows.size()) &&
               rows[row - 1].find(wanted) != std::string::npos;
      },
      "row " + std::to_string(row) + " to show \"" + wanted + "\"", timeout);
}

::testing::AssertionResult TmuxSession::WaitForText(std::string_view text,
                                                    std::chrono::milliseconds timeout) const {
  // The text must stand within one row; one that runs over the edge into the next row is found by
  // WaitForFlowingText.
  const std::string wanted(text);
  return WaitUntil(
      [&](const Rows& rows) {
        for (const auto& r : rows)
          if (r.find(wanted) != std::string::npos) return true;
        return false;
      },
      "the screen to show \"" + wanted + "\"", timeout);
}

namespace {

// Columns of a UTF-8 row: every byte that does not continue a character starts one.
std::size_t Columns(const std::string& row) {
  // The box edge "│" is the bytes E2 94 82, of which only E2 is counted. Taking characters for
  // columns holds as long as each is one cell wide.
  std::size_t n = 0;
  for (unsigned char c : row)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

::testing::AssertionResult TmuxSession::WaitForFlowingText(
    std::string_view text, std::chrono::milliseconds timeout) const {
  const std::string wanted(text);
  const std::size_t width = static_cast<std::size_t>(cols_);
  return WaitUntil(
      [&](const Rows& rows) {
        // Captured rows come without their trailing blanks, so each is filled up to the window's
        // width before the next is added: a row of 77 columns in a window of 80 gets 3 blanks. The
        // std::min keeps the unsigned difference from wrapping round when a row is wider.
        std::string flow;
        for (const auto& r : rows)
          flow += r + std::string(width - std::min(width, Columns(r)), ' ');
        return flow.find(wanted) != std::string::npos;
      },
      "the screen to show \"" + wanted + "\" (rows read as one text)", timeout);
}

::testing::AssertionResult TmuxSession::WaitForExit(int& status,
                                                    std::chrono::milliseconds timeout) const {
  // Waits for the wrapper's last line, not for the exit line, so that the stty -a report between
  // the two is complete when this returns.
  auto done = WaitUntil(
      [](const Rows& rows) {
        for (const auto& r : rows)
          if (r.rfind("[stty end]", 0) == 0) return true;
        return false;
      },
      "the program to end", timeout);
  if (!done) return done;
  if (!ExitShown(Capture(true), &status))
    return ::testing::AssertionFailure() << "no exit status shown:\n" << Dump();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TmuxSession::WaitForInputTaken(std::chrono::milliseconds timeout) const {
  // Asks the pane's terminal itself how many typed bytes are still unread. Zero means that the
  // program has read the keys, not that the screen already shows their effect. O_NOCTTY keeps the
  // pane from becoming the test's own controlling terminal.
  const std::string tty = Format("#{pane_tty}");
  const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ::testing::AssertionFailure() << "cannot open the pane's terminal " << tty;
  int unread = -1;
  auto taken =
      WaitUntil([&](const Rows&) { return ::ioctl(fd, FIONREAD, &unread) == 0 && unread == 0; },
                "the program to read the typed keys", timeout);
  ::close(fd);
  return taken;
}

// The wrapper writes the number to pid.tmp and renames it, so a file named pid is complete as soon
// as it exists. The number is that of the inner shell, which exec then replaces with the program
// under the same id.
pid_t TmuxSession::ProgramPid() const {
  const auto file = control_.path() / "pid";
  if (!HoldsWithin(kWaitTimeout, [&] { return std::filesystem::exists(file); }))
    throw std::runtime_error("the wrapper wrote no pid file");
  return static_cast<pid_t>(std::stol(ReadBytes(file)));
}

void TmuxSession::Resize(int cols, int rows) {
  const ProcessResult resized = Tmux({"resize-window", "-t", kSession, "-x", std::to_string(cols),
                                      "-y", std::to_string(rows)});
  if (resized.status != 0) throw std::runtime_error("tmux resize-window failed: " + resized.err);
}

// Collects the words of stty -a between the exit line and the end mark, without their semicolons:
// "rows 25;" gives "rows" and "25". A mode that is off keeps its hyphen, so "-echo" is a different
// word from "echo".
std::vector<std::string> TmuxSession::SttyWordsAfterExit() const {
  const Rows rows = Capture(true);
  std::vector<std::string> words;
  bool inside = false;
  for (const auto& row : rows) {
    if (row.rfind("[stty end]", 0) == 0) break;
    if (inside) {
      std::istringstream in(row);
      std::string word;
      while (in >> word) {
        while (!word.empty() && word.back() == ';') word.pop_back();
        words.push_back(word);
      }
    }
    // Set after the row's words are read, which keeps the exit line itself out of the result.
    if (ExitShown({row})) inside = true;
  }
  return words;
}

std::string TmuxSession::SttyBefore() const {
  const auto file = control_.path() / "stty.before";
  return std::filesystem::exists(file) ? ReadBytes(file) : std::string();
}

// The shell creates this file before stty fills it, so its existence alone does not mean it is
// complete; call WaitForExit first.
std::string TmuxSession::SttyAfter() const {
  const auto file = control_.path() / "stty.after";
  return std::filesystem::exists(file) ? ReadBytes(file) : std::string();
}

::testing::AssertionResult TerminalRestored(const TmuxSession& s) {
  // Joined, so that a long message on standard error stays one row: its wrapped remainder would
  // lack the prefix looked for below and pass for a left-over screen.
  const Rows rows = s.Capture(true);
  if (!ExitShown(rows)) return ::testing::AssertionFailure() << "the program has not ended";
  if (s.Format("#{alternate_on}") != "0")
    return ::testing::AssertionFailure() << "the alternate screen is still on:\n"
                                         << TmuxSession::Dump(rows);
  if (s.Format("#{cursor_flag}") != "1")
    return ::testing::AssertionFailure() << "the cursor is left hidden";
  for (const auto& row : rows) {
    if (ExitShown({row})) break;
    // Only the program's own words on standard error may stand above the exit line: its
    // messages, and where the emergency copy went.
    const auto said = [&](const char* prefix) { return row.rfind(prefix, 0) == 0; };
    if (!TrimRight(row).empty() && !said("mulvorak: ") && !said(" Eingaben gesichert in ") &&
        !said(" Eingaben nicht gesichert"))
      return ::testing::AssertionFailure() << "the dialogue's screen is left in the pane:\n"
                                           << TmuxSession::Dump(rows);
  }
  const auto words = s.SttyWordsAfterExit();
  // The modes for echo, line input, signal keys, and newline and output handling that a dialogue
  // on the whole screen may switch off. The comparison is of whole words, so "-icanon" does not
  // pass for "icanon".
  for (const char* mode : {"echo", "icanon", "isig", "icrnl", "opost"}) {
    if (std::find(words.begin(), words.end(), mode) == words.end())
      return ::testing::AssertionFailure()
             << "stty -a does not show \"" << mode << "\" after the program:\n"
             << TmuxSession::Dump(rows);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EndsRestored(const TmuxSession& s, int status,
                                        std::chrono::milliseconds timeout) {
  int ended = -1;
  ::testing::AssertionResult exited = s.WaitForExit(ended, timeout);
  if (!exited) return exited;
  ::testing::AssertionResult restored = TerminalRestored(s);
  // With the expected status the terminal's state alone decides. With another one the test fails
  // even if the terminal is restored, and the message names both troubles when there are two.
  if (ended == status) return restored;
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "exit status " << ended << ", not " << status;
  if (!restored) failure << "; " << restored.message();
  return failure;
}

std::string TmuxSession::Dump() const { return Dump(Capture()); }

// Takes rows already captured, so a failure shows the screen that was judged and not a later one.
// The numbers start at 1, as in WaitForRow.
std::string TmuxSession::Dump(const Rows& rows) {
  std::ostringstream out;
  for (std::size_t i = 0; i < rows.size(); ++i)
    out << (i + 1 < 10 ? " " : "") << i + 1 << "|" << rows[i] << "\n";
  return out.str();
}

}  // namespace mulvorak::e2e
