#include "toolkit/prompts.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/colours.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {
namespace {

constexpr unsigned char kQuestionAttr = MakeAttr(0, 2);  // input colours of the mask
constexpr unsigned char kMessageAttr = MakeAttr(14, 6);  // input emphasis

// A mask whose rows 11-23 show a line of text in the input colours; the checks are then
// called in the input emphasis, as the masks do.
class PromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetAttr(kQuestionAttr);
    for (int r = 11; r <= 23; ++r) screen.Write(r, 1, Line(r));
    SetColours(screen, kInputEmphasis);
  }
  static std::string Line(int row) {
    std::string line = "Zeile " + std::to_string(row) + " ";
    while (line.size() < 80) line += static_cast<char>('a' + line.size() % 26);
    return line;
  }
  void ExpectRowAsDrawn(int row) {
    EXPECT_EQ(screen.RowText(row), Line(row)) << "row " << row;
    EXPECT_EQ(screen.RowAttrs(row), std::vector<unsigned char>(80, kQuestionAttr)) << "row " << row;
  }
  // The message at (row, col): its text in the message colours, the rest of the row as drawn.
  void ExpectMessage(int row, int col, const std::string& message) {
    EXPECT_EQ(screen.TextAt(row, col, static_cast<int>(message.size())), message);
    for (int c = 1; c <= 80; ++c) {
      const bool inMessage = c >= col && c < col + static_cast<int>(message.size());
      EXPECT_EQ(screen.At(row, c).attr, inMessage ? kMessageAttr : kQuestionAttr) << "column " << c;
      if (!inMessage) {
        EXPECT_EQ(screen.At(row, c).ch,
                  static_cast<unsigned char>(Line(row)[static_cast<std::size_t>(c - 1)]))
            << c;
      }
    }
  }
  void ExpectSaved(std::size_t index, int row, int col, int width) {
    ASSERT_LT(index, screen.savedAreas.size());
    const SavedArea& area = screen.savedAreas[index];
    EXPECT_EQ(area.row, row);
    EXPECT_EQ(area.col, col);
    EXPECT_EQ(area.width, width);
    EXPECT_EQ(area.height, 1);
  }

  Screen screen;
  int errorFlag = 7;    // whatever the caller had
  int startField = 99;  // only a failure sets it
};

// A passing check removes the newest message, whoever showed it, and the colours follow the
// restored area's bottom-right cell; a failing one writes in the colours it finds.
TEST_F(PromptsTest, PassingCheckRemovesTheNewestMessage) {
  const std::string blank(8, ' ');
  const std::vector<std::string> none = {"", "", "", blank, blank};
  const std::vector<std::string> one = {"", "", "", "ALT     ", blank};
  SaveScreenArea(screen, 12, 11, 70, 1);  // the message of another check, still shown
  screen.Write(12, 11, " first");
  CheckFileChoice(screen, 0, none, blank, errorFlag, " second", startField);
  ASSERT_EQ(errorFlag, 1);
  CheckFileChoice(screen, 0, one, blank, errorFlag, " never shown", startField);
  EXPECT_EQ(errorFlag, 0);
  EXPECT_EQ(startField, 4);  // left from the failure; a pass does not set it
  ExpectRowAsDrawn(21);
  ExpectMessage(12, 11, " first");
  EXPECT_EQ(screen.Attr(), kQuestionAttr);
  // The next pass removes the other check's message.
  CheckFileChoice(screen, 1, one, blank, errorFlag, "", startField);
  ExpectRowAsDrawn(12);
  EXPECT_TRUE(screen.savedAreas.empty());
  // A message shown now without setting colours first appears in the restored colours.
  CheckFileChoice(screen, 0, none, blank, errorFlag, " X", startField);
  EXPECT_EQ(screen.TextAt(21, 18, 2), " X");
  EXPECT_EQ(screen.At(21, 18).attr, kQuestionAttr);
}

// With no message on the screen and an empty stack a pass changes nothing, colours included.
TEST_F(PromptsTest, PassWithEmptyStackChangesNothing) {
  screen.SetColours(3, 5);
  const Screen before = screen;
  const std::vector<std::string> files = {"", "", "", "ABC     ", "        "};
  CheckFileChoice(screen, 0, files, "        ", errorFlag, "m", startField);
  EXPECT_EQ(errorFlag, 0);
  EXPECT_EQ(startField, 99);
  EXPECT_EQ(screen.Attr(), MakeAttr(3, 5));
  for (int r = 1; r <= Screen::kRows; ++r) {
    EXPECT_EQ(screen.RowText(r), before.RowText(r)) << r;
    EXPECT_EQ(screen.RowAttrs(r), before.RowAttrs(r)) << r;
  }
}

// ---- File choice ----------------------------------------------------------------------------------

struct FileCase {
  int mode;
  std::string existing, fresh;  // fields 4 and 5
  bool fails;
};

TEST_F(PromptsTest, CheckFileChoiceOnFields4And5) {
  const std::string blank(8, ' ');
  const FileCase cases[] = {
      {0, blank, blank, true},  // a file must be given
      {0, "ALT     ", blank, false},
      {0, blank, "NEU     ", false},
      {0, "", blank, false},              // compared whole: an empty text is not the blank name
      {1, "ALT     ", "NEU     ", true},  // only one file
      {1, "ALT     ", blank, false},
      {1, blank, "NEU     ", false},
      {1, blank, blank, false},
  };
  const std::string message = "   Eine Eingabe-Datei muss angegeben werden   ";
  for (const FileCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mode " << c.mode << " \"" << c.existing << "\" \"" << c.fresh << "\"");
    const std::vector<std::string> group = {"Projekt", "Position", "W", c.existing, c.fresh};
    startField = 99;
    SetColours(screen, kInputEmphasis);
    CheckFileChoice(screen, c.mode, group, blank, errorFlag, message, startField);
    EXPECT_EQ(errorFlag, c.fails ? 1 : 0);
    EXPECT_EQ(startField, c.fails ? 4 : 99);
    if (c.fails) {
      ExpectMessage(21, 18, message);
      ExpectSaved(0, 21, 18, 46);
      RestoreScreenArea(screen);
    }
    EXPECT_TRUE(screen.savedAreas.empty());
    ExpectRowAsDrawn(21);
  }
}

// Only what the saved area covers is written, so the restore leaves no remainder behind.
TEST_F(PromptsTest, FileChoiceMessageStaysInsideItsArea) {
  const std::vector<std::string> group = {"", "", "", "ALT     ", "NEU     "};
  const std::string longMessage(50, 'M');
  CheckFileChoice(screen, 1, group, "        ", errorFlag, longMessage, startField);
  ExpectMessage(21, 18, std::string(46, 'M'));
  RestoreScreenArea(screen);
  ExpectRowAsDrawn(21);
}

}  // namespace
}  // namespace mulvorak
