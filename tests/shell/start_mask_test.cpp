// The start mask driven through whole dialogues: the method letter, the file choice, reading
// an existing file, the project text from line 1, the one-time method warning, a missing file.
#include "shell/start_mask.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

using StartMaskTest = ShellDialogueTest;  // no calculation is expected to run here

TEST_F(StartMaskTest, LowerCaseMethodLetterIsRaisedAndShownAsCapitalAfterReturnToStart) {
  const ScriptRun run = Start(FillStartMask("", "", "w", "", "neu") + keys::F(1));
  ASSERT_FALSE(run.outcome);  // waiting in the start mask again
  EXPECT_EQ(state.methodLetter, "W");
  EXPECT_EQ(state.dataFileName, "NEU.ZUB");
  // F1 redrew the title (no key bar on row 1) and the mask shows the accepted values.
  EXPECT_EQ(console.screen.RowText(1), std::string(80, ' '));
  EXPECT_EQ(Text(19, 78, 1), "W");
  EXPECT_EQ(Text(23, 44, 8), "NEU     ");
  EXPECT_EQ(state.currentStartField, 1);
  EXPECT_EQ(parts.calculation.calls, 0);
}

TEST_F(StartMaskTest, OtherMethodLetterIsRefusedOverTheQuestionUntilCorrected) {
  const std::string message = Utf8ToCp437(" Nur die Eingabe  'W'  oder  'M'  oder  'S'  möglich ");
  const auto first = FillStartMask("", "", "x", "", "neu");
  // The cursor is back on field 3; "W" there and Enter through fields 4 and 5 accept.
  const ScriptRun run = Start(first + Type("W") + keys::kEnter + keys::kEnter + keys::kEnter);
  ASSERT_FALSE(run.outcome);

  const Screen& refused = terminal.screens[first.size()];
  EXPECT_EQ(refused.TextAt(19, 23, 53), message);
  EXPECT_TRUE(AllAttrs(refused, 19, 23, 53, kEmphasis));
  EXPECT_EQ(refused.CursorRow(), 19);
  EXPECT_EQ(refused.CursorCol(), 78);

  // Accepted: the question is back in its colours and the key bar waits.
  const Screen& now = console.screen;
  EXPECT_EQ(now.TextAt(19, 23, 6), "nach \"");
  EXPECT_TRUE(AllAttrs(now, 19, 30, 10, kInput));
  EXPECT_EQ(now.At(19, 29).attr, kEmphasis);
  EXPECT_EQ(now.TextAt(1, 1, 8), "F1Anfang");
  EXPECT_EQ(state.methodLetter, "W");
  EXPECT_TRUE(now.savedAreas.empty());
}

TEST_F(StartMaskTest, FileChoiceNeedsExactlyOneName) {
  WriteBytes(dir.path() / "OLD.ZUB", DataFileBytes(5, {{3, "W"}}));
  const auto none = FillStartMask("", "", "W", "", "");
  const auto both = Type("old") + keys::kEnter + Type("neu") + keys::kEnter;  // from field 4
  // Down to field 5, End clears it, Enter in the last field accepts.
  const auto cleared = std::vector<Key>{keys::kDown, keys::kEnd, keys::kEnter};
  const ScriptRun run = Start(none + both + cleared);
  ASSERT_FALSE(run.outcome);

  const Screen& noName = terminal.screens[none.size()];
  EXPECT_EQ(noName.TextAt(21, 18, 46), "   Eine Eingabe-Datei muss angegeben werden   ");
  EXPECT_TRUE(AllAttrs(noName, 21, 18, 46, kEmphasis));
  EXPECT_EQ(noName.CursorRow(), 23);
  EXPECT_EQ(noName.CursorCol(), 27);

  // The second message replaces the first: the passing method check removed it, so only the
  // second one's area is saved.
  const Screen& twoNames = terminal.screens[none.size() + both.size()];
  EXPECT_EQ(twoNames.TextAt(21, 18, 46), " Nur eine Eingabe-Datei darf angegeben werden ");
  EXPECT_TRUE(AllAttrs(twoNames, 21, 18, 46, kEmphasis));
  EXPECT_EQ(twoNames.savedAreas.size(), 1u);
  EXPECT_EQ(twoNames.CursorCol(), 27);

  EXPECT_EQ(Text(21, 18, 46), std::string(46, ' '));
  EXPECT_TRUE(AllAttrs(console.screen, 21, 18, 46, kInput));
  EXPECT_EQ(state.dataFileName, "OLD.ZUB");
  EXPECT_EQ(state.lines[5], "line 5");
}

TEST_F(StartMaskTest, ExistingNameIsTrimmedAndRaisedAndBlankTextsComeFromTheFile) {
  WriteBytes(dir.path() / "TANK1.ZUB", DataFileBytes(4, {{1, "Halle 3"}, {2, "Pos. 7"}, {3, "W"}}));
  const ScriptRun run = Start(FillStartMask("", "", "W", " tank1", "") + keys::F(1));
  ASSERT_FALSE(run.outcome);
  EXPECT_EQ(state.dataFileName, "TANK1.ZUB");
  EXPECT_EQ(state.existingFileName, "TANK1");
  EXPECT_EQ(state.newFileName, std::string(8, ' '));
  EXPECT_EQ(state.resultCode, ResultCode::kStart);
  EXPECT_TRUE(state.fatalHandlerArmed);
  EXPECT_EQ(state.lines[4], "line 4");
  EXPECT_EQ(state.projectText, "Halle 3");
  EXPECT_EQ(state.positionText, "Pos. 7");
  // After F1 the mask shows the texts of lines 1 and 2 and the name in upper case.
  EXPECT_EQ(Text(15, 20, 59), Padded("Halle 3", 59));
  EXPECT_EQ(Text(16, 20, 59), Padded("Pos. 7", 59));
  EXPECT_EQ(Text(23, 27, 8), "TANK1   ");
  EXPECT_TRUE(AllAttrs(console.screen, 23, 27, 8, kField));
}

TEST_F(StartMaskTest, TypedTextsWinOverTheFileAndNewFileKeepsLinesAndResultCode) {
  WriteBytes(dir.path() / "TANK1.ZUB", DataFileBytes(4, {{3, "W"}}));
  // First an existing file with typed texts, then F1 (the typed project text dropped on
  // purpose: n) and a new file instead.
  const auto script = FillStartMask("Mein Projekt", "", "W", "tank1", "") + keys::F(1) +
                      keys::Char('n') +
                      std::vector<Key>{keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnd} +
                      keys::kEnter + Type("neu") + keys::kEnter;
  const ScriptRun run = Start(script);
  ASSERT_FALSE(run.outcome);
  EXPECT_EQ(state.projectText, Padded("Mein Projekt", 59));
  EXPECT_EQ(state.positionText, Padded("line 2", 59));  // from line 2, then edited again
  EXPECT_EQ(state.dataFileName, "NEU.ZUB");
  EXPECT_EQ(state.existingFileName, std::string(8, ' '));
  EXPECT_EQ(state.resultCode, ResultCode::kStart);  // not reset by the new file
  EXPECT_EQ(state.lines[4], "line 4");              // the lines held in memory stay
}

TEST_F(StartMaskTest, DifferingMethodIsWarnedOnceAndTheEnteredLetterIsKept) {
  WriteBytes(dir.path() / "TANK1.ZUB", DataFileBytes(4, {{3, "W"}}));
  const auto first = FillStartMask("", "", "M", "tank1", "");
  const auto again = std::vector<Key>{keys::kEnter, keys::kEnter, keys::kEnter};  // fields 3-5
  const auto save = std::vector<Key>{keys::F(7)};
  // Back to the start and accepted once more: no second warning.
  const auto third = std::vector<Key>{keys::F(1),   keys::kEnter, keys::kEnter,
                                      keys::kEnter, keys::kEnter, keys::kEnter};
  const ScriptRun run = Start(first + again + save + third);
  ASSERT_FALSE(run.outcome);

  const Screen& warned = terminal.screens[first.size()];
  EXPECT_EQ(warned.TextAt(19, 26, 50), " Die Eingabe weicht von dem gespeicherten Wert ab ");
  EXPECT_TRUE(AllAttrs(warned, 19, 26, 50, kEmphasis));
  EXPECT_EQ(warned.CursorCol(), 78);
  EXPECT_EQ(warned.TextAt(1, 1, 2), "  ");  // not yet at the key bar

  const Screen& keyBar = terminal.screens[first.size() + again.size()];
  EXPECT_EQ(keyBar.TextAt(1, 1, 8), "F1Anfang");
  EXPECT_EQ(keyBar.TextAt(19, 26, 6), "h \"Win");  // the warning is gone
  EXPECT_EQ(state.methodCheckFlag, 1);
  EXPECT_EQ(state.methodLetter, "M");
  // The save stored the entered letter in line 3.
  EXPECT_NE(ReadBytes(dir.path() / "TANK1.ZUB").find("\"line 2\"\r\n\"M\"\r\n"), std::string::npos);
  // The third acceptance read the file (line 3 now "M") and went straight to the key bar.
  EXPECT_EQ(console.screen.TextAt(1, 1, 8), "F1Anfang");
  EXPECT_EQ(console.screen.TextAt(19, 26, 6), "h \"Win");
}

TEST_F(StartMaskTest, OnlyTheFirstDifferenceInARunIsWarnedWhateverTheFile) {
  WriteBytes(dir.path() / "A.ZUB", DataFileBytes(4, {{3, "W"}}));
  WriteBytes(dir.path() / "B.ZUB", DataFileBytes(4, {{3, "S"}}));
  WriteBytes(dir.path() / "C.ZUB", DataFileBytes(4, {{3, "M"}}));
  const auto toField4 = std::vector<Key>{keys::F(1), keys::kEnter, keys::kEnter, keys::kEnter};
  // A matches "W" (no warning, nothing is flagged); B differs and is warned; C differs too
  // but is not compared any more.
  const auto a = FillStartMask("", "", "W", "a", "");
  const auto b = toField4 + Type("b") + keys::kEnter + keys::kEnter;
  const auto acceptB = std::vector<Key>{keys::kEnter, keys::kEnter, keys::kEnter};
  // B's stored "S" differs from the "W" entered: F1 asks, n drops it.
  const auto c =
      std::vector<Key>{keys::F(1), keys::Char('n'), keys::kEnter, keys::kEnter, keys::kEnter} +
      Type("c") + keys::kEnter + keys::kEnter;
  const ScriptRun run = Start(a + b + acceptB + c);
  ASSERT_FALSE(run.outcome);
  EXPECT_EQ(terminal.screens[a.size()].TextAt(1, 1, 8), "F1Anfang");
  const Screen& warned = terminal.screens[a.size() + b.size()];
  EXPECT_EQ(warned.TextAt(19, 26, 50), " Die Eingabe weicht von dem gespeicherten Wert ab ");
  EXPECT_EQ(state.methodCheckFlag, 1);
  EXPECT_EQ(state.dataFileName, "C.ZUB");
  EXPECT_EQ(state.lines[3], "M");
  EXPECT_EQ(console.screen.TextAt(1, 1, 8), "F1Anfang");
  EXPECT_EQ(console.screen.TextAt(19, 26, 6), "h \"Win");
}

TEST_F(StartMaskTest, MissingFileEndsTheProgramAfterAKeyWithTheMessageLeftOnScreen) {
  const auto script = FillStartMask("", "", "W", "fehlt", "");
  const std::string message =
      " Diese Eingabe-Datei ist nicht vorhanden; das Programm wird beendet ";

  // Without a further key the handler is still waiting, its message already shown.
  ScriptRun run = Start(script);
  ASSERT_FALSE(run.outcome);
  EXPECT_EQ(Text(21, 7, static_cast<int>(message.size())), message);

  HeadlessTerminal second(script + keys::Char('x'));
  Console console2(second);
  ProgramState state2 = MakeState(dir.path());
  const DialogueOutcome outcome = RunDialogue(console2, state2, parts.Parts());
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.failureCode, 53);
  EXPECT_TRUE(outcome.shownOnScreen);
  EXPECT_EQ(outcome.failureText, message);
  EXPECT_EQ(second.Remaining(), 0u);
  const Screen& screen = console2.screen;
  EXPECT_EQ(screen.TextAt(21, 7, static_cast<int>(message.size())), message);
  EXPECT_TRUE(AllAttrs(screen, 21, 7, static_cast<int>(message.size()), kEmphasis));
  EXPECT_EQ(screen.TextAt(7, 3, 13), "Programm-Name");  // not cleared
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "FEHLT.ZUB"));
}

TEST_F(StartMaskTest, EmptyFileIsAnUnexpectedErrorAtTheCursorContinuedOnTheNextRow) {
  WriteBytes(dir.path() / "LEER.ZUB", "");
  const auto script = FillStartMask("", "", "W", "leer", "");
  const ScriptRun run = Start(script + keys::Char('x'));
  ASSERT_TRUE(run.outcome);
  EXPECT_EQ(run.outcome->failureCode, 62);
  // The editor left the cursor at the start of field 5 (row 23, column 44): 37 characters fit
  // on row 23, the rest goes on at row 24, column 1.
  const std::string message = " Unerwarteter Fehler :  Fehler-Code =  62 ,  Programm wird beendet ";
  const Screen& shown = terminal.screens.back();
  const int rest = static_cast<int>(message.size()) - 37;
  EXPECT_EQ(shown.TextAt(23, 44, 37) + shown.TextAt(24, 1, rest), message);
  EXPECT_TRUE(AllAttrs(shown, 24, 1, rest, kEmphasis));
  EXPECT_EQ(shown.At(24, rest + 1).ch, 0xC4);  // the frame goes on behind it
}

TEST_F(StartMaskTest, ReadingKeepsLaterLinesOfAnEarlierFile) {
  WriteBytes(dir.path() / "BIG.ZUB", DataFileBytes(200, {{3, "W"}}));
  WriteBytes(dir.path() / "SMALL.ZUB", DataFileBytes(3, {{1, "s1"}, {2, "s2"}, {3, "W"}}));
  const auto script = FillStartMask("", "", "W", "big", "") + keys::F(1) +
                      std::vector<Key>{keys::kEnter, keys::kEnter, keys::kEnter} + Type("small") +
                      keys::kEnter + keys::kEnter;
  const ScriptRun run = Start(script);
  ASSERT_FALSE(run.outcome);
  EXPECT_EQ(state.dataFileName, "SMALL.ZUB");
  EXPECT_EQ(state.lines[2], "s2");
  EXPECT_EQ(state.lines[4], "line 4");
  EXPECT_EQ(state.lines[200], "line 200");
}

TEST_F(StartMaskTest, NameThatIsNotAPlainFileNameIsAFailureOfOpening) {
  const ScriptRun run = Start(FillStartMask("", "", "W", "../x", "") + keys::kEnter);
  ASSERT_TRUE(run.outcome);
  EXPECT_EQ(run.outcome->failureCode, 64);
  EXPECT_EQ(state.dataFileName, "../X.ZUB");
}

// An emergency copy newer than the file is pointed out once for a key; an older one is not.
TEST_F(StartMaskTest, NewerEmergencyCopyIsPointedOutOnceForAKey) {
  const std::string hint = " Gesicherte Eingaben in TANK.SAV vorhanden ";
  namespace fs = std::filesystem;
  WriteBytes(dir.path() / "TANK.ZUB", ExampleTankBytes());
  WriteBytes(dir.path() / "TANK.SAV", ExampleTankBytes());
  WriteBytes(dir.path() / "OLD.ZUB", ExampleTankBytes());
  WriteBytes(dir.path() / "OLD.SAV", ExampleTankBytes());
  const auto now = fs::last_write_time(dir.path() / "TANK.ZUB");
  fs::last_write_time(dir.path() / "TANK.ZUB", now - std::chrono::hours(1));
  fs::last_write_time(dir.path() / "OLD.SAV", now - std::chrono::hours(1));

  const auto open = FillStartMask("", "", "W", "tank", "");
  const auto again = std::vector<Key>(5, keys::kEnter);  // the fields as accepted before
  const auto old =
      std::vector<Key>{keys::F(1), keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnd} +
      Type("old") + keys::kEnter + keys::kEnter;
  const ScriptRun run = Start(open + keys::kEnter + keys::F(1) + again + old);
  ASSERT_FALSE(run.outcome);

  const Screen& shown = terminal.screens[open.size()];
  EXPECT_EQ(shown.TextAt(21, 7, static_cast<int>(hint.size())), hint);
  EXPECT_TRUE(AllAttrs(shown, 21, 7, static_cast<int>(hint.size()), kEmphasis));
  const Screen& afterKey = terminal.screens[open.size() + 1];
  EXPECT_EQ(afterKey.TextAt(1, 1, 8), "F1Anfang");
  EXPECT_EQ(afterKey.RowText(21), terminal.screens[open.size() - 1].RowText(21));
  const std::size_t reopened = open.size() + 2 + again.size();
  EXPECT_EQ(terminal.screens[reopened].TextAt(1, 1, 8), "F1Anfang") << "pointed out twice";
  EXPECT_EQ(state.dataFileName, "OLD.ZUB");
  EXPECT_EQ(console.screen.TextAt(1, 1, 8), "F1Anfang") << "an older copy was pointed out";
  EXPECT_TRUE(console.screen.savedAreas.empty());
}

TEST(NormaliseFileName, TrimsBlanksAndRaisesLettersOnly) {
  struct Case {
    const char* typed;
    const char* name;
  };
  const Case cases[] = {{" tank1  ", "TANK1"},
                        {"Ab-9_x", "AB-9_X"},
                        {"        ", ""},
                        {"a b", "A B"},
                        {"\x84rger", "\x84RGER"}};
  for (const Case& c : cases) EXPECT_EQ(NormaliseFileName(c.typed), c.name) << c.typed;
}

}  // namespace
}  // namespace mulvorak
