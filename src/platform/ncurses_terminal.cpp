#include "platform/ncurses_terminal.hpp"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <string>

#include "platform/cp437.hpp"
#include "platform/curses_library.hpp"  // after curses.h and term.h
#include "platform/escape_sequence.hpp"
#include "platform/files.hpp"
#include "platform/key_map.hpp"

namespace mulvorak {
namespace {

constexpr char kTooSmall[] = "Das Fenster muss mindestens 80 x 25 Zeichen groß sein";
constexpr int kResizeWaitMs = 500;  // how long start-up waits for the window to follow a request
constexpr int kResizePollMs = 20;
constexpr int kKeyPollMs = 100;  // how often the key wait looks at the signal flag
constexpr int kCtrlC = 3;
constexpr int kEscapeDelayMs = 25;  // bytes after Esc within this time belong to one key

// Process-wide by nature: one terminal, one set of signal handlers.
SCREEN* gSession = nullptr;
volatile sig_atomic_t gSignal = 0;
std::terminate_handler gPreviousTerminate = nullptr;
struct sigaction gOldActions[std::size(kEndSignals)];

extern "C" void OnEndSignal(int sig) { gSignal = sig; }

// Every end signal to `handler`; the handlers they had are kept in `old` when it is given.
void HandleEndSignals(void (*handler)(int), struct sigaction* old) {
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(kEndSignals[i], &action, old ? &old[i] : nullptr);
  }
}

void RestoreEndSignals() {
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
    sigaction(kEndSignals[i], &gOldActions[i], nullptr);
}

// PC palette order (black, blue, green, cyan, red, magenta, brown, light grey) to the
// terminal's (black, red, green, yellow, blue, magenta, cyan, white).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr short kBrown256 = 130;  // #af5f00 in the 256-colour cube

enum class ColourMode { None, Eight, Sixteen };
ColourMode gColourMode = ColourMode::None;

// Eight colours: one pair per (foreground 0-7, background) = fg * 8 + bg, with pair 0 (fixed
// by the library as white on black) taking light grey on black and pair 56 black on black.
short EightColourPair(int fg, int bg) {
  const int index = (fg & 7) * 8 + bg;
  return static_cast<short>(index == 0 ? 56 : index == 56 ? 0 : index);
}

void SetUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 129) {
    gColourMode = ColourMode::Sixteen;
    // The PC palette's brown is no dark yellow: where the terminal has 256 colours it is
    // drawn as brown (index 130, #af5f00), so that yellow on brown (the failing verdict)
    // stays readable. The cells keep their attribute pair.
    const auto colour = [](int pc) {
      if (pc == 6 && COLORS >= 256) return kBrown256;
      return static_cast<short>(kCursesColour[pc & 7] + (pc >= 8 ? 8 : 0));
    };
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 8; ++bg)
        init_pair(static_cast<short>(1 + fg * 8 + bg), colour(fg), colour(bg));
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    gColourMode = ColourMode::Eight;
    for (int fg = 0; fg < 8; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        const short pair = EightColourPair(fg, bg);
        if (pair != 0) init_pair(pair, kCursesColour[fg], kCursesColour[bg]);
      }
  }
}

// Attribute byte to the library's colour pair and attributes.
void ToCurses(unsigned char attr, short& pair, attr_t& flags) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  flags = (attr & 0x80) ? A_BLINK : A_NORMAL;
  switch (gColourMode) {
    case ColourMode::Sixteen: pair = static_cast<short>(1 + fg * 8 + bg); break;
    case ColourMode::Eight:
      pair = EightColourPair(fg, bg);
      if (fg >= 8) flags |= A_BOLD;  // bright foregrounds shown bold
      break;
    case ColourMode::None:
      // Without colours the backgrounds tell the parts of a screen apart: the input fields
      // (light grey) in reverse video, the emphasised texts, key names and messages (cyan)
      // underlined, bright texts bold; the masks' own green is the plain screen.
      pair = 0;
      if (bg == 7) flags |= A_REVERSE;
      if (bg == 6) flags |= A_UNDERLINE;
      if (fg >= 8) flags |= A_BOLD;
      break;
  }
}

// A string of the terminal's description; nullptr where it has none.
char* Capability(const char* name) {
  char* text = tigetstr(const_cast<char*>(name));
  return text == reinterpret_cast<char*>(-1) ? nullptr : text;
}

// The terminal's own cursor-shape sequence (steady underline 4, steady block 2), where its
// description has one.
char* CursorShapeCapability() { return Capability("Ss"); }

void SendCursorShape(int shape) {
  char* ss = CursorShapeCapability();
  if (ss == nullptr) return;
  putp(tiparm(ss, shape));
  std::fflush(stdout);
}

// The window's size as the terminal reports it now; false when it cannot say.
bool WindowSize(int& rows, int& cols) {
  struct winsize ws {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
    return false;
  rows = ws.ws_row;
  cols = ws.ws_col;
  return true;
}

// A window too small for the screen at start-up: asks the terminal to grow to 25 rows and 80
// columns (the window-size request xterm-compatible terminals honour; a dimension already
// large enough is kept, so that nothing shrinks) and waits briefly for it to do so. Terminals
// that ignore the request show the notice at once after the wait.
void AskForFullSize() {
  if (LINES >= Screen::kRows && COLS >= Screen::kCols) return;
  char request[32];
  const int length = std::snprintf(request, sizeof request, "\x1b[8;%d;%dt",
                                   std::max(LINES, Screen::kRows), std::max(COLS, Screen::kCols));
  if (::write(STDOUT_FILENO, request, static_cast<std::size_t>(length)) != length) return;
  for (int waited = 0; waited < kResizeWaitMs; waited += kResizePollMs) {
    ::usleep(kResizePollMs * 1000);
    int rows = 0, cols = 0;
    if (WindowSize(rows, cols) && rows >= Screen::kRows && cols >= Screen::kCols) {
      resizeterm(rows, cols);  // the library's own resize event then finds nothing to change
      return;
    }
  }
}

void ResetCursorShape() {
  char* se = Capability("Se");
  if (se == nullptr) return;
  putp(se);
  std::fflush(stdout);
}

void RestoreOnTerminate() {
  RestoreTerminalNow();
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

// Writes the copy the source hands over (the terminal is restored by now) and says on standard
// error where it went, or why it could not be written.
void WriteEmergencyCopy(const EmergencyCopySource& source) {
  try {
    const std::optional<EmergencyCopy> copy = source();
    if (!copy) return;
    const std::string name = copy->path.filename().string();
    const FileError error = WriteCopyOf(copy->original, copy->path, copy->bytes);
    const std::string said = error == FileError::None
                                 ? " Eingaben gesichert in " + name + " \n"
                                 : " Eingaben nicht gesichert: " + name + ": " +
                                       Cp437ToUtf8(FileErrorReason(error)) + " \n";
    std::fputs(said.c_str(), stderr);
  } catch (const std::exception&) {
    std::fputs(" Eingaben nicht gesichert \n", stderr);
  }
}

// A terminal that cannot move the cursor to a row and column (TERM=dumb, a printing
// terminal) cannot show a mask. An unknown terminal counts as able here; newterm refuses it.
bool CanAddressTheCursor() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return true;
  const bool able = Capability("cup") != nullptr;
  del_curterm(cur_term);
  return able;
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

void RestoreTerminalNow() {
  // isendwin: already restored, and not drawn since (a later refresh resumes the session).
  if (gSession == nullptr || isendwin()) return;
  ResetCursorShape();
  endwin();
}

bool TerminationRequested() {
  // Ctrl+C is a key in raw mode: while the program waits for something other than a key (a
  // print command), a Ctrl+C typed first in the input counts as the request too. Any other
  // key stays in the input for the next wait.
  if (gSignal == 0 && gSession != nullptr && !isendwin()) {
    wtimeout(stdscr, 0);
    wint_t code = 0;
    const int kind = wget_wch(stdscr, &code);
    wtimeout(stdscr, kKeyPollMs);
    if (kind == OK && code == kCtrlC) {
      gSignal = SIGINT;
    } else if (kind == KEY_CODE_YES) {
      ungetch(static_cast<int>(code));
    } else if (kind == OK) {
      unget_wch(static_cast<wchar_t>(code));
    }
  }
  return gSignal != 0;
}

std::unique_ptr<NcursesTerminal> NcursesTerminal::Open(std::string& error) {
  if (gSession != nullptr) {
    error = "Das Terminal ist bereits geöffnet.";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error =
        "Mulvorak braucht ein Terminal: die Standardeingabe und die Standardausgabe "
        "müssen ein Terminal sein.";
    return nullptr;
  }
  if (!OpenCursesLibrary(error)) return nullptr;
  if (!CanAddressTheCursor()) {
    const char* term = std::getenv("TERM");
    error = std::string("Das Terminal (TERM=") + (term ? term : "") +
            ") kann den Cursor nicht an eine Stelle setzen; der Dialog braucht ein "
            "Bildschirm-Terminal wie xterm oder linux.";
    return nullptr;
  }
  // The glyphs of code page 437 are written as Unicode; a terminal of this century takes
  // UTF-8 even where the locale was left at "C".
  std::setlocale(LC_ALL, "");
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  // Installed before the library starts, so that it leaves these signals to us.
  gSignal = 0;
  HandleEndSignals(OnEndSignal, gOldActions);

  gSession = newterm(nullptr, stdout, stdin);
  if (gSession == nullptr) {
    RestoreEndSignals();
    const char* term = std::getenv("TERM");
    error = std::string("Das Terminal kann nicht eingerichtet werden (TERM=") + (term ? term : "") +
            ").";
    return nullptr;
  }
  set_term(gSession);
  gPreviousTerminate = std::set_terminate(RestoreOnTerminate);

  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S arrive as keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);  // Esc answers at once instead of waiting for a sequence
  wtimeout(stdscr, kKeyPollMs);
  SetUpColours();
  curs_set(0);
  AskForFullSize();

  auto terminal = std::unique_ptr<NcursesTerminal>(new NcursesTerminal());
  terminal->Render();
  return terminal;
}

NcursesTerminal::~NcursesTerminal() {
  RestoreTerminalNow();
  std::set_terminate(gPreviousTerminate);
  gPreviousTerminate = nullptr;
  if (gSession != nullptr) {
    delscreen(gSession);
    gSession = nullptr;
  }
  RestoreEndSignals();
}

void NcursesTerminal::Capture(const Screen& screen) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) shown_.cells[r - 1][c - 1] = screen.At(r, c);
  shown_.cursorRow = screen.CursorRow();
  shown_.cursorCol = screen.CursorCol();
  shown_.cursorVisible = screen.CursorVisible();
  shown_.shape = screen.Shape();
}

void NcursesTerminal::Render() {
  werase(stdscr);
  if (LINES < Screen::kRows || COLS < Screen::kCols) {
    tooSmall_ = true;
    ShowCursor(0);
    wattrset(stdscr, A_NORMAL);
    mvwaddstr(stdscr, 0, 0, kTooSmall);
    // The present size on a row of its own, so that it is not split in a narrow window.
    const std::string present =
        "Jetzt " + std::to_string(COLS) + " x " + std::to_string(LINES) + " Zeichen";
    const int below = getcury(stdscr) + 1;
    if (below < LINES) mvwaddstr(stdscr, below, 0, present.c_str());
    wrefresh(stdscr);
    return;
  }
  tooSmall_ = false;
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < Screen::kCols; ++c) {
      const Cell& cell = shown_.cells[r][c];
      const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
      short pair = 0;
      attr_t flags = A_NORMAL;
      ToCurses(cell.attr, pair, flags);
      cchar_t glyph;
      setcchar(&glyph, text, flags, pair, nullptr);
      // The bottom-right cell reports an error (the cursor cannot move past it) but is drawn.
      mvwadd_wch(stdscr, r, c, &glyph);
    }
  }
  if (shown_.cursorVisible) {
    // Overwrite mode: the normal cursor, an underline; insert mode: a block. Where the
    // terminal has no shape sequence, insert mode shows the very visible cursor instead.
    const int shape = shown_.shape == CursorShape::Underline ? 1 : 2;
    const bool shapeSequence = CursorShapeCapability() != nullptr;
    ShowCursor(shapeSequence ? 1 : shape);
    wmove(stdscr, std::clamp(shown_.cursorRow, 1, Screen::kRows) - 1,
          std::clamp(shown_.cursorCol, 1, Screen::kCols) - 1);
    wrefresh(stdscr);
    if (shapeSequence && shape != shapeSent_) {
      SendCursorShape(shape == 1 ? 4 : 2);
      shapeSent_ = shape;
    }
  } else {
    ShowCursor(0);
    wrefresh(stdscr);
  }
}

void NcursesTerminal::ShowCursor(int visibility) {
  if (visibility == visibility_) return;
  // The very visible form alone need not bring a hidden cursor back (on some terminals it only
  // changes its look): the normal form comes first.
  if (visibility == 2 && visibility_ == 0) curs_set(1);
  curs_set(visibility);
  visibility_ = visibility;
}

void NcursesTerminal::EndBySignal(int sig) {
  // Blocked, not ended at once: a further end signal stays pending until the program ends
  // here, after the terminal is restored and the copy written.
  sigset_t ends;
  sigemptyset(&ends);
  for (int s : kEndSignals) sigaddset(&ends, s);
  ::pthread_sigmask(SIG_BLOCK, &ends, nullptr);
  RestoreTerminalNow();  // first: a Ctrl+C during the copy is a signal again, not a key
  if (emergencyCopy_) WriteEmergencyCopy(emergencyCopy_);
  std::_Exit(128 + sig);
}

// After an Esc: the characters that follow it within the escape delay are one key with it,
// decoded here whatever the terminal description knows (it has decoded the sequences it
// knows already). A lone Esc is Esc; anything else the program does not know is nothing.
std::optional<Key> NcursesTerminal::ReadRestOfEscape() {
  std::string after;
  wtimeout(stdscr, kEscapeDelayMs);
  while (!EscapeSequenceComplete(after)) {
    wint_t code = 0;
    const int kind = wget_wch(stdscr, &code);
    if (kind == ERR) break;  // nothing more within the delay
    if (kind == KEY_CODE_YES) {
      if (code == KEY_RESIZE) Render();
      after += '\x01';  // Esc before a key the description knows: Alt with it, no PC key
      break;
    }
    if (code == kCtrlC) EndBySignal(SIGINT);
    after += code < 0x80 ? static_cast<char>(code) : '\x01';
  }
  wtimeout(stdscr, kKeyPollMs);
  if (after.empty()) return keys::kEsc;
  return DecodeEscapeSequence(after);
}

Key NcursesTerminal::ReadKey(const Screen& screen) {
  Capture(screen);
  Render();
  while (true) {
    if (gSignal != 0) EndBySignal(gSignal);
    wint_t code = 0;
    const int kind = wget_wch(stdscr, &code);
    if (kind == ERR) continue;  // no key within the poll time
    const bool functionKey = kind == KEY_CODE_YES;
    if (functionKey && code == KEY_RESIZE) {
      Render();
      continue;
    }
    if (!functionKey && code == kCtrlC) EndBySignal(SIGINT);
    const std::optional<Key> key = !functionKey && code == keys::kEsc.ch
                                       ? ReadRestOfEscape()
                                       : MapTerminalKey(static_cast<int>(code), functionKey);
    if (tooSmall_) continue;  // the grid is not visible: a key would act unseen
    if (!key) {
      beep();  // an escape sequence of no key the program knows: refused, nothing changes
      continue;
    }
    return *key;
  }
}

void NcursesTerminal::Present(const Screen& screen) {
  Capture(screen);
  Render();
}

void NcursesTerminal::Bell() { beep(); }

std::optional<Key> NcursesTerminal::PollKey() {
  if (gSession == nullptr || isendwin()) return std::nullopt;
  wtimeout(stdscr, 0);
  wint_t code = 0;
  const int kind = wget_wch(stdscr, &code);
  wtimeout(stdscr, kKeyPollMs);
  if (kind == ERR) return std::nullopt;
  const bool functionKey = kind == KEY_CODE_YES;
  if (functionKey && code == KEY_RESIZE) {
    Render();
    return std::nullopt;
  }
  if (!functionKey && code == kCtrlC) {
    gSignal = SIGINT;
    return std::nullopt;
  }
  if (!functionKey && code == keys::kEsc.ch) return ReadRestOfEscape();
  return MapTerminalKey(static_cast<int>(code), functionKey);
}

}  // namespace mulvorak
