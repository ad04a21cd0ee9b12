#include "toolkit/headers.hpp"

#include <initializer_list>
#include <string>

#include "toolkit/screen_areas.hpp"

namespace mulvorak {
namespace {

const std::string& Entry(const TextTable& texts, int index) {
  static const std::string kNone;
  return index >= 1 && index < static_cast<int>(texts.size()) ? texts[index] : kNone;
}

// Steps shared by both heads: the two title panels, the strip, and the title texts.
void DrawHead(Screen& screen, int stripCol, int stripWidth) {
  DrawBox(screen, 3, 1, 10, 2, 0);
  DrawBox(screen, 3, 16, 65, 2, 0);
  DrawBox(screen, 6, stripCol, stripWidth, 1, 0);
}

void WriteTitles(Screen& screen, const TextTable& texts) {
  screen.Write(3, 2, Entry(texts, 3));   // program name
  screen.Write(4, 2, Entry(texts, 1));   // name of the current screen
  screen.Write(3, 17, Entry(texts, 4));  // first title line
  screen.Write(4, 17, Entry(texts, 6));  // second title line
}

struct Column {
  int col, width;
};

void DrawTable(Screen& screen, int tableHeight, std::initializer_list<Column> columns) {
  for (const Column& c : columns) DrawBox(screen, 8, c.col, c.width, tableHeight, 1);
}

}  // namespace

void DrawScreenHead(Screen& screen, int stripCol, int stripWidth, const TextTable& texts) {
  const bool visible = screen.CursorVisible();
  screen.ShowCursor(false);
  DrawHead(screen, stripCol, stripWidth);
  WriteTitles(screen, texts);
  screen.ShowCursor(visible);
}

void DrawInputHeader(Screen& screen, int stripCol, int stripWidth, int tableHeight,
                     const TextTable& texts, int subTitleCol, int subTitleEntry,
                     ColourPair columnHeads) {
  const bool visible = screen.CursorVisible();
  screen.ShowCursor(false);
  DrawHead(screen, stripCol, stripWidth);
  DrawTable(screen, tableHeight, {{1, 12}, {13, 9}, {22, 15}, {37, 44}});
  WriteTitles(screen, texts);
  screen.Write(6, subTitleCol, Entry(texts, subTitleEntry));
  SetColours(screen, columnHeads);
  screen.Write(9, 3, "Eingaben");
  screen.Write(9, 15, "Dimen.");
  screen.Write(9, 24, "Bezeichnung");
  screen.Write(9, 52, "Erl\x84uterungen");
  screen.Write(10, 2, std::string(10, '-'));
  screen.Write(10, 14, std::string(7, '-'));
  screen.Write(10, 23, std::string(13, '-'));
  screen.Write(10, 38, std::string(42, '-'));
  screen.ShowCursor(visible);
}

void DrawResultHeader(Screen& screen, int stripCol, int stripWidth, int tableHeight,
                      const TextTable& texts, ColourPair columnHeads) {
  const bool visible = screen.CursorVisible();
  screen.ShowCursor(false);
  DrawHead(screen, stripCol, stripWidth);
  DrawTable(screen, tableHeight, {{1, 12}, {13, 9}, {22, 19}, {41, 6}, {47, 34}});
  WriteTitles(screen, texts);
  SetColours(screen, columnHeads);
  screen.Write(9, 3, "Ergebnis");
  screen.Write(9, 15, "Dimen.");
  screen.Write(9, 26, "Bezeichnung");
  screen.Write(9, 43, "Gl.");
  screen.Write(9, 57, "Erl\x84uterungen");
  screen.Write(10, 2, std::string(10, '-'));
  screen.Write(10, 14, std::string(7, '-'));
  screen.Write(10, 23, std::string(17, '-'));
  screen.Write(10, 42, std::string(4, '-'));
  screen.Write(10, 48, std::string(32, '-'));
  screen.ShowCursor(visible);
}

}  // namespace mulvorak
