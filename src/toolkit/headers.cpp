/*
 * Paints the fixed upper part of a screen in layers, blank panels and frames first and the texts
 * over them, because each box blanks its own inside. The three public functions share the same
 * panels and titles; two of them add a table laid out by a constant column list. Each hides the
 * cursor while it draws and then puts back the visibility it found.
 */
#include "toolkit/headers.hpp"

#include <array>
#include <span>
#include <string>

#include "toolkit/screen_areas.hpp"

namespace mulvorak {
namespace {

// Gives an empty text for index 0, a negative index or one past the end, so a short table leaves a
// gap on the screen. The static string keeps the returned reference valid.
const std::string& Entry(const TextTable& texts, int index) {
  static const std::string kNone;
  return index >= 1 && index < static_cast<int>(texts.size()) ? texts[index] : kNone;
}

// Steps shared by both heads: the two title panels, the strip, and the title texts.
void DrawHead(Screen& screen, int stripCol, int stripWidth) {
  DrawBox(screen, 3, 1, 10, 2, 0);
  DrawBox(screen, 3, 16, 65, 2, 0);
  // Height 1 works here because the style is 0; DrawBox ignores a framed box that low.
  DrawBox(screen, 6, stripCol, stripWidth, 1, 0);
}

void WriteTitles(Screen& screen, const TextTable& texts) {
  screen.Write(3, 2, Entry(texts, 3));   // program name
  screen.Write(4, 2, Entry(texts, 1));   // name of the current screen
  screen.Write(3, 17, Entry(texts, 4));  // first title line
  screen.Write(4, 17, Entry(texts, 6));  // second title line
}

// One column of the table: its frame, and its head on row 9 over a dashed line that fills
// the frame's inside on row 10.
struct Column {
  int col, width;
  int headCol;
  const char* head;
};

// Each column starts where the one before ends (1 + 12 = 13, 13 + 9 = 22, 22 + 15 = 37) and the
// last ends at column 80, so changing a width means moving its neighbours.
constexpr std::array<Column, 4> kInputColumns = {{{1, 12, 3, "Eingaben"},
                                                  {13, 9, 15, "Dimen."},
                                                  {22, 15, 24, "Bezeichnung"},
                                                  {37, 44, 52, "Erl\x84uterungen"}}};
constexpr std::array<Column, 5> kResultColumns = {{{1, 12, 3, "Ergebnis"},
                                                   {13, 9, 15, "Dimen."},
                                                   {22, 19, 26, "Bezeichnung"},
                                                   {41, 6, 43, "Gl."},
                                                   {47, 34, 57, "Erl\x84uterungen"}}};

// The frames start on row 8. Rows 9 and 10 lie inside them from tableHeight 4 up; above 17 DrawBox
// cuts the height at row 24.
void DrawTable(Screen& screen, int tableHeight, std::span<const Column> columns) {
  for (const Column& c : columns) DrawBox(screen, 8, c.col, c.width, tableHeight, 1);
}

void WriteColumnHeads(Screen& screen, ColourPair columnHeads, std::span<const Column> columns) {
  SetColours(screen, columnHeads);
  for (const Column& c : columns) screen.Write(9, c.headCol, c.head);
  for (const Column& c : columns) screen.Write(10, c.col + 1, std::string(c.width - 2, '-'));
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
  DrawTable(screen, tableHeight, kInputColumns);
  WriteTitles(screen, texts);
  // Has to follow DrawHead, which blanks row 6.
  screen.Write(6, subTitleCol, Entry(texts, subTitleEntry));
  WriteColumnHeads(screen, columnHeads, kInputColumns);
  screen.ShowCursor(visible);
}

void DrawResultHeader(Screen& screen, int stripCol, int stripWidth, int tableHeight,
                      const TextTable& texts, ColourPair columnHeads) {
  const bool visible = screen.CursorVisible();
  screen.ShowCursor(false);
  DrawHead(screen, stripCol, stripWidth);
  DrawTable(screen, tableHeight, kResultColumns);
  WriteTitles(screen, texts);
  WriteColumnHeads(screen, columnHeads, kResultColumns);
  screen.ShowCursor(visible);
}

}  // namespace mulvorak
