#include "shell/title_screen.hpp"

#include <string_view>

#include "toolkit/colours.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {

namespace {

// The method question of row 19 (75 characters); its three emphasised letters are the
// initials of the three methods and the letters the method field accepts.
constexpr std::string_view kMethodQuestion =
    "Wahl des Verfahrens nach \"Windels\", \"Mang\" oder nach der Schalenmethode ?  ";
static_assert(kMethodQuestion.size() == 75);

struct TitleText {
  int row, col;
  std::string_view text;
  bool emphasis;
};

// The fixed texts of the title after the date and the two title lines.
constexpr TitleText kTitleTexts[] = {
    {4, 3, " Men\x81 A ", false},
    {7, 3, "Programm-Name :  Mulvorak", false},
    {7, 51, kProgramDateLine, false},
    {15, 3, "Projektangabe :  ", false},
    {16, 3, "Positionstext :  ", false},
    {19, 3, kMethodQuestion, false},
    {19, 29, "W", true},
    {19, 40, "M", true},
    {19, 60, "S", true},
    {22, 3, "Den Namen einer bereits vorhandenen oder einer neuen Eingabe-Datei angeben :", false},
    {22, 27, "vorhandenen", true},
    {22, 44, "einer neuen", true},
    {23, 35, ".ZUB", false},
    {23, 52, ".ZUB", false},
};

}  // namespace

void DrawTitleScreen(Screen& screen, ProgramState& state) {
  state.currentStartField = 1;
  SetColours(screen, kClearColours);
  screen.Clear();
  SetColours(screen, kInputColours);
  DrawBox(screen, 3, 1, 12, 2, 0);
  DrawBox(screen, 3, 16, 65, 2, 0);
  DrawBox(screen, 6, 1, 80, 19, 1);
  screen.Write(3, 2, state.today);
  screen.Write(3, 17, state.texts[4]);
  screen.Write(4, 17, state.texts[6]);
  for (const TitleText& t : kTitleTexts) {
    SetColours(screen, t.emphasis ? kInputEmphasis : kInputColours);
    screen.Write(t.row, t.col, t.text);
  }
  SetColours(screen, kInputColours);
}

}  // namespace mulvorak
