// The shell's key bar, the dispatch by method letter and result code, saving from the key
// bar, the program end and the fatal-error handler, driven through whole dialogues with
// stand-ins for the calculation and the report that leave scripted result codes.
#include "shell/dialogue.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "shell/fatal_error.hpp"
#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

using DialogueTest = ShellDialogueTest;

// A new file named "NEU" with method "W", then any key at the shell's key bar.
std::vector<Key> NewFileThenDispatch() {
  return FillStartMask("", "", "W", "", "neu") + keys::kEnter;
}

TEST_F(DialogueTest, KeyBarShowsAnfangAndSpeichInTheInputColours) {
  const ScriptRun run = Start(FillStartMask("", "", "W", "", "neu"));
  ASSERT_FALSE(run.outcome);
  const Screen& s = console.screen;
  EXPECT_EQ(s.TextAt(1, 1, 9), "F1Anfang ");
  EXPECT_EQ(s.TextAt(1, 57, 8), "F7Speich");
  EXPECT_TRUE(AllAttrs(s, 1, 1, 2, kInput));
  EXPECT_TRUE(AllAttrs(s, 1, 3, 6, kEmphasis));
  EXPECT_TRUE(AllAttrs(s, 1, 12, 8, kEmphasis));  // F2's blank label
  EXPECT_TRUE(AllAttrs(s, 1, 57, 2, kInput));
  EXPECT_TRUE(AllAttrs(s, 1, 59, 6, kEmphasis));
  EXPECT_EQ(s.TextAt(1, 74, 2), "F9");
}

TEST_F(DialogueTest, ResultCodesOfCalculationAndReportDecideWhereTheShellGoes) {
  // calc / report: the codes the stand-ins leave in turn. "ends": the program ended (kEnd);
  // otherwise the title was drawn again and the start mask waits.
  struct Case {
    const char* what;
    std::vector<ResultCode> calc, report;
    int calcCalls, reportCalls;
    bool ends;
  };
  using enum ResultCode;
  const Case cases[] = {
      {"end", {kEnd}, {}, 1, 0, true},
      {"back to the start", {kStart}, {}, 1, 0, false},
      {"print, then end at the report's bar", {kPrint}, {kEnd}, 1, 1, true},
      {"print, then back to the start", {kPrint}, {kStart}, 1, 1, false},
      {"the report's kAgain: the calculation again", {kPrint, kEnd}, {kAgain}, 2, 1, true},
      {"twice again, then the start", {kPrint, kPrint, kStart}, {kAgain, kAgain}, 3, 2, false},
      {"any other code: the calculation again", {kNone, kEnd}, {}, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    ProgramState st = MakeState(folder.path());
    const auto script = NewFileThenDispatch();
    HeadlessTerminal term(script);
    Console con(term);
    ScriptedParts p;
    p.calculation.codes = c.calc;
    p.report.codes = c.report;
    const ScriptRun run = RunScript(con, term, st, p.Parts());
    EXPECT_EQ(p.calculation.calls, c.calcCalls);
    EXPECT_EQ(p.report.calls, c.reportCalls);
    // No key was read after the dispatching key: between calculations there is no key bar.
    EXPECT_EQ(run.keysRead, static_cast<int>(script.size()));
    if (c.ends) {
      ASSERT_TRUE(run.outcome);
      EXPECT_EQ(run.outcome->exitStatus, 0);
    } else {
      ASSERT_FALSE(run.outcome);
      EXPECT_EQ(con.screen.RowText(1), std::string(80, ' '));  // the title, redrawn
      EXPECT_EQ(con.screen.TextAt(4, 3, 8), " Men\x81 A ");
      EXPECT_EQ(st.currentStartField, 1);
    }
  }
}

TEST_F(DialogueTest, MethodsMAndSReturnToTheStartMaskWithoutRedrawing) {
  for (const char* method : {"M", "S"}) {
    SCOPED_TRACE(method);
    TempDir folder;
    ProgramState st = MakeState(folder.path());
    RecordingTerminal term(FillStartMask("Projekt", "", method, "", "neu") + keys::Char('a'));
    Console con(term);
    ScriptedParts p;
    const ScriptRun run = RunScript(con, term, st, p.Parts());
    ASSERT_FALSE(run.outcome);
    EXPECT_EQ(p.calculation.calls, 0);
    const Screen& s = con.screen;
    EXPECT_EQ(s.TextAt(1, 1, 8), "F1Anfang");  // the key bar stays on row 1
    EXPECT_EQ(s.TextAt(15, 20, 7), "Projekt");
    // The editor goes on at the field it was accepted in, with the field group as typed.
    EXPECT_EQ(st.currentStartField, 5);
    EXPECT_EQ(s.CursorRow(), 23);
    EXPECT_EQ(s.CursorCol(), 44);
    EXPECT_EQ(s.TextAt(23, 44, 8), "neu     ");
    EXPECT_EQ(st.newFileName, "NEU");
    // Under the method question, before the bar, the notice that nothing is computed.
    const std::string notice =
        Utf8ToCp437(std::string(" Verfahren ") + method +
                    ": nur Speichern möglich; gerechnet wird nach Windels (W) ");
    const Screen& atBar = term.screens[FillStartMask("Projekt", "", method, "", "neu").size()];
    EXPECT_EQ(atBar.TextAt(1, 1, 8), "F1Anfang");
    EXPECT_EQ(atBar.TextAt(20, 3, 69), notice);
    EXPECT_TRUE(AllAttrs(atBar, 20, 3, 69, kEmphasis));
    EXPECT_EQ(s.TextAt(20, 3, 69), notice);  // still there while the mask is edited again
  }
}

TEST_F(DialogueTest, TheMethodNoticeGoesWhenWIsChosen) {
  // M accepted, any key back to the mask, then W over the method letter and accepted.
  const auto toMethod = std::vector<Key>{keys::kUp, keys::kUp};  // from field 5 to field 3
  const ScriptRun run = Start(FillStartMask("", "", "M", "", "neu") + keys::Char('a') + toMethod +
                              Type("W") + keys::kEnter + keys::kEnter + keys::kEnter);
  ASSERT_FALSE(run.outcome);  // at the key bar
  EXPECT_EQ(console.screen.TextAt(1, 1, 8), "F1Anfang");
  EXPECT_EQ(state.methodLetter, "W");
  EXPECT_EQ(console.screen.TextAt(20, 2, 78), std::string(78, ' '));
  EXPECT_TRUE(AllAttrs(console.screen, 20, 2, 78, kInput));
  EXPECT_TRUE(console.screen.savedAreas.empty());
}

TEST_F(DialogueTest, EscInTheStartMaskClearsTheScreenAndEndsNormally) {
  // Once right away, once after a round through the key bar and F1.
  for (const auto& script : {std::vector<Key>{keys::kEsc},
                             FillStartMask("", "", "W", "", "neu") + keys::F(1) + keys::kEsc}) {
    HeadlessTerminal term(script);
    Console con(term);
    ProgramState st = MakeState(dir.path());
    ScriptedParts p;
    const DialogueOutcome outcome = RunDialogue(con, st, p.Parts());
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.failureCode, 0);
    EXPECT_TRUE(outcome.failureText.empty());
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c)
        ASSERT_EQ(con.screen.At(r, c), (Cell{' ', kBlack})) << r << "," << c;
    EXPECT_EQ(con.screen.Attr(), kBlack);
    EXPECT_EQ(p.calculation.calls, 0);
  }
}

TEST_F(DialogueTest, F7AfterNamingANewFileWrites200LinesWithTheStartMaskTexts) {
  const ScriptRun run = Start(FillStartMask("Tank Halle 3", "Pos 1", "W", "", "neu1") + keys::F(7));
  ASSERT_FALSE(run.outcome);
  std::string expected =
      "\"" + Padded("Tank Halle 3", 59) + "\"\r\n\"" + Padded("Pos 1", 59) + "\"\r\n\"W\"\r\n";
  for (int k = 4; k <= 200; ++k) expected += "\"\"\r\n";
  EXPECT_EQ(ReadBytes(dir.path() / "NEU1.ZUB"), expected);
  // Saving is not a dispatch: the key bar waits again.
  EXPECT_EQ(parts.calculation.calls, 0);
  EXPECT_EQ(console.screen.TextAt(1, 1, 8), "F1Anfang");
  EXPECT_EQ(terminal.Remaining(), 0u);
}

TEST_F(DialogueTest, F7AfterReadingA60LineFileWrites200Lines) {
  WriteBytes(dir.path() / "ALT.ZUB", DataFileBytes(60, {{3, "W"}}));
  const ScriptRun run = Start(FillStartMask("", "", "W", "alt", "") + keys::F(7));
  ASSERT_FALSE(run.outcome);
  // Lines 1 and 2 were blank in the mask and so came from the file; 61 to 200 are empty.
  std::string expected;
  for (int k = 1; k <= 60; ++k)
    expected += k == 3 ? "\"W\"\r\n" : "\"line " + std::to_string(k) + "\"\r\n";
  for (int k = 61; k <= 200; ++k) expected += "\"\"\r\n";
  EXPECT_EQ(ReadBytes(dir.path() / "ALT.ZUB"), expected);
}

TEST_F(DialogueTest, ANewNameOfAnExistingFileIsToldAndTheF7ThatEndsTheNoticeReplacesIt) {
  WriteBytes(dir.path() / "ALT.ZUB", DataFileBytes(60, {{3, "W"}}));
  const ScriptRun run = Start(FillStartMask("Neu", "", "W", "", "alt") + keys::F(7));
  ASSERT_FALSE(run.outcome);
  // When F7 was read: the notice on row 21 over the waiting key bar, whose hint names the key
  // that goes on.
  const Screen& told = terminal.screens.at(static_cast<std::size_t>(run.keysRead - 1));
  const std::string notice =
      " Datei ALT.ZUB ist vorhanden; F7 ersetzt sie (alte Fassung in ALT.BAK) ";
  EXPECT_EQ(told.TextAt(21, 7, static_cast<int>(notice.size())), notice);
  EXPECT_EQ(told.TextAt(1, 57, 8), "F7Speich");
  EXPECT_EQ(told.TextAt(2, 1, 14), " weiter: PgDn ");
  EXPECT_TRUE(AllAttrs(told, 2, 1, 14, kBlack));
  // That F7 was the bar's: saved at once, and the save told in the notice's place.
  EXPECT_EQ(parts.calculation.calls, 0);
  EXPECT_EQ(ReadBytes(dir.path() / "ALT.ZUB").substr(0, 4), "\"Neu");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "ALT.BAK"));
  EXPECT_EQ(Text(21, 7, 22), " Gespeichert: ALT.ZUB ");
}

TEST_F(DialogueTest, TheKeyBarsHintGoesWithTheBarForTheStartMaskOfMethodM) {
  parts.calculation.codes = {};
  const ScriptRun run = Start(FillStartMask("", "", "M", "", "neu") + keys::kPgDn);
  ASSERT_FALSE(run.outcome);
  EXPECT_EQ(Text(2, 1, 14), std::string(14, ' ')) << "the start mask is edited again";
}

TEST_F(DialogueTest, FailureBeforeTheHandlerIsArmedLeavesTheScreenAndReportsTheWords) {
  parts.beforeCalculation = [](Console&, ProgramState&) { throw FatalError(11); };
  const ScriptRun run = Start(NewFileThenDispatch());
  ASSERT_TRUE(run.outcome);
  EXPECT_EQ(run.outcome->exitStatus, 1);
  EXPECT_EQ(run.outcome->failureCode, 11);
  EXPECT_EQ(run.outcome->failureText, " Division durch Null, Programm wird beendet ");
  EXPECT_FALSE(run.outcome->shownOnScreen);
  const Screen& before = terminal.screens.back();  // the key bar's wait
  for (int r = 1; r <= Screen::kRows; ++r)
    EXPECT_EQ(console.screen.RowText(r), before.RowText(r)) << r;
}

TEST_F(DialogueTest, ArmedHandlerShowsDivisionAndUnexpectedFailuresAtTheCursor) {
  // The calculation stand-in leaves the cursor at row 12, column 40 and fails. An exception
  // of no known kind is the unexpected error 51; its 67 characters run past column 80, and
  // the rest goes on at row 13, column 1.
  struct Case {
    std::function<void()> fail;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {[] { throw FatalError(11); }, 11, " Division durch Null, Programm wird beendet "},
      {[] { throw std::runtime_error("?"); }, 51,
       " Unerwarteter Fehler :  Fehler-Code =  51 ,  Programm wird beendet "},
      {[] { throw std::bad_alloc(); }, 7,
       " Unerwarteter Fehler :  Fehler-Code =  7 ,  Programm wird beendet "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TempDir folder;
    WriteBytes(folder.path() / "ALT.ZUB", DataFileBytes(3, {{3, "W"}}));
    ProgramState st = MakeState(folder.path());
    RecordingTerminal term(FillStartMask("", "", "W", "alt", "") + keys::kEnter + keys::Char('x'));
    Console con(term);
    ScriptedParts p;
    p.beforeCalculation = [&](Console& cn, ProgramState&) {
      cn.screen.SetCursor(12, 40);
      c.fail();
    };
    const ScriptRun run = RunScript(con, term, st, p.Parts());
    ASSERT_TRUE(run.outcome);
    EXPECT_EQ(run.outcome->exitStatus, 1);
    EXPECT_EQ(run.outcome->failureCode, c.code);
    EXPECT_TRUE(run.outcome->shownOnScreen);
    EXPECT_EQ(term.Remaining(), 0u);  // the handler waited for the last key
    const Screen& shown = term.screens.back();
    // Columns 40 to 80 hold the first 41 characters.
    const std::string rowTwelve = c.message.substr(0, 41);
    const std::string rowThirteen = c.message.size() > 41 ? c.message.substr(41) : "";
    const int w12 = static_cast<int>(rowTwelve.size());
    EXPECT_EQ(shown.TextAt(12, 40, w12), rowTwelve);
    EXPECT_TRUE(AllAttrs(shown, 12, 40, w12, kEmphasis));
    EXPECT_EQ(shown.TextAt(13, 1, static_cast<int>(rowThirteen.size())), rowThirteen);
    EXPECT_EQ(run.outcome->failureText, c.message);
    EXPECT_EQ(con.screen.TextAt(12, 40, w12), rowTwelve);  // still there at the end
  }
}

}  // namespace
}  // namespace mulvorak
