// The functions are defined here under their own names, so curses.h must not turn them into
// macros.
#define NCURSES_NOMACROS
#include "platform/curses_library.hpp"

#include <dlfcn.h>

#include <cstdarg>
#include <stdexcept>

#include "platform/shared_library.hpp"

namespace mulvorak {

namespace {

struct Library {
  void* handle = nullptr;
  std::string error;
};

// Opened once, by the terminal's first call (from any thread).
const Library& Ncurses() {
  static const Library library = [] {
    Library opened;
    opened.handle = OpenSharedLibrary(kCursesLibrary, "gibt es keinen Dialog", opened.error);
    return opened;
  }();
  return library;
}

// A function or variable of the library (terminfo's included); the terminal opens the library
// before its first call, so a missing one is a broken installation.
void* Symbol(const char* name) {
  const Library& library = Ncurses();
  if (!library.handle) throw std::runtime_error(library.error);
  void* symbol = dlsym(library.handle, name);
  if (!symbol) throw std::runtime_error(std::string(kCursesLibrary) + ": " + name + " fehlt");
  return symbol;
}

}  // namespace

bool OpenCursesLibrary(std::string& error) {
  if (Ncurses().handle) return true;
  error = Ncurses().error;
  return false;
}

const CursesVariables& Curses() {
  static const CursesVariables variables = [] {
    if (!Ncurses().handle) {
      static WINDOW* noScreen = nullptr;
      static TERMINAL* noTerminal = nullptr;
      static int zero[4] = {};
      return CursesVariables{&noScreen, &noTerminal, &zero[0], &zero[1], &zero[2], &zero[3]};
    }
    return CursesVariables{
        static_cast<WINDOW**>(Symbol("stdscr")), static_cast<TERMINAL**>(Symbol("cur_term")),
        static_cast<int*>(Symbol("LINES")),      static_cast<int*>(Symbol("COLS")),
        static_cast<int*>(Symbol("COLORS")),     static_cast<int*>(Symbol("COLOR_PAIRS"))};
  }();
  return variables;
}

}  // namespace mulvorak

// The functions the terminal calls, each passed on unchanged to the library's own. A function
// of ncurses that the terminal starts to call is added here (the link names any missing).
#define MULVORAK_CURSES_CALL(result, name, parameters, arguments)                              \
  extern "C" result name parameters {                                                          \
    static const auto function = reinterpret_cast<decltype(&::name)>(mulvorak::Symbol(#name)); \
    return function arguments;                                                                 \
  }

MULVORAK_CURSES_CALL(int, beep, (void), ())
MULVORAK_CURSES_CALL(int, curs_set, (int a0), (a0))
MULVORAK_CURSES_CALL(int, del_curterm, (TERMINAL * a0), (a0))
MULVORAK_CURSES_CALL(void, delscreen, (SCREEN * a0), (a0))
MULVORAK_CURSES_CALL(int, endwin, (void), ())
MULVORAK_CURSES_CALL(int, getcury, (const WINDOW* a0), (a0))
MULVORAK_CURSES_CALL(bool, has_colors, (void), ())
MULVORAK_CURSES_CALL(int, init_pair, (NCURSES_PAIRS_T a0, NCURSES_COLOR_T a1, NCURSES_COLOR_T a2),
                     (a0, a1, a2))
MULVORAK_CURSES_CALL(int, intrflush, (WINDOW * a0, bool a1), (a0, a1))
MULVORAK_CURSES_CALL(bool, isendwin, (void), ())
MULVORAK_CURSES_CALL(int, keypad, (WINDOW * a0, bool a1), (a0, a1))
MULVORAK_CURSES_CALL(int, mvwadd_wch, (WINDOW * a0, int a1, int a2, const cchar_t* a3),
                     (a0, a1, a2, a3))
MULVORAK_CURSES_CALL(int, mvwaddstr, (WINDOW * a0, int a1, int a2, const char* a3),
                     (a0, a1, a2, a3))
MULVORAK_CURSES_CALL(SCREEN*, newterm, (const char* a0, FILE* a1, FILE* a2), (a0, a1, a2))
MULVORAK_CURSES_CALL(int, noecho, (void), ())
MULVORAK_CURSES_CALL(int, nonl, (void), ())
MULVORAK_CURSES_CALL(int, putp, (const char* a0), (a0))
MULVORAK_CURSES_CALL(int, raw, (void), ())
MULVORAK_CURSES_CALL(int, resizeterm, (int a0, int a1), (a0, a1))
MULVORAK_CURSES_CALL(int, set_escdelay, (int a0), (a0))
MULVORAK_CURSES_CALL(SCREEN*, set_term, (SCREEN * a0), (a0))
MULVORAK_CURSES_CALL(int, setcchar,
                     (cchar_t * a0, const wchar_t* a1, const attr_t a2, NCURSES_PAIRS_T a3,
                      const void* a4),
                     (a0, a1, a2, a3, a4))
MULVORAK_CURSES_CALL(int, setupterm, (const char* a0, int a1, int* a2), (a0, a1, a2))
MULVORAK_CURSES_CALL(int, start_color, (void), ())
MULVORAK_CURSES_CALL(char*, tigetstr, (const char* a0), (a0))
MULVORAK_CURSES_CALL(int, unget_wch, (const wchar_t a0), (a0))
MULVORAK_CURSES_CALL(int, ungetch, (int a0), (a0))
MULVORAK_CURSES_CALL(int, wattrset, (WINDOW * a0, int a1), (a0, a1))
MULVORAK_CURSES_CALL(int, werase, (WINDOW * a0), (a0))
MULVORAK_CURSES_CALL(int, wget_wch, (WINDOW * a0, wint_t* a1), (a0, a1))
MULVORAK_CURSES_CALL(int, wmove, (WINDOW * a0, int a1, int a2), (a0, a1, a2))
MULVORAK_CURSES_CALL(int, wrefresh, (WINDOW * a0), (a0))
MULVORAK_CURSES_CALL(void, wtimeout, (WINDOW * a0, int a1), (a0, a1))

// tiparm takes as many numbers as the capability asks for; the terminal's one capability with
// a parameter (the cursor shape, Ss) takes one.
extern "C" char* tiparm(const char* capability, ...) {
  static const auto function = reinterpret_cast<decltype(&::tiparm)>(mulvorak::Symbol("tiparm"));
  va_list numbers;
  va_start(numbers, capability);
  const int number = va_arg(numbers, int);
  va_end(numbers);
  return function(capability, number);
}
