// The real terminal: shows the screen grid on a terminal through the wide-character ncurses
// library (code page 437 as Unicode, the 16 colours, the two cursor shapes), reads keys and
// maps them to the PC key codes, and sounds the bell.
//
// Cursor shapes: the terminal's own shape sequence where its description has one (steady
// underline for overwrite, steady block for insert), else the normal cursor for overwrite and
// the very visible one for insert. A window smaller than 80 x 25 at start-up is asked to grow
// (the xterm window-size request); one that stays too small shows a notice with its size
// instead of the grid until it is large enough.
//
// Ending by signal: SIGINT, SIGTERM, SIGHUP and SIGQUIT only set a flag (the one
// async-signal-safe thing a handler may do); the key loop waits for keys with a short
// timeout, sees the flag, restores the terminal, writes the emergency copy if the dialogue
// hands one over, and ends the program with status 128 + signal. Ctrl+C typed in the terminal
// (a key in raw mode) ends it the same way with 130. A signal that comes while the program is
// busy elsewhere (a print command still running) takes effect at the next wait for a key.
// On the way out the other end signals are blocked until the terminal is restored and the
// copy written: a burst of them (Ctrl+C twice, TERM after HUP) cannot cut either short.
// SIGXFSZ is ignored by the program, so that a write beyond the file-size limit fails like
// a full disk instead of ending it.
#pragma once

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/screen.hpp"
#include "platform/terminal.hpp"

namespace mulvorak {

// What the program saves when it is ended by a signal: the bytes and the file they go to.
struct EmergencyCopy {
  std::filesystem::path path;
  std::string bytes;
  std::filesystem::path original;  // the data file it stands in for (owner and mode from it)
};
// Asked on the way out; nothing when there is nothing worth keeping.
using EmergencyCopySource = std::function<std::optional<EmergencyCopy>()>;

class NcursesTerminal : public Terminal {
 public:
  // Starts the terminal session. nullptr and a message (UTF-8, for standard error) when
  // standard input or output is not a terminal, the terminal type is unknown, or a session is
  // already open.
  static std::unique_ptr<NcursesTerminal> Open(std::string& error);

  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;
  // Restores the terminal (see RestoreTerminalNow) and the signal handlers.
  ~NcursesTerminal() override;

  // A resize redraws from the grid and is not a key; while the terminal is smaller than
  // 80 x 25 a notice is shown instead of the grid and typed keys are dropped.
  Key ReadKey(const Screen& screen) override;
  void Present(const Screen& screen) override;
  void Bell() override;
  // Ctrl+C here is the end request (TerminationRequested), not a key; a resize redraws.
  std::optional<Key> PollKey() override;

  // Installs the source of the emergency copy (replacing an earlier one).
  void SetEmergencyCopy(EmergencyCopySource source) { emergencyCopy_ = std::move(source); }

 private:
  NcursesTerminal() = default;
  void Capture(const Screen& screen);
  void Render();
  // curs_set's 0 (hidden), 1 (normal) or 2 (very visible), sent only when it changes.
  void ShowCursor(int visibility);
  [[noreturn]] void EndBySignal(int sig);
  // The key an Esc starts: Esc itself when nothing follows it at once, nothing (refused with
  // the bell) for a sequence the program does not know.
  std::optional<Key> ReadRestOfEscape();

  struct Shown {
    Cell cells[Screen::kRows][Screen::kCols];
    int cursorRow = 1, cursorCol = 1;
    bool cursorVisible = false;
    CursorShape shape = CursorShape::Underline;
  };
  Shown shown_{};
  bool tooSmall_ = false;
  int shapeSent_ = -1;  // cursor shape last sent to the terminal, -1 none yet
  int visibility_ = 0;  // as last set by ShowCursor; the session starts with a hidden cursor
  EmergencyCopySource emergencyCopy_;
};

// Leaves the terminal as it was before the session (endwin). Safe to call any number of
// times, and when no session is open; called by the destructor, before the program ends on a
// signal, and when an exception leaves main (std::terminate).
void RestoreTerminalNow();

// The signals that end the program: the dialogue and a print in progress watch them.
inline constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Whether an end signal (or Ctrl+C) has arrived since the session was opened.
bool TerminationRequested();

}  // namespace mulvorak
