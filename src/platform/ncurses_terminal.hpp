// The real terminal: shows the screen grid on a terminal through the wide-character ncurses
// library (code page 437 as Unicode, the 16 colours, the two cursor shapes), reads keys and
// maps them to the PC key codes, and sounds the bell.
//
// Ending by signal: SIGINT, SIGTERM and SIGHUP only set a flag (the one async-signal-safe
// thing a handler may do); the key loop waits for keys with a short timeout, sees the flag,
// restores the terminal and ends the program with status 128 + signal, without writing any
// file. Ctrl+C typed in the terminal (a key in raw mode) ends it the same way with 130. A
// signal that comes while the program is busy elsewhere (a print command still running) takes
// effect at the next wait for a key.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal.hpp"

namespace mulvorak {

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

 private:
  NcursesTerminal() = default;
  void Capture(const Screen& screen);
  void Render();

  struct Shown {
    Cell cells[Screen::kRows][Screen::kCols];
    int cursorRow = 1, cursorCol = 1;
    bool cursorVisible = false;
    CursorShape shape = CursorShape::Underline;
  };
  Shown shown_{};
  bool tooSmall_ = false;
  int shapeSent_ = -1;  // cursor shape last sent to the terminal, -1 none yet
};

// Leaves the terminal as it was before the session (endwin). Safe to call any number of
// times, and when no session is open; called by the destructor, before the program ends on a
// signal, and when an exception leaves main (std::terminate).
void RestoreTerminalNow();

// Whether SIGINT, SIGTERM or SIGHUP has arrived since the session was opened.
bool TerminationRequested();

}  // namespace mulvorak
