// ncurses (with its terminfo library) is opened when the dialogue opens its terminal, not when
// the program starts: a batch call never maps it. The terminal code calls ncurses' functions by
// their own names, which curses_library.cpp defines, opening the library on the first call;
// ncurses' variables (stdscr, LINES, COLS, COLORS, COLOR_PAIRS, cur_term) are reached through
// the names defined below, which a file includes after curses.h and term.h.
#pragma once

#include <curses.h>
#include <term.h>

#include <string>

namespace mulvorak {

// The library, by the name its package gives it (terminfo's comes with it).
inline constexpr const char* kCursesLibrary = "libncursesw.so.6";

// Opens ncurses (once, from any thread). False, and the German message of what is missing in
// `error`, when it cannot be opened.
bool OpenCursesLibrary(std::string& error);

// The library's variables, once it is open (before that, blanks that no one reads).
struct CursesVariables {
  WINDOW** screen;      // stdscr
  TERMINAL** terminal;  // cur_term
  int* lineCount;       // LINES (lines and columns are terminfo's own names)
  int* columnCount;     // COLS
  int* colours;
  int* colourPairs;
};
const CursesVariables& Curses();

}  // namespace mulvorak

#define stdscr (*::mulvorak::Curses().screen)
#define cur_term (*::mulvorak::Curses().terminal)
#define LINES (*::mulvorak::Curses().lineCount)
#define COLS (*::mulvorak::Curses().columnCount)
#define COLORS (*::mulvorak::Curses().colours)
#define COLOR_PAIRS (*::mulvorak::Curses().colourPairs)
