// The title screen "Menü A": boxes, texts and colours as the start-up draws them.
#include "shell/title_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.hpp"
#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using testing::kBlack;
using testing::kEmphasis;
using testing::kInput;

class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.today = "05.03.2007";  // 5 March 2007: day and month with their leading zeros
    screen.SetColours(14, 1);    // whatever an earlier screen left
    screen.Write(1, 1, "F1Anfang");
    DrawTitleScreen(screen, state);
  }
  ProgramState state;
  Screen screen;
};

TEST_F(TitleScreenTest, TextsStandAtTheirRowsAndColumnsInTheirColours) {
  // The table of texts of the title screen, with the three emphasised letters of the method
  // question and the two emphasised words above the file-name fields.
  struct Case {
    int row, col;
    std::string utf8;
    unsigned char attr;
  };
  const Case cases[] = {
      {3, 2, "05.03.2007", kInput},
      {4, 3, " Menü A ", kInput},
      {3, 17, "Tragsicherheits- und Stabilitätsnachweise für erdgedeckte Tanks", kInput},
      {4, 17, "nach den Verfahren von \"Windels\", \"Mang\" und der Schalenmethode", kInput},
      {7, 3, "Programm-Name :  Mulvorak", kInput},
      {7, 51, "Programm-Stand :  12.10.2006", kInput},
      {15, 3, "Projektangabe :  ", kInput},
      {16, 3, "Positionstext :  ", kInput},
      {19, 3, "Wahl des Verfahrens nach \"", kInput},
      {19, 29, "W", kEmphasis},
      {19, 30, "indels\", \"", kInput},
      {19, 40, "M", kEmphasis},
      {19, 41, "ang\" oder nach der ", kInput},
      {19, 60, "S", kEmphasis},
      {19, 61, "chalenmethode ?  ", kInput},
      {22, 3, "Den Namen einer bereits ", kInput},
      {22, 27, "vorhandenen", kEmphasis},
      {22, 38, " oder ", kInput},
      {22, 44, "einer neuen", kEmphasis},
      {22, 55, " Eingabe-Datei angeben :", kInput},
      {23, 35, ".ZUB", kInput},
      {23, 52, ".ZUB", kInput},
  };
  for (const Case& c : cases) {
    const std::string cp437 = Utf8ToCp437(c.utf8);
    const int width = static_cast<int>(cp437.size());
    EXPECT_EQ(screen.TextAt(c.row, c.col, width), cp437) << c.utf8;
    for (int col = c.col; col < c.col + width; ++col)
      EXPECT_EQ(screen.At(c.row, col).attr, c.attr) << c.utf8 << " column " << col;
  }
  // Nothing more on the question row: it ends with two blanks at column 77 and the method
  // field's column 78 is still blank.
  EXPECT_EQ(screen.TextAt(19, 76, 4), std::string(4, ' '));
}

TEST_F(TitleScreenTest, BoxesFrameTheTitleAndRowsOneTwoFiveAndTwentyFiveStayBlack) {
  // Two blank panels on rows 3-4 (columns 1-12 and 16-80), the single frame on rows 6-24.
  EXPECT_EQ(screen.At(6, 1).ch, 0xDA);
  EXPECT_EQ(screen.At(6, 80).ch, 0xBF);
  EXPECT_EQ(screen.At(24, 1).ch, 0xC0);
  EXPECT_EQ(screen.At(24, 80).ch, 0xD9);
  EXPECT_EQ(screen.TextAt(6, 2, 78), std::string(78, '\xC4'));
  for (int row = 7; row <= 23; ++row) {
    EXPECT_EQ(screen.At(row, 1).ch, 0xB3) << row;
    EXPECT_EQ(screen.At(row, 80).ch, 0xB3) << row;
  }
  for (int col : {1, 12, 16, 80}) EXPECT_EQ(screen.At(4, col).attr, kInput) << col;
  for (int col : {13, 14, 15}) EXPECT_EQ(screen.At(3, col).attr, kBlack) << col;
  for (int row : {1, 2, 5, 25}) {
    EXPECT_EQ(screen.RowText(row), std::string(80, ' ')) << row;
    for (unsigned char attr : screen.RowAttrs(row)) EXPECT_EQ(attr, kBlack) << row;
  }
}

TEST_F(TitleScreenTest, StartsTheMaskAtFieldOne) {
  state.currentStartField = 4;
  DrawTitleScreen(screen, state);
  EXPECT_EQ(state.currentStartField, 1);
}

}  // namespace
}  // namespace mulvorak
