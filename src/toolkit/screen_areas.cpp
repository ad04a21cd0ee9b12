/*
 * Draws frames and keeps covered screen cells on a stack that belongs to the screen itself, so
 * saves and restores must pair up in last-in, first-out order. Drawing and restoring hide the
 * cursor while they write and then put its visibility back as they found it.
 */
#include "toolkit/screen_areas.hpp"

#include <cstddef>
#include <string>
#include <utility>

namespace mulvorak {

void DrawBox(Screen& screen, int row, int col, int width, int height, int style) {
  if (row < 1 || row > 23 || col < 1 || col > 79 || width < 2 || height < 1) return;
  if (height < 2 && style != 0) return;
  // The checks above leave at least two rows and two columns after clipping, so width - 2 below is
  // never negative. Row 20 with height 10 becomes height 5, rows 20 to 24; column 70 with width 20
  // becomes 11.
  if (row + height - 1 > 24) height = 25 - row;
  if (col + width - 1 > 80) width = 81 - col;
  const bool visible = screen.CursorVisible();
  screen.ShowCursor(false);
  struct Chars {
    char tl, tr, bl, br, h, v;
  };
  const Chars chars = style <= 0   ? Chars{' ', ' ', ' ', ' ', ' ', ' '}
                      : style == 1 ? Chars{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'}
                                   : Chars{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
  if (height == 1) {
    screen.Write(row, col, std::string(static_cast<std::size_t>(width), ' '));
  } else {
    const std::string inner(static_cast<std::size_t>(width - 2), chars.h);
    const std::string blanks(static_cast<std::size_t>(width - 2), ' ');
    screen.Write(row, col, chars.tl + inner + chars.tr);
    for (int r = row + 1; r <= row + height - 2; ++r)
      screen.Write(r, col, chars.v + blanks + chars.v);
    screen.Write(row + height - 1, col, chars.bl + inner + chars.br);
  }
  screen.ShowCursor(visible);
}

void SaveScreenArea(Screen& screen, int row, int col, int width, int height) {
  if (row < 1 || row > 24 || col < 1 || col > 80 || width < 1 || height < 1) return;
  if (row + height - 1 > 24) height = 25 - row;
  if (col + width - 1 > 80) width = 81 - col;
  SavedArea area{row, col, width, height, {}};
  area.cells.reserve(static_cast<std::size_t>(width * height));
  // Cells are stored row by row, left to right; the restore walks them with one running index and
  // depends on this order.
  for (int r = row; r < row + height; ++r)
    for (int c = col; c < col + width; ++c) area.cells.push_back(screen.At(r, c));
  screen.savedAreas.push_back(std::move(area));
}

void RestoreScreenArea(Screen& screen) {
  if (screen.savedAreas.empty()) return;
  SavedArea area = std::move(screen.savedAreas.back());
  screen.savedAreas.pop_back();
  const bool visible = screen.CursorVisible();
  screen.ShowCursor(false);
  std::size_t i = 0;
  for (int r = area.row; r < area.row + area.height; ++r) {
    int c = area.col;
    while (c < area.col + area.width) {
      // One run of neighbouring cells with equal attributes, written in its colours.
      const unsigned char attr = area.cells[i].attr;
      std::string run;
      const int start = c;
      // Attributes 7, 7, 14 in a row of three cells give two writes, one of two characters and one
      // of one. A run ends with its row at the latest.
      while (c < area.col + area.width && area.cells[i].attr == attr) {
        run += static_cast<char>(area.cells[i].ch);
        ++c;
        ++i;
      }
      screen.SetAttr(attr);
      screen.Write(r, start, run);
    }
  }
  screen.ShowCursor(visible);
}

}  // namespace mulvorak
