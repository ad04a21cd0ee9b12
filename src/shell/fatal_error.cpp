#include "shell/fatal_error.hpp"

#include "data/number_format.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {

std::string FatalMessage(int code) {
  switch (code) {
    case kErrorFileNotFound:
      return " Diese Eingabe-Datei ist nicht vorhanden; das Programm wird beendet ";
    case kErrorDivisionByZero: return " Division durch Null, Programm wird beendet ";
    default:
      return " Unerwarteter Fehler :  Fehler-Code = " + FreeFormat(static_cast<float>(code)) +
             ",  Programm wird beendet ";
  }
}

namespace {

// Writes at the cursor like a text screen does: past column 80 the text goes on at column 1
// of the next row, and stops at the end of row 25.
void WriteWrapping(Screen& screen, const std::string& text) {
  int row = screen.CursorRow();
  int col = screen.CursorCol();
  for (char c : text) {
    if (col > Screen::kCols) {
      col = 1;
      ++row;
    }
    if (row > Screen::kRows) break;
    screen.Write(row, col, std::string(1, c));
    ++col;
  }
}

}  // namespace

void ShowFatalError(Console& console, int code) {
  Screen& screen = console.screen;
  SetColours(screen, kInputEmphasis);
  const std::string message = FatalMessage(code);
  if (code == kErrorFileNotFound) {
    SaveScreenArea(screen, 21, 7, 70, 1);
    screen.Write(21, 7, message);
  } else {
    WriteWrapping(screen, message);
  }
  console.ReadKey();
}

}  // namespace mulvorak
