#include "toolkit/field_editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace mulvorak {
namespace {

using namespace keys;

// The cursor as the user sees it while the editor waits for a key.
struct CursorSnapshot {
  int row, col;
  bool visible;
  CursorShape shape;
};

class RecordingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  Key ReadKey(const Screen& screen) override {
    cursors.push_back({screen.CursorRow(), screen.CursorCol(), screen.CursorVisible(),
                       screen.Shape()});
    if (keepScreens) screens.push_back(screen);
    return HeadlessTerminal::ReadKey(screen);
  }
  std::vector<CursorSnapshot> cursors;
  bool keepScreens = false;
  std::vector<Screen> screens;  // the whole screen at every wait, if kept
};

std::vector<Key> Keys(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
std::vector<Key> Repeat(Key key, int times) {
  return std::vector<Key>(static_cast<std::size_t>(times), key);
}

constexpr unsigned char kFieldAttr = MakeAttr(0, 7);

// Five fields as on a mask: four 8 wide on rows 11-14, the last one 4 wide on row 15 at
// columns 20-23, so that "the last position of the last field" is a place of its own.
const std::vector<FieldSpec> kFive = {{11, 3, 10},
                                      {12, 3, 10},
                                      {13, 3, 10},
                                      {14, 3, 10},
                                      {15, 20, 23}};

struct Outcome {
  std::vector<std::string> texts;
  EditResult result;
};

class FieldEditorTest : public ::testing::Test {
 protected:
  Outcome Edit(const std::vector<FieldSpec>& fields, std::vector<std::string> texts, int start,
               const std::vector<Key>& script) {
    terminal.Push(script);
    const EditResult result = EditFields(console, fields, texts, kFieldColours, start);
    EXPECT_EQ(terminal.Remaining(), 0u) << "the editor returned before the script's last key";
    return {texts, result};
  }

  RecordingTerminal terminal;
  Console console{terminal};
};

// ---- Typing and editing inside one field ---------------------------------------------------

struct TypingCase {
  const char* name;
  int width;
  std::string passed;
  std::vector<Key> keys;  // the script ends with an accepting key
  std::string expected;
  int bells;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class FieldEditorTyping : public FieldEditorTest,
                          public ::testing::WithParamInterface<TypingCase> {};

TEST_P(FieldEditorTyping, ReturnsTheEditedText) {
  const TypingCase& c = GetParam();
  const std::vector<FieldSpec> field = {{11, 3, 3 + c.width - 1}};
  const Outcome run = Edit(field, {c.passed}, 1, c.keys);
  EXPECT_EQ(run.texts[0], c.expected);
  EXPECT_EQ(run.texts[0].size(), static_cast<std::size_t>(c.width));
  EXPECT_EQ(terminal.bells, c.bells);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEditorTyping,
    ::testing::Values(
        // The German decimal comma reaches the caller as a point.
        TypingCase{"DecimalComma", 8, "", Keys({Type("1,5"), {kEnter}}), "1.5     ", 0},
        // Commas of text fields become points as well.
        TypingCase{"CommaInText", 20, "", Keys({Type("Halle 3, Achse B"), {kEnter}}),
                   "Halle 3. Achse B    ", 0},
        TypingCase{"OverwriteAtStart", 8, "abc", Keys({Type("X"), {F(1)}}), "Xbc     ", 0},
        // Right stops on the last position; typing there overwrites it again and again.
        TypingCase{"RightStopsAtLastPosition", 3, "abc",
                   Keys({Repeat(kRight, 5), Type("xy"), {kEnter}}), "aby", 0},
        // Backspace moves left and deletes nothing.
        TypingCase{"BackspaceDeletesNothing", 8, "abc",
                   Keys({{kRight, kRight, kBackspace}, Type("X"), {kEnter}}), "aXc     ", 0},
        TypingCase{"InsertShiftsRight", 8, "1234", Keys({{kRight, kIns}, Type("x"), {kEnter}}),
                   "1x234   ", 0},
        // Behind the text end insert mode writes like overwrite mode.
        TypingCase{"InsertBehindText", 8, "12",
                   Keys({Repeat(kRight, 4), {kIns}, Type("x"), {kEnter}}), "12  x   ", 0},
        TypingCase{"InsertIntoFullField", 8, "12345678",
                   Keys({{kIns}, Type("9"), {kRight, kRight}, Type("9"), {kEnter}}), "12345678", 2},
        // A typed blank belongs to the text: the field fills up one character earlier.
        TypingCase{"TypedBlankCountsAsText", 4, "ab",
                   Keys({{kRight, kRight}, Type(" "), {kHome, kIns}, Type("xy"), {kEnter}}), "xab ",
                   1},
        TypingCase{"DelClosesTheGap", 8, "123456", Keys({{kRight, kRight, kDel}, {kEnter}}),
                   "12456   ", 0},
        // Del shortens the text, so one character can be inserted again.
        TypingCase{"DelMakesRoomForInsert", 4, "1234", Keys({{kDel, kIns}, Type("xy"), {kEnter}}),
                   "x234", 1},
        TypingCase{"DelBehindTextDoesNothing", 8, "12", Keys({Repeat(kRight, 4), {kDel}, {kEnter}}),
                   "12      ", 0},
        // End on position 3 of "123456  " keeps "12".
        TypingCase{"EndAtPosition3", 8, "123456  ", Keys({{kRight, kRight, kEnd}, {kEnter}}),
                   "12      ", 0},
        TypingCase{"EndAtPosition1ClearsAll", 8, "123456", Keys({{kEnd}, {kEnter}}), "        ", 0},
        TypingCase{"EndBehindTextDoesNothing", 8, "12", Keys({Repeat(kRight, 4), {kEnd}, {kEnter}}),
                   "12      ", 0},
        // End shortens the text end: insert has room again.
        TypingCase{"EndMakesRoomForInsert", 4, "1234",
                   Keys({{kRight, kRight, kEnd, kHome, kIns}, Type("ab"), {kEnter}}), "ab12", 0},
        TypingCase{"OverLongTextIsCut", 8, "1234567890", {F(1)}, "12345678", 0},
        TypingCase{"ShortTextIsPadded", 8, "1", {F(1)}, "1       ", 0},
        // Code page 437 letters are entered unchanged; control codes, which the printer
        // would obey, are refused with the bell.
        TypingCase{"Cp437Letters", 8, "", Keys({Type("M\x81ller\xE1"), {kEnter}}), "M\x81ller\xE1 ",
                   0},
        TypingCase{"ControlCharacters", 8, "",
                   Keys({{Char(1), Char(7), Char(31), Char(127)}, {kEnter}}), "        ", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys the editor refuses: the bell, and nothing else changes (text, cursor, screen).
TEST_F(FieldEditorTest, RefusedKeysSoundTheBellAndChangeNothing) {
  const std::vector<Key> refused = {
      Char('"'),   // the data file keeps its values between double quotes
      Char('\n'),  // a line feed would split a data-file line
      Key{0, 0},   // NUL
      F(2),       F(5),  F(6),  F(7),  F(8),        F(9),
      F(10),      F(11), F(12), kPgUp, Key{256, 0}, Key{-1, 0},  // no code page 437 character
  };
  const std::vector<FieldSpec> field = {{11, 3, 10}};
  terminal.keepScreens = true;
  for (const Key key : refused) {
    SCOPED_TRACE(testing::Message() << "key " << key.ch << "/" << key.ext);
    terminal.bells = 0;
    terminal.cursors.clear();
    terminal.screens.clear();
    const Outcome run = Edit(field, {"ab"}, 1, {kRight, key, Char('x'), F(1)});
    EXPECT_EQ(terminal.bells, 1);
    // The x lands on position 2: the refused key neither moved the cursor nor changed the text.
    EXPECT_EQ(run.texts[0], "ax      ");
    ASSERT_EQ(terminal.screens.size(), 4u);
    const Screen& before = terminal.screens[1];
    const Screen& after = terminal.screens[2];
    for (int r = 1; r <= Screen::kRows; ++r) {
      EXPECT_EQ(after.RowText(r), before.RowText(r)) << r;
      EXPECT_EQ(after.RowAttrs(r), before.RowAttrs(r)) << r;
    }
    EXPECT_EQ(terminal.cursors[2].col, terminal.cursors[1].col);
  }
}

// Commas become points in every field on acceptance, also in fields the user never visited.
TEST_F(FieldEditorTest, AcceptConvertsCommasInEveryField) {
  const Outcome run = Edit(kFive, {"1,5", "2,25", "", "a,b,c", "9,"}, 3, {F(1)});
  EXPECT_EQ(run.texts,
            (std::vector<std::string>{"1.5     ", "2.25    ", "        ", "a.b.c   ", "9.  "}));
}

// The screen shows the typed comma; the conversion happens only in the returned texts.
TEST_F(FieldEditorTest, ScreenShowsWhatWasTyped) {
  const Outcome run =
      Edit(kFive, {"", "", "", "", ""}, 1, Keys({Type("1,5"), {kIns, kHome}, Type("0"), {F(1)}}));
  EXPECT_EQ(run.texts[0], "01.5    ");
  EXPECT_EQ(console.screen.TextAt(11, 3, 8), "01,5    ");
  for (int c = 3; c <= 10; ++c) EXPECT_EQ(console.screen.At(11, c).attr, kFieldAttr) << c;
}

// ---- Movement -------------------------------------------------------------------------------

struct MoveCase {
  const char* name;
  int start;
  std::vector<Key> keys;
  int field;     // where the cursor ends up
  int position;  // its position in that field
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class FieldEditorMove : public FieldEditorTest, public ::testing::WithParamInterface<MoveCase> {};

// After the moves an "X" is typed and the mask accepted with F1: the X shows where the
// cursor stood, and the cursor snapshot before the X shows it on the screen.
TEST_P(FieldEditorMove, CursorEndsOnTheExpectedPlace) {
  const MoveCase& c = GetParam();
  const Outcome run = Edit(kFive, {"", "", "", "", ""}, c.start, Keys({c.keys, Type("X"), {F(1)}}));
  for (int i = 1; i <= 5; ++i) {
    const std::size_t xAt = run.texts[static_cast<std::size_t>(i - 1)].find('X');
    if (i == c.field) {
      EXPECT_EQ(xAt, static_cast<std::size_t>(c.position - 1)) << "field " << i;
    } else {
      EXPECT_EQ(xAt, std::string::npos) << "field " << i;
    }
  }
  EXPECT_EQ(run.result.currentField, c.field);
  const CursorSnapshot& beforeX = terminal.cursors[c.keys.size()];
  const FieldSpec& place = kFive[static_cast<std::size_t>(c.field - 1)];
  EXPECT_EQ(beforeX.row, place.row);
  EXPECT_EQ(beforeX.col, place.first + c.position - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEditorMove,
    ::testing::Values(
        MoveCase{"LeftAtStartOfField2", 2, {kLeft}, 5, 4},
        MoveCase{"BackspaceAtStartOfField2", 2, {kBackspace}, 5, 4},
        MoveCase{"LeftAtStartOfField1", 1, {kLeft}, 5, 4},
        MoveCase{"LeftAtStartOfLastField", 5, {kLeft}, 5, 4},
        MoveCase{"LeftInsideField", 3, {kRight, kRight, kLeft}, 3, 2},
        MoveCase{"RightAtLastPosition", 5, Repeat(kRight, 6), 5, 4},
        MoveCase{"UpInField1", 1, {kUp}, 5, 1}, MoveCase{"ShiftTabInField1", 1, {kShiftTab}, 5, 1},
        MoveCase{"UpGoesToFieldStart", 3, {kRight, kRight, kUp}, 2, 1},
        MoveCase{"ShiftTabInField3", 3, {kShiftTab}, 2, 1},
        MoveCase{"DownInLastField", 5, {kRight, kDown}, 1, 1},
        // Coming back to a field starts at its first position again.
        MoveCase{"ReturnToFieldStartsAtPosition1", 2, {kRight, kRight, kDown, kUp}, 2, 1},
        MoveCase{"TabInField2", 2, {kTab}, 3, 1},
        MoveCase{"EnterInField2", 2, {kRight, kEnter}, 3, 1},
        MoveCase{"HomeFromField4", 4, {kRight, kRight, kHome}, 1, 1},
        MoveCase{"HomeInField1", 1, {kRight, kHome}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Results --------------------------------------------------------------------------------

struct ResultCase {
  const char* name;
  int start;
  std::vector<Key> keys;
  int functionKey;
  int field;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class FieldEditorResult : public FieldEditorTest,
                          public ::testing::WithParamInterface<ResultCase> {};

TEST_P(FieldEditorResult, AcceptingKeysNameTheFunctionKeyAndTheField) {
  const ResultCase& c = GetParam();
  const Outcome run = Edit(kFive, {"a", "b", "c", "d", "e"}, c.start, c.keys);
  EXPECT_EQ(run.result.end, EditEnd::kAccepted);
  EXPECT_EQ(run.result.functionKey, c.functionKey);
  EXPECT_EQ(run.result.currentField, c.field);
  EXPECT_EQ(run.texts,
            (std::vector<std::string>{"a       ", "b       ", "c       ", "d       ", "e   "}));
}

// F1, F3 and F4 are named by their number; Enter and Tab in the last field and PgDn by 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldEditorResult,
    ::testing::Values(ResultCase{"F1", 2, {F(1)}, 1, 2}, ResultCase{"F3", 3, {F(3)}, 3, 3},
                      ResultCase{"F4", 1, {kDown, F(4)}, 4, 2},
                      ResultCase{"EnterInLastField", 5, {kEnter}, 0, 5},
                      ResultCase{"TabInLastField", 5, {kTab}, 0, 5},
                      ResultCase{"EnterThroughTheMask", 3, {kEnter, kEnter, kEnter}, 0, 5},
                      ResultCase{"PgDn", 3, {kPgDn}, 0, 3},
                      // The start field is clamped into the mask.
                      ResultCase{"StartFieldBeyondMask", 9, {F(1)}, 1, 5},
                      ResultCase{"StartFieldZero", 0, {F(1)}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc hands nothing back, however much was edited, and the passed texts stay as they were
// even where they were too long or too short for their fields.
TEST_F(FieldEditorTest, EscLeavesTextsAndFieldUntouched) {
  const std::vector<std::string> passed = {"1,5", "abcdefghijk", "", "x", "9,99999"};
  const Outcome run =
      Edit(kFive, passed, 2,
           Keys({Type("zz"), {kDown, kIns}, Type("q,"), {kEnd, kDel, kHome}, Type("7"), {kEsc}}));
  EXPECT_EQ(run.result.end, EditEnd::kEscaped);
  EXPECT_EQ(run.result.currentField, 2);
  EXPECT_EQ(run.texts, passed);
}

// ---- Screen, cursor, colours ------------------------------------------------------------------

TEST_F(FieldEditorTest, DrawsFieldsFromTheStartFieldOnInFieldColours) {
  console.screen.SetColours(14, 6);
  for (int r = 11; r <= 15; ++r) console.screen.Write(r, 1, std::string(30, '#'));
  Edit(kFive, {"one", "two", "three", "four", "five5"}, 3, {F(1)});
  // Fields 1 and 2 are the caller's drawing.
  EXPECT_EQ(console.screen.TextAt(11, 1, 30), std::string(30, '#'));
  EXPECT_EQ(console.screen.TextAt(12, 1, 30), std::string(30, '#'));
  EXPECT_EQ(console.screen.TextAt(13, 1, 30), "##three   ####################");
  EXPECT_EQ(console.screen.TextAt(14, 1, 30), "##four    ####################");
  EXPECT_EQ(console.screen.TextAt(15, 1, 30), "###################five#######");
  for (int c = 3; c <= 10; ++c) EXPECT_EQ(console.screen.At(13, c).attr, kFieldAttr);
  EXPECT_EQ(console.screen.At(13, 2).attr, MakeAttr(14, 6));
  // The editor leaves the field colours set.
  EXPECT_EQ(console.screen.Attr(), kFieldAttr);
}

// Insert and delete redraw the rest of the line: the shifted characters are on the screen.
TEST_F(FieldEditorTest, InsertAndDeleteShowTheShiftedText) {
  Edit(kFive, {"1234", "", "", "", ""}, 1, Keys({{kRight, kIns}, Type("ab"), {F(1)}}));
  EXPECT_EQ(console.screen.TextAt(11, 3, 8), "1ab234  ");
  Edit(kFive, {"123456", "", "", "", ""}, 1, {kRight, kDel, kDel, kRight, kEnd, F(1)});
  EXPECT_EQ(console.screen.TextAt(11, 3, 8), "14      ");
}

TEST_F(FieldEditorTest, CursorIsShownWithTheShapeOfTheMode) {
  console.screen.SetCursorShape(CursorShape::Block);  // left over from someone else
  console.screen.ShowCursor(false);
  Edit(kFive, {"", "", "", "", ""}, 2, Keys({{kIns}, Type("a"), {kIns}, Type("b"), {F(1)}}));
  ASSERT_EQ(terminal.cursors.size(), 5u);
  const CursorShape expected[] = {CursorShape::Underline, CursorShape::Block, CursorShape::Block,
                                  CursorShape::Underline, CursorShape::Underline};
  const int columns[] = {3, 3, 4, 4, 5};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(terminal.cursors[i].visible) << i;
    EXPECT_EQ(terminal.cursors[i].shape, expected[i]) << i;
    EXPECT_EQ(terminal.cursors[i].row, 12) << i;
    EXPECT_EQ(terminal.cursors[i].col, columns[i]) << i;
  }
  // The next call starts in overwrite mode again.
  terminal.cursors.clear();
  Edit(kFive, {"", "", "", "", ""}, 1, {F(1)});
  EXPECT_EQ(terminal.cursors[0].shape, CursorShape::Underline);
  // The cursor stays where it was last placed.
  EXPECT_EQ(console.screen.CursorRow(), 11);
  EXPECT_EQ(console.screen.CursorCol(), 3);
}

TEST_F(FieldEditorTest, EmptyMaskIsLeftAtOnce) {
  std::vector<std::string> texts = {"keep"};
  const EditResult result = EditFields(console, {}, texts, kFieldColours, 1);
  EXPECT_EQ(result.end, EditEnd::kEscaped);
  EXPECT_EQ(texts, std::vector<std::string>{"keep"});
  EXPECT_EQ(terminal.keysRead, 0);
}

// ---- Random key sequences -------------------------------------------------------------------

// Thousands of random sequences over every kind of key, each ending with Esc or with Enter in
// the last field (Home, Up, Enter). Whatever happens: the editor returns before the script
// runs out, accepted texts have their fields' widths and match the screen, Esc hands nothing
// back, and the cursor waits inside a field in the shape of the current mode.
TEST(FieldEditorProperty, RandomKeySequences) {
  const std::vector<FieldSpec> fields = {
      {3, 20, 78}, {5, 78, 78}, {7, 3, 10}, {9, 44, 46}, {11, 1, 80}};
  const std::vector<Key> pool = {kBackspace, kTab,  kEnter, kShiftTab, kHome, kUp,
                                 kPgUp,      kLeft, kRight, kEnd,      kDown, kIns,
                                 kDel,       F(2),  F(5),   F(10),     F(12), Key{0, 0}};
  const std::vector<Key> accepting = {kEsc, kPgDn, F(1), F(3), F(4)};
  std::mt19937 rng(20240611);
  auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

  for (int sequence = 0; sequence < 4000; ++sequence) {
    std::vector<std::string> passed;
    for (const FieldSpec& f : fields) {
      std::string text;
      const int length = below(f.last - f.first + 4);  // up to three characters too long
      for (int i = 0; i < length; ++i)
        text += below(4) == 0 ? ',' : static_cast<char>(32 + below(224));
      passed.push_back(text);
    }
    std::vector<Key> script;
    const int length = below(80);
    for (int i = 0; i < length; ++i) {
      const int kind = below(100);
      if (kind < 45)
        script.push_back(pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))]);
      else if (kind < 47) script.push_back(accepting[static_cast<std::size_t>(below(5))]);
      else script.push_back(Char(static_cast<unsigned char>(1 + below(255))));
    }
    if (below(2) == 0) script.push_back(kEsc);
    else script.insert(script.end(), {kHome, kUp, kEnter});

    RecordingTerminal terminal(script);
    Console console(terminal);
    // The caller's drawing of the mask: every field shows its passed text.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string shown = passed[i];
      shown.resize(static_cast<std::size_t>(fields[i].last - fields[i].first + 1), ' ');
      console.screen.Write(fields[i].row, fields[i].first, shown);
    }
    std::vector<std::string> texts = passed;
    const int start = 1 + below(5);
    EditResult result;
    SCOPED_TRACE(testing::Message() << "sequence " << sequence);
    ASSERT_NO_THROW(result = EditFields(console, fields, texts, kFieldColours, start));
    const int field = result.currentField;

    int insertToggles = 0;
    for (std::size_t i = 0; i < terminal.cursors.size(); ++i) {
      const CursorSnapshot& at = terminal.cursors[i];
      ASSERT_TRUE(at.visible);
      ASSERT_TRUE(std::any_of(fields.begin(), fields.end(),
                              [&](const FieldSpec& f) {
                                return at.row == f.row && at.col >= f.first && at.col <= f.last;
                              }))
          << "cursor at " << at.row << "/" << at.col;
      ASSERT_EQ(at.shape, insertToggles % 2 == 0 ? CursorShape::Underline : CursorShape::Block);
      if (script[i] == kIns) ++insertToggles;
    }
    if (result.end == EditEnd::kEscaped) {
      ASSERT_EQ(texts, passed);
      ASSERT_EQ(field, start);
      continue;
    }
    ASSERT_GE(field, 1);
    ASSERT_LE(field, 5);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const int width = fields[i].last - fields[i].first + 1;
      ASSERT_EQ(texts[i].size(), static_cast<std::size_t>(width));
      ASSERT_EQ(texts[i].find(','), std::string::npos);
      std::string shown = console.screen.TextAt(fields[i].row, fields[i].first, width);
      std::replace(shown.begin(), shown.end(), ',', '.');
      ASSERT_EQ(texts[i], shown) << "field " << i + 1;
    }
  }
}

}  // namespace
}  // namespace mulvorak
