/*
 * Holds the drawing side of the in-memory screen grid: writes store characters with the current
 * attribute at a moving write position, and the row readers copy cells back out.
 */
#include "platform/screen.hpp"

#include "platform/cp437.hpp"

namespace mulvorak {

Screen::Screen() { cells_.fill(Cell{}); }

void Screen::Write(int row, int col, std::string_view text) {
  cursorRow_ = row;
  cursorCol_ = col;
  WriteAtCursor(text);
}

void Screen::WriteAtCursor(std::string_view text) {
  for (char c : text) {
    if (Inside(cursorRow_, cursorCol_)) {
      cells_[Index(cursorRow_, cursorCol_)] = Cell{static_cast<unsigned char>(c), attr_};
    }
    // The position stops at column 81, so five characters written from column 78 fill 78 to 80 and
    // lose the last two.
    if (cursorCol_ <= kCols) ++cursorCol_;
  }
}

void Screen::Clear() {
  cells_.fill(Cell{' ', attr_});
  cursorRow_ = 1;
  cursorCol_ = 1;
}

std::string Screen::RowText(int row) const { return TextAt(row, 1, kCols); }

std::string Screen::TextAt(int row, int col, int width) const {
  std::string text;
  for (int c = col; c < col + width && c <= kCols; ++c) text += static_cast<char>(At(row, c).ch);
  return text;
}

std::string Screen::RowUtf8(int row) const { return Cp437ToUtf8(RowText(row)); }

std::vector<unsigned char> Screen::RowAttrs(int row) const {
  std::vector<unsigned char> attrs;
  for (int c = 1; c <= kCols; ++c) attrs.push_back(At(row, c).attr);
  return attrs;
}

}  // namespace mulvorak
