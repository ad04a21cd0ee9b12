#include "toolkit/prompts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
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
        EXPECT_EQ(screen.At(row, c).ch, static_cast<unsigned char>(Line(row)[static_cast<std::size_t>(c - 1)])) << c;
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

// ---- Limit checks -----------------------------------------------------------------------------

struct LimitCase {
  int mode;
  float value, limit;
  bool fails;
};

// Mode 0: the value must not exceed the limit; any other mode: it must exceed it, so equality
// fails. The comparison is between the two single-precision numbers.
TEST_F(PromptsTest, LimitCheckDecidesByModeAndComparison) {
  const LimitCase cases[] = {
      {1, 0.0f, 0.0f, true},   // 0 does not exceed 0
      {0, 0.0f, 0.0f, false},  // 0 does not exceed 0, which mode 0 asks
      {0, 1.0f, 0.0f, true},
      {0, -1.0f, 0.0f, false},
      {1, 0.5f, 0.0f, false},
      {7, 0.0f, 0.0f, true},   // every non-zero mode is "must exceed"
      {-1, 1.0f, 0.0f, false},
      {0, std::nextafter(235.0f, 300.0f), 235.0f, true},  // one float step above the limit
      {1, std::nextafter(0.0f, 1.0f), 0.0f, false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << c.value << " limit " << c.limit);
    screen.savedAreas.clear();
    errorFlag = 7;
    startField = 99;
    CheckLimit(screen, c.value, c.mode, c.limit, 13, errorFlag, " A", " B", startField);
    EXPECT_EQ(errorFlag, c.fails ? 1 : 0);
    EXPECT_EQ(startField, c.fails ? 3 : 99);  // row 13 is field 3
    EXPECT_EQ(screen.savedAreas.size(), c.fails ? 1u : 0u);
    RestoreScreenArea(screen);
    ExpectRowAsDrawn(13);
  }
}

struct MemberCase {
  const char* name;
  // Runs the member with value -0.5, mode 1 (must exceed), limit 235: always fails.
  std::function<void(Screen&, int& flag, int& start)> check;
  int row;
  std::string message;
  int startField;
};

// What each member writes and where it sends the cursor.
TEST_F(PromptsTest, FailingMembersWriteTheirMessageAndSetTheStartField) {
  const std::string text1 = " t-eff-I <= 0 ( = ";
  const std::string text2 = Utf8ToCp437(") ; t-I muss entsprechend erhöht werden ");
  const MemberCase cases[] = {
      {"CheckLimit",
       [&](Screen& s, int& flag, int& start) { CheckLimit(s, -0.5f, 1, 235.0f, 13, flag, text1, text2, start); },
       13, text1 + text2, 3},
      {"CheckLimitAtField",
       [&](Screen& s, int& flag, int& start) { CheckLimitAtField(s, -0.5f, 1, 235.0f, 18, 1, flag, text1, text2, start); },
       18, text1 + text2, 1},
      // -0.5 in free format is a minus sign, a point, 5 and a blank.
      {"CheckLimitShowValue",
       [&](Screen& s, int& flag, int& start) { CheckLimitShowValue(s, -0.5f, 1, 235.0f, 20, 9, flag, text1, text2, start); },
       20, text1 + "-.5 " + text2, 9},
      // The limit 235 in free format is " 235 ".
      {"CheckLimitShowLimit",
       [&](Screen& s, int& flag, int& start) { CheckLimitShowLimit(s, -0.5f, 1, 235.0f, 11, 2, flag, text1, text2, start); },
       11, text1 + " 235 " + text2, 2},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetColours(screen, kInputEmphasis);  // the previous restore left the mask's colours
    errorFlag = 0;
    startField = 99;
    c.check(screen, errorFlag, startField);
    EXPECT_EQ(errorFlag, 1);
    EXPECT_EQ(startField, c.startField);
    ExpectMessage(c.row, 11, c.message);
    ExpectSaved(screen.savedAreas.size() - 1, c.row, 11, 70);
    // The check never sets colours: the emphasis set by the caller is still current.
    EXPECT_EQ(screen.Attr(), kMessageAttr);
    RestoreScreenArea(screen);
    ExpectRowAsDrawn(c.row);
  }
}

// A passing check removes the newest message, whoever showed it, and the colours follow the
// restored area's bottom-right cell.
TEST_F(PromptsTest, PassingCheckRemovesTheNewestMessage) {
  CheckLimitAtField(screen, 5.0f, 0, 1.0f, 12, 2, errorFlag, " first", "", startField);
  CheckLimitAtField(screen, 5.0f, 0, 1.0f, 14, 4, errorFlag, " second", "", startField);
  ASSERT_EQ(errorFlag, 1);
  CheckLimitAtField(screen, 0.0f, 0, 1.0f, 14, 4, errorFlag, " never shown", "", startField);
  EXPECT_EQ(errorFlag, 0);
  EXPECT_EQ(startField, 4);  // left from the failure; a pass does not set it
  ExpectRowAsDrawn(14);
  ExpectMessage(12, 11, " first");
  EXPECT_EQ(screen.Attr(), kQuestionAttr);
  // The next passing check, of another row, removes the first message.
  CheckLimit(screen, 0.0f, 0, 0.0f, 20, errorFlag, "", "", startField);
  ExpectRowAsDrawn(12);
  EXPECT_TRUE(screen.savedAreas.empty());
  // A message shown now without setting colours first appears in the restored colours.
  CheckLimit(screen, 1.0f, 0, 0.0f, 15, errorFlag, " X", "", startField);
  EXPECT_EQ(screen.TextAt(15, 11, 2), " X");
  EXPECT_EQ(screen.At(15, 11).attr, kQuestionAttr);
}

// With no message on the screen and an empty stack a pass changes nothing, colours included.
TEST_F(PromptsTest, PassWithEmptyStackChangesNothing) {
  screen.SetColours(3, 5);
  const Screen before = screen;
  std::vector<std::string> answer = {"J"};
  int value = 0;
  CheckLimit(screen, 0.0f, 0, 0.0f, 13, errorFlag, "x", "y", startField);
  CheckYesNo(screen, answer, 1, 19, errorFlag, value, startField);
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

// ---- Yes/no answers -----------------------------------------------------------------------------

struct YesNoCase {
  std::string text;
  bool fails;
  std::string stored;  // the field afterwards
  int answer;          // the caller passes 5
};

TEST_F(PromptsTest, CheckYesNoRaisesAndAnswers) {
  const YesNoCase cases[] = {
      {"j", false, "J", 1}, {"n", false, "N", 0}, {"J", false, "J", 1}, {"N", false, "N", 0},
      {" ", true, " ", 5},  {"", true, "", 5},    {"x", true, "x", 5},
      {"ja", true, "ja", 5}, {"N ", true, "N ", 5},  // texts are compared whole
  };
  const std::string message = " Eingabe  'j' bzw. 'J'  oder  'n' bzw. 'N' ";
  for (const YesNoCase& c : cases) {
    SCOPED_TRACE("answer \"" + c.text + "\"");
    std::vector<std::string> group = {"n", c.text};  // the answer is field 2
    int answer = 5;
    startField = 99;
    SetColours(screen, kInputEmphasis);
    CheckYesNo(screen, group, 2, 19, errorFlag, answer, startField);
    EXPECT_EQ(errorFlag, c.fails ? 1 : 0);
    EXPECT_EQ(group[1], c.stored);
    EXPECT_EQ(group[0], "n");  // other fields are not touched
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(startField, c.fails ? 2 : 99);
    if (c.fails) {
      ExpectMessage(19, 11, message);
      ExpectSaved(0, 19, 11, 70);
      RestoreScreenArea(screen);
    }
    EXPECT_TRUE(screen.savedAreas.empty());
    ExpectRowAsDrawn(19);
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
      {0, "", blank, false},  // compared whole: an empty text is not the blank name
      {1, "ALT     ", "NEU     ", true},  // only one file
      {1, "ALT     ", blank, false},
      {1, blank, "NEU     ", false},
      {1, blank, blank, false},
  };
  const std::string message = "   Eine Eingabe-Datei muss angegeben werden   ";
  for (const FileCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " \"" << c.existing << "\" \"" << c.fresh << "\"");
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
