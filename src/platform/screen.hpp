// The 25x80 text screen in memory: every cell holds a code page 437 character and an
// attribute byte. All drawing of the program goes into this grid; a terminal backend only
// shows it. The saved-area stack behind every message lives here too.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mulvorak {

// Attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blinking.
constexpr unsigned char MakeAttr(int fg, int bg) {
  return static_cast<unsigned char>((fg & 0x0F) | ((bg & 0x07) << 4));
}

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = MakeAttr(7, 0);
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Underline, Block };  // scan lines 6-7 (overwrite) / 0-7 (insert)

// One entry of the saved-area stack: the clipped rectangle and its cells row by row.
struct SavedArea {
  int row = 0, col = 0, width = 0, height = 0;
  std::vector<Cell> cells;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen();

  // Current colours, used by every write and by Clear.
  void SetColours(int fg, int bg) { attr_ = MakeAttr(fg, bg); }
  void SetAttr(unsigned char attr) { attr_ = attr; }
  unsigned char Attr() const { return attr_; }
  int Foreground() const { return attr_ & 0x0F; }
  int Background() const { return (attr_ >> 4) & 0x07; }

  // Writes code page 437 bytes from (row, col) in the current colours; what would pass
  // column 80 is dropped. The write position (not the visible cursor) moves behind the
  // text, so WriteAtCursor can continue there.
  void Write(int row, int col, std::string_view text);
  void WriteAtCursor(std::string_view text);
  // Every cell blank in the current colours; write position to row 1, column 1.
  void Clear();

  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
  void Put(int row, int col, Cell cell) { cells_[Index(row, col)] = cell; }
  static bool Inside(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }

  // Cursor: position (also the write position), visibility and shape.
  void SetCursor(int row, int col) {
    cursorRow_ = row;
    cursorCol_ = col;
  }
  int CursorRow() const { return cursorRow_; }
  int CursorCol() const { return cursorCol_; }
  void ShowCursor(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorShape(CursorShape shape) { shape_ = shape; }
  CursorShape Shape() const { return shape_; }

  // For tests and backends: one row as code page 437 bytes, as UTF-8, and its attributes.
  std::string RowText(int row) const;
  std::string RowUtf8(int row) const;
  std::vector<unsigned char> RowAttrs(int row) const;
  // Text of columns [col, col + width) of a row, code page 437 bytes.
  std::string TextAt(int row, int col, int width) const;

  // The program-wide saved-area stack (last in, first out); see toolkit/screen_areas.
  std::vector<SavedArea> savedAreas;

 private:
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  std::array<Cell, kRows * kCols> cells_{};
  unsigned char attr_ = MakeAttr(7, 0);
  int cursorRow_ = 1, cursorCol_ = 1;
  bool cursorVisible_ = false;
  CursorShape shape_ = CursorShape::Underline;
};

}  // namespace mulvorak
