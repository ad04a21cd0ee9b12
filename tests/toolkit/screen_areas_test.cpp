/*
 * Draws boxes and pushes and pops saved areas on an in-memory screen, then compares the cells with
 * hand-built rows or with a copy taken earlier. Every case starts from a screen of dots, so a cell
 * written by mistake shows up as a missing dot. The calls share the screen's current colours and
 * its stack of saved areas: drawing uses the colours set last, saving pushes, and restoring pops
 * the newest entry and takes over its colours. The order of the calls is therefore part of what is
 * tested.
 */
#include "toolkit/screen_areas.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

constexpr unsigned char kGreen = MakeAttr(0, 2);  // input colours, black on green

// A screen whose every cell shows where it came from: '.' in 7 on 0.
Screen Dotted() {
  Screen screen;
  for (int r = 1; r <= Screen::kRows; ++r) screen.Write(r, 1, std::string(Screen::kCols, '.'));
  return screen;
}

// Compares cells only, not the current colours or the saved stack, so cases that care about those
// check Attr() and savedAreas separately.
bool SameCells(const Screen& a, const Screen& b) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      if (!(a.At(r, c) == b.At(r, c))) return false;
  return true;
}

std::string Row(const Screen& screen, int row) { return screen.RowUtf8(row); }

TEST(DrawBox, FullWidthFrameCoversRows6To24AndTallerOnesAreClipped) {
  // The title screen's frame: row 6, column 1, width 80, height 19.
  Screen screen = Dotted();
  SetColours(screen, kInputColours);
  DrawBox(screen, 6, 1, 80, 19, 1);
  std::string top = "┌", middle = "│", bottom = "└";
  for (int i = 0; i < 78; ++i) {
    top += "─";
    middle += " ";
    bottom += "─";
  }
  top += "┐";
  middle += "│";
  bottom += "┘";
  EXPECT_EQ(Row(screen, 5), std::string(80, '.'));
  EXPECT_EQ(Row(screen, 6), top);
  for (int r = 7; r <= 23; ++r) EXPECT_EQ(Row(screen, r), middle) << r;
  EXPECT_EQ(Row(screen, 24), bottom);
  EXPECT_EQ(Row(screen, 25), std::string(80, '.'));  // row 25 is never drawn
  for (int r = 6; r <= 24; ++r)
    EXPECT_EQ(screen.RowAttrs(r), std::vector<unsigned char>(80, kGreen)) << r;

  Screen taller = Dotted();
  SetColours(taller, kInputColours);
  // Height 20 from row 6 would end on row 25; the frame must be closed on row 24 instead, just as
  // with height 19.
  DrawBox(taller, 6, 1, 80, 20, 1);
  EXPECT_TRUE(SameCells(screen, taller));
}

TEST(DrawBox, HeightOneIsABlankStripOnlyInStyleZero) {
  Screen screen = Dotted();
  const Screen untouched = screen;
  SetColours(screen, kInputColours);
  DrawBox(screen, 6, 20, 10, 1, 1);
  DrawBox(screen, 6, 20, 10, 1, 2);
  DrawBox(screen, 6, 20, 10, 1, -1);  // "0 or less" is blank, but height 1 needs exactly 0
  EXPECT_TRUE(SameCells(screen, untouched));

  DrawBox(screen, 6, 20, 10, 1, 0);
  // Width 10 from column 20 covers columns 20 to 29, with 19 dots before it and 51 after.
  EXPECT_EQ(Row(screen, 6), std::string(19, '.') + std::string(10, ' ') + std::string(51, '.'));
  EXPECT_EQ(screen.At(6, 20).attr, kGreen);
  EXPECT_EQ(screen.At(6, 29).attr, kGreen);
  EXPECT_EQ(screen.At(6, 30).attr, MakeAttr(7, 0));
}

TEST(DrawBox, SmallestBoxIsFourCornersAndStylesPickTheirCharacters) {
  Screen screen = Dotted();
  DrawBox(screen, 2, 1, 2, 2, 1);
  DrawBox(screen, 2, 4, 2, 2, 2);
  DrawBox(screen, 2, 7, 2, 2, 7);   // 2 or more: double
  DrawBox(screen, 2, 10, 2, 2, 0);  // blank
  EXPECT_EQ(screen.TextAt(2, 1, 12), Utf8ToCp437("┌┐.╔╗.╔╗.  ."));
  EXPECT_EQ(screen.TextAt(3, 1, 12), Utf8ToCp437("└┘.╚╝.╚╝.  ."));
}

TEST(DrawBox, InsideIsBlankedAndTheRightEdgeClipped) {
  Screen screen = Dotted();
  DrawBox(screen, 20, 75, 10, 3, 2);  // width 10 from column 75 is cut to 6 (75..80)
  EXPECT_EQ(Row(screen, 20), std::string(74, '.') + "╔════╗");
  EXPECT_EQ(Row(screen, 21), std::string(74, '.') + "║    ║");
  EXPECT_EQ(Row(screen, 22), std::string(74, '.') + "╚════╝");
}

TEST(DrawBox, ArgumentsOutsideTheScreenDrawNothing) {
  // A box needs two rows and two columns left after clipping, so row 24 with height 2 and column
  // 80 with width 2 draw nothing. Style 0 does not turn the clipped row 24 into a strip; that
  // takes a given height of 1.
  const struct {
    int row, col, width, height, style;
  } cases[] = {
      {0, 1, 10, 2, 1}, {24, 1, 10, 2, 0}, {25, 1, 10, 1, 0}, {3, 0, 10, 2, 1},
      {3, 80, 2, 2, 1}, {3, 1, 1, 2, 1},   {3, 1, 10, 0, 0},  {3, 1, 10, -1, 0},
  };
  for (const auto& c : cases) {
    Screen screen = Dotted();
    const Screen untouched = screen;
    DrawBox(screen, c.row, c.col, c.width, c.height, c.style);
    EXPECT_TRUE(SameCells(screen, untouched))
        << c.row << "," << c.col << "," << c.width << "," << c.height << "," << c.style;
  }
}

// A message the way the program shows one: emphasis colours, save the area, write the text.
void ShowMessage(Screen& screen, int row, int col, const std::string& text) {
  SetColours(screen, kInputEmphasis);
  // The save must come before the write, or the area would hold the message itself. The width
  // counts bytes, so the text has to be in CP437, one byte per column.
  SaveScreenArea(screen, row, col, static_cast<int>(text.size()), 1);
  screen.Write(row, col, text);
}

TEST(SavedAreas, TwoMessagesNeedTwoRestores) {
  Screen screen = Dotted();
  const Screen before = screen;
  ShowMessage(screen, 21, 18, " first message ");
  const Screen withFirst = screen;
  // Columns 20 to 27 lie inside the first message (18 to 32), so the first restore must bring back
  // that message's text and not the dots.
  ShowMessage(screen, 21, 20, " second ");
  RestoreScreenArea(screen);
  EXPECT_TRUE(SameCells(screen, withFirst));
  RestoreScreenArea(screen);
  EXPECT_TRUE(SameCells(screen, before));
  EXPECT_TRUE(screen.savedAreas.empty());
}

TEST(SavedAreas, RestoreWithAnEmptyStackChangesNothing) {
  Screen screen = Dotted();
  SetColours(screen, kResultEmphasis);
  const Screen before = screen;
  RestoreScreenArea(screen);
  EXPECT_TRUE(SameCells(screen, before));
  EXPECT_EQ(screen.Attr(), MakeAttr(0, 6));
}

TEST(SavedAreas, RestoreBringsBackTheQuestionAndItsColours) {
  // The start mask's method message (row 19, column 23, width 53) over the green question.
  Screen screen = Dotted();
  SetColours(screen, kInputColours);
  const std::string question = Utf8ToCp437(
      "Wahl des Verfahrens nach \"Windels\", \"Mang\" oder nach der Schalenmethode ?  ");
  screen.Write(19, 3, question);
  // The message covers columns 23 to 75 and the question 3 to 77, so the saved bottom-right cell
  // is a green one and sets the colours after the restore.
  ShowMessage(screen, 19, 23, Utf8ToCp437(" Nur die Eingabe  'W'  oder  'M'  oder  'S'  möglich "));
  EXPECT_EQ(screen.Attr(), MakeAttr(14, 6));
  RestoreScreenArea(screen);
  EXPECT_EQ(screen.TextAt(19, 3, static_cast<int>(question.size())), question);
  EXPECT_EQ(screen.At(19, 23).attr, kGreen);
  // Text written next without setting colours comes out black on green.
  EXPECT_EQ(screen.Attr(), kGreen);
}

TEST(SavedAreas, EachCellGetsItsOwnAttributeBackAndTheLastCellSetsTheColours) {
  // A saved row of three runs (green, emphasis, blinking red): the restore writes each run in
  // its colours and ends in those of the bottom-right cell.
  Screen screen = Dotted();
  const unsigned char blinkRed = MakeAttr(4, 7) | 0x80;
  SetColours(screen, kInputColours);
  screen.Write(12, 10, "abc");
  SetColours(screen, kInputEmphasis);
  screen.Write(12, 13, "de");
  screen.SetAttr(blinkRed);
  screen.Write(12, 15, "f");
  screen.Write(13, 10, "ghijkl");
  const Screen before = screen;
  SaveScreenArea(screen, 12, 10, 6, 2);
  SetColours(screen, kClearColours);
  // Blanking the area and then switching to colours other than blinking red makes sure that
  // neither the cells nor the final attribute can match by being left over.
  DrawBox(screen, 12, 10, 6, 2, 0);
  SetColours(screen, kResultEmphasis);
  RestoreScreenArea(screen);
  EXPECT_TRUE(SameCells(screen, before));
  EXPECT_EQ(screen.Attr(), blinkRed);
}

TEST(SavedAreas, SavingClipsToRow24AndColumn80) {
  Screen screen = Dotted();
  SaveScreenArea(screen, 24, 75, 10, 3);  // clipped to row 24, columns 75 to 80
  ASSERT_EQ(screen.savedAreas.size(), 1u);
  const SavedArea& area = screen.savedAreas.back();
  EXPECT_EQ(area.row, 24);
  EXPECT_EQ(area.col, 75);
  // Columns 75 to 84 lose four at the edge, which leaves 6; of rows 24 to 26 only one stays.
  EXPECT_EQ(area.width, 6);
  EXPECT_EQ(area.height, 1);
  EXPECT_EQ(area.cells.size(), 6u);
}

TEST(SavedAreas, SaveAtRow25SavesNothingSoTheRestorePopsTheEarlierEntry) {
  Screen screen = Dotted();
  const Screen before = screen;
  ShowMessage(screen, 19, 23, " message ");
  SaveScreenArea(screen, 25, 1, 80, 1);
  for (const auto& bad : {std::array{0, 1, 5, 1}, std::array{3, 81, 5, 1}, std::array{3, 1, 0, 1},
                          std::array{3, 1, 5, 0}})
    SaveScreenArea(screen, bad[0], bad[1], bad[2], bad[3]);
  // None of the five refused saves pushes even an empty entry. A caller that restores after such a
  // save therefore removes an older message, here the one on row 19.
  EXPECT_EQ(screen.savedAreas.size(), 1u);
  RestoreScreenArea(screen);
  EXPECT_TRUE(SameCells(screen, before));
}

}  // namespace
}  // namespace mulvorak
