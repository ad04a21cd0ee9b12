/*
 * Checks the screen heads cell by cell: a head is drawn on a screen pre-filled with dots, then its
 * characters and colours are compared with pictures of the expected result. Texts supplies the
 * strings a head reads, Dotted the background, and AttrOf translates the letters of a colour
 * picture into attributes. Each test sets the caller's colours before drawing, because the heads
 * take those from the screen itself, while the colours of the column heads are passed as an
 * argument. Two tests compare whole screens through ExpectPicture; the last one looks at three
 * rows that depend on the table height and the strip arguments.
 */
#include "toolkit/headers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/cp437.hpp"

namespace mulvorak {
namespace {

using Picture = std::array<const char*, Screen::kRows>;

// The texts the heads read: program name (3), the current screen (1), the title lines (4, 6)
// and the sub-title of mask W-1 (10).
TextTable Texts(const char* screenName) {
  // Value-initialised, so the entries not assigned below hold no leftover data. The indices are
  // the ones the heads look up, and a changed index here has to follow a change there.
  TextTable texts{};
  // The screen holds one code page 437 byte per cell, while an umlaut in UTF-8 takes two bytes.
  // Without the conversion "Menü W-1" would fill 9 cells instead of 8 and no longer fit the
  // 10-cell block with a blank on either side.
  texts[1] = Utf8ToCp437(screenName);
  texts[3] = "Mulvorak";
  // Both title lines are 63 cells long after conversion. With one blank on each side they fill the
  // 65 cells from column 16 to column 80, so a longer title would no longer match the pictures.
  texts[4] = Utf8ToCp437("Tragsicherheits- und Stabilitätsnachweise für erdgedeckte Tanks");
  texts[6] = Utf8ToCp437("nach den Verfahren von \"Windels\", \"Mang\" und der Schalenmethode");
  // 36 cells long: written from column 23 it ends at column 58, which leaves one blank at each end
  // of the strip on columns 22 to 59.
  texts[10] = Utf8ToCp437("Eingaben für Geometrie und Werkstoff");
  return texts;
}

// Every cell starts as '.' in 7 on 0, so that the pictures show which cells a head touches.
Screen Dotted() {
  // No colours are set before the dots are written, so the cells carry the attribute of a new
  // screen. AttrOf relies on that being 7 on 0 for its '.'.
  Screen screen;
  for (int r = 1; r <= Screen::kRows; ++r) screen.Write(r, 1, std::string(Screen::kCols, '.'));
  return screen;
}

// Attribute letters: '.' untouched (7 on 0), 'g' the current colours of the caller (0 on 2),
// 'h' the column-head colours (14 on 6 here, to tell the two apart).
unsigned char AttrOf(char letter) {
  // A letter other than 'g' or 'h' also yields 7 on 0, so a mistyped letter in a colour picture
  // counts as an untouched cell instead of being reported.
  return letter == 'g' ? MakeAttr(0, 2) : letter == 'h' ? MakeAttr(14, 6) : MakeAttr(7, 0);
}

// Rows and columns of the screen count from 1, the pictures from 0, hence the -1 on each index.
// The checks are EXPECT and not ASSERT, so one run reports all differing rows and cells instead of
// stopping at the first.
void ExpectPicture(const Screen& screen, const Picture& text, const Picture& attrs) {
  for (int r = 1; r <= Screen::kRows; ++r) {
    // The text is compared as a whole row in UTF-8. Single cells can't be picked out of the text
    // picture by index, since frame characters and umlauts take several bytes there.
    EXPECT_EQ(screen.RowUtf8(r), text[r - 1]) << "row " << r;
    const auto rowAttrs = screen.RowAttrs(r);
    // Indexing by column works here because the colour pictures are plain ASCII with 80 letters a
    // row. Row 3, column 11 reads attrs[2][10], the first '.' behind the ten 'g', and so expects 7
    // on 0.
    for (int c = 1; c <= Screen::kCols; ++c)
      EXPECT_EQ(rowAttrs[c - 1], AttrOf(attrs[r - 1][c - 1])) << "row " << r << ", column " << c;
  }
}

// The same pair is written out in AttrOf for 'h' and in the checks of the colours left set after
// drawing; all of them have to change together.
constexpr ColourPair kHeads{14, 6};

// The table starts on row 8, so height 17 puts its bottom edge on row 24 (8 + 17 - 1) and row 25
// keeps its dots. The four boxes are 12, 9, 15 and 44 cells wide and together fill the 80 columns.
TEST(Headers, InputHeaderOfMaskW1) {
  // Mask W-1's call: strip column 22, width 38, table height 17, sub-title entry 10 at
  // column 23. Picture laid out cell by cell from the drawing steps of the head.
  const Picture text = {
      "................................................................................",
      "................................................................................",
      " Mulvorak ..... Tragsicherheits- und Stabilitätsnachweise für erdgedeckte Tanks ",
      " Menü W-1 ..... nach den Verfahren von \"Windels\", \"Mang\" und der Schalenmethode ",
      "................................................................................",
      "..................... Eingaben für Geometrie und Werkstoff .....................",
      "................................................................................",
      "┌──────────┐┌───────┐┌─────────────┐┌──────────────────────────────────────────┐",
      "│ Eingaben ││ Dimen.││ Bezeichnung ││              Erläuterungen               │",
      "│----------││-------││-------------││------------------------------------------│",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "│          ││       ││             ││                                          │",
      "└──────────┘└───────┘└─────────────┘└──────────────────────────────────────────┘",
      "................................................................................",
  };
  // On row 9 just the words have the column-head colours; the blanks around them keep the
  // caller's. On row 10 the dashes have them from frame to frame, while the frame lines stay in
  // the caller's colours.
  const Picture attrs = {
      "................................................................................",
      "................................................................................",
      "gggggggggg.....ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggg.....ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "................................................................................",
      ".....................gggggggggggggggggggggggggggggggggggggg.....................",
      "................................................................................",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gghhhhhhhhgggghhhhhhggghhhhhhhhhhhggggggggggggggggghhhhhhhhhhhhhgggggggggggggggg",
      "ghhhhhhhhhhgghhhhhhhgghhhhhhhhhhhhhgghhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "................................................................................",
  };
  Screen screen = Dotted();
  // Has to come before the head is drawn and after Dotted: the head takes over the colours current
  // at the call, and the dots must not have them.
  SetColours(screen, kInputColours);
  // Switched on so that the last check can show that the head gives a visible cursor back.
  screen.ShowCursor(true);
  DrawInputHeader(screen, 22, 38, 17, Texts("Menü W-1"), 23, 10, kHeads);
  ExpectPicture(screen, text, attrs);
  EXPECT_EQ(screen.Attr(), MakeAttr(14, 6));  // the column-head colours stay set
  EXPECT_TRUE(screen.CursorVisible());        // hidden only while drawing
}

// Compared with the input head there is an extra box "Gl." of 6 cells and the third box grows from
// 15 to 19; the last one shrinks from 44 to 34 to make up for both.
TEST(Headers, ResultHeaderOfScreenW4) {
  // Screen W-4's call: strip column 20, width 41, table height 17; the strip stays blank for
  // the caller's sub-title.
  const Picture text = {
      "................................................................................",
      "................................................................................",
      " Mulvorak ..... Tragsicherheits- und Stabilitätsnachweise für erdgedeckte Tanks ",
      " Menü W-4 ..... nach den Verfahren von \"Windels\", \"Mang\" und der Schalenmethode ",
      "................................................................................",
      "...................                                         ....................",
      "................................................................................",
      "┌──────────┐┌───────┐┌─────────────────┐┌────┐┌────────────────────────────────┐",
      "│ Ergebnis ││ Dimen.││   Bezeichnung   ││ Gl.││         Erläuterungen          │",
      "│----------││-------││-----------------││----││--------------------------------│",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "│          ││       ││                 ││    ││                                │",
      "└──────────┘└───────┘└─────────────────┘└────┘└────────────────────────────────┘",
      "................................................................................",
  };
  // The strip on row 6 covers columns 20 to 60 (20 + 41 - 1). It holds blanks in the caller's
  // colours, so the colour picture shows its extent as clearly as the text does.
  const Picture attrs = {
      "................................................................................",
      "................................................................................",
      "gggggggggg.....ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggg.....ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "................................................................................",
      "...................ggggggggggggggggggggggggggggggggggggggggg....................",
      "................................................................................",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gghhhhhhhhgggghhhhhhggggghhhhhhhhhhhgggggghhhggggggggggghhhhhhhhhhhhhggggggggggg",
      "ghhhhhhhhhhgghhhhhhhgghhhhhhhhhhhhhhhhhgghhhhgghhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
      "................................................................................",
  };
  Screen screen = Dotted();
  // The input colours serve for a result head too, because AttrOf knows 'g' as one fixed pair, 0
  // on 2.
  SetColours(screen, kInputColours);
  DrawResultHeader(screen, 20, 41, 17, Texts("Menü W-4"), kHeads);
  ExpectPicture(screen, text, attrs);
  EXPECT_EQ(screen.Attr(), MakeAttr(14, 6));
  // Unlike the test of the input head, this one never calls ShowCursor, and the cursor has to be
  // hidden after the drawing.
  EXPECT_FALSE(screen.CursorVisible());
}

// Both pictures use height 17, so a bottom edge fixed on row 24 would pass them. A second height
// shows that the edge follows the argument: 8 + 5 - 1 = 12.
TEST(Headers, ShorterTableEndsWithItsBottomRow) {
  // Table height 5: frames on rows 8 to 12, below them the screen as it was.
  Screen screen = Dotted();
  // The caller and the column heads share one colour pair here, which is enough because this test
  // compares characters and no attributes.
  SetColours(screen, kResultColours);
  DrawResultHeader(screen, 33, 15, 5, Texts("Menü W-8"), kResultColours);
  EXPECT_EQ(screen.RowUtf8(12),
            "└──────────┘└───────┘└─────────────────┘└────┘└────────────────────────────────┘");
  // The row directly below the bottom edge, where a table drawn one row too long would show first.
  EXPECT_EQ(screen.RowUtf8(13), std::string(80, '.'));
  // Strip column 33 with width 15 covers columns 33 to 47, so 32 dots remain on its left and 33 on
  // its right.
  EXPECT_EQ(screen.RowUtf8(6), std::string(32, '.') + std::string(15, ' ') + std::string(33, '.'));
}

}  // namespace
}  // namespace mulvorak
