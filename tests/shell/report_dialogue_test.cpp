// The report as the dialogue runs it: printing to the printer sink, the report's key bar and
// its codes, printing again, and the mended printer failure that waits for a key and goes
// back to the key bar.
#include "shell/report_dialogue.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "study/staged_run.hpp"
#include "data/mask_checks.hpp"
#include "platform/cp437.hpp"
#include "report/report_forms.hpp"
#include "screens/saving.hpp"
#include "screens/screen_rows.hpp"
#include "shell/fatal_error.hpp"
#include "report/report_document.hpp"
#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

constexpr unsigned char kResult = MakeAttr(14, 2);
constexpr unsigned char kResultEmphasis = MakeAttr(0, 6);

class ReportDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state a finished calculation of the example tank leaves.
    LineArray lines;
    ASSERT_GT(ReadDataFile(ExampleTankBytes(), lines), 0);
    ASSERT_FALSE(ConfirmAllMasks(lines, state.values));
    auto outcome = RunCalculation(state.values);
    ASSERT_TRUE(std::holds_alternative<CalculationResults>(outcome));
    state.results = std::get<CalculationResults>(outcome);
    state.projectText = lines[1];
    state.positionText = lines[2];
    state.dataFileName = "TANK.ZUB";
    state.printer = (dir.path() / "drucker.prn").string();
    state.storedInputs = InputLinesOf(state);  // nothing typed since the file was read
    console.screen.SetColours(14, 2);
    console.screen.Write(12, 1, "the last result screen");
  }
  std::string Printed() const { return ReadBytes(dir.path() / "drucker.prn"); }

  TempDir dir;
  ProgramState state = MakeState(dir.path());
  RecordingTerminal terminal;
  Console console{terminal};
};

TEST_F(ReportDialogueTest, PrintsOnceThenTheKeyBarDecides) {
  const std::string report = BuildReport(ReportInputOf(state));
  ASSERT_NE(report.find("05.03.2007"), std::string::npos);  // today's date in the header
  // Keys at the report's key bar, the code it leaves and how many reports were printed.
  struct Case {
    std::vector<Key> keys;
    ResultCode code;
    int prints;
  };
  using enum ResultCode;
  const Case cases[] = {
      {{keys::F(1)}, kStart, 1},
      {{keys::F(2)}, kAgain, 1},
      {{keys::F(9)}, kEnd, 1},
      {{keys::kEnter, keys::F(3), keys::Char('x'), keys::kEsc, keys::F(7), keys::F(9)}, kEnd, 1},
      {{keys::F(8), keys::F(8), keys::F(1)}, kStart, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    std::filesystem::remove(dir.path() / "drucker.prn");
    RecordingTerminal term(c.keys);
    Console con(term);
    EXPECT_EQ(RunReportDialogue(con, state), c.code);
    EXPECT_EQ(state.resultCode, c.code);
    EXPECT_EQ(term.Remaining(), 0u);
    std::string expected;
    for (int i = 0; i < c.prints; ++i) expected += report;  // each print from "Seite 1"
    EXPECT_EQ(Printed(), expected);
  }
}

TEST_F(ReportDialogueTest, KeyBarStandsOverTheLastScreenInTheResultColours) {
  WriteHintRow(console.screen, kVerificationHint);  // W10's F10, which this bar does not offer
  terminal.Push(keys::F(9));
  RunReportDialogue(console, state);
  const Screen& bar = terminal.screens[0];
  // The slots of F1 to F9 (names at 1, 10, 21, 31, 40, 49, 57, 66, 74, blank labels 6, 8, 7,
  // 6, 6, 5, 6, 5, 4 wide) with the gaps between them left blank.
  EXPECT_EQ(bar.TextAt(1, 1, 80),
            "F1Anfang F2Geo-Werk F3        F4       F5       F6      F7       F8Druck F9Ende ");
  EXPECT_TRUE(AllAttrs(bar, 1, 1, 2, kResult));
  EXPECT_TRUE(AllAttrs(bar, 1, 3, 6, kResultEmphasis));
  EXPECT_TRUE(AllAttrs(bar, 1, 66, 2, kResult));
  EXPECT_TRUE(AllAttrs(bar, 1, 68, 5, kResultEmphasis));
  EXPECT_EQ(bar.TextAt(12, 1, 22), "the last result screen");
  EXPECT_EQ(bar.TextAt(2, 1, 80), std::string(80, ' '));  // no hint of W10's keys
  EXPECT_TRUE(AllAttrs(bar, 2, 1, 80, kBlack));
}

TEST_F(ReportDialogueTest, PrinterFailureIsShownUntilAKeyAndTheKeyBarComesBack) {
  state.printer = (dir.path() / "fehlt" / "drucker.prn").string();
  // The failure, a key to take it away, F8 fails again, a key, F9 ends.
  terminal.Push({keys::Char('x'), keys::F(8), keys::Char('x'), keys::F(9)});
  EXPECT_EQ(RunReportDialogue(console, state), ResultCode::kEnd);
  ASSERT_EQ(terminal.screens.size(), 4u);
  for (int k : {0, 2}) {
    const Screen& failed = terminal.screens[static_cast<std::size_t>(k)];
    const std::string row = failed.RowText(21);
    const std::string start = Utf8ToCp437(" Druck nicht möglich: ");
    EXPECT_EQ(row.substr(6, start.size()), start) << k;
    const std::size_t end = row.find_last_not_of(' ');
    EXPECT_GT(end, 6 + start.size()) << "a reason follows";
    EXPECT_TRUE(AllAttrs(failed, 21, 7, static_cast<int>(end) - 5, kEmphasis)) << k;
  }
  // Removed again before the key bar waits: row 21 as it was.
  EXPECT_EQ(terminal.screens[1].RowText(21), std::string(80, ' '));
  EXPECT_EQ(terminal.screens[1].TextAt(1, 66, 7), "F8Druck");
  EXPECT_TRUE(terminal.screens[3].savedAreas.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fehlt"));
}

// A printer file that is the input file is refused like a failing printer; the file stays.
TEST_F(ReportDialogueTest, APrinterFileThatIsTheInputFileIsNeverWritten) {
  WriteBytes(dir.path() / "TANK.ZUB", ExampleTankBytes());
  state.printer = "TANK.ZUB";
  terminal.Push({keys::Char('x'), keys::F(9)});
  EXPECT_EQ(RunReportDialogue(console, state), ResultCode::kEnd);
  // 80 characters: the whole row, from column 1.
  EXPECT_EQ(
      terminal.screens[0].RowText(21),
      Utf8ToCp437(
          " Druck nicht möglich: MULVORAK_PRINTER darf nicht die Eingabe-Datei selbst sein "));
  EXPECT_EQ(ReadBytes(dir.path() / "TANK.ZUB"), ExampleTankBytes());
}

// MULVORAK_PRINT_FORMAT picks the form the printer gets; an unknown one is a print failure.
TEST_F(ReportDialogueTest, PrintsInThePrintersFormat) {
  // The PDF's cover cites the self-test run as it is made.
  ReportInput input = ReportInputOf(state);
  input.document.verification = SelfTestLine();
  for (const auto& [name, format] :
       {std::pair{"", ReportFormat::kCp437}, std::pair{"cp437", ReportFormat::kCp437},
        std::pair{"text", ReportFormat::kText}, std::pair{"pdf", ReportFormat::kPdf}}) {
    SCOPED_TRACE(name);
    std::filesystem::remove(dir.path() / "drucker.prn");
    state.printFormat = name;
    RecordingTerminal term({keys::F(9)});
    Console con(term);
    RunReportDialogue(con, state);
    EXPECT_TRUE(Printed() == RenderReport(input, format)) << "not the report in its format";
  }

  std::filesystem::remove(dir.path() / "drucker.prn");
  state.printFormat = "postscript";
  terminal.Push({keys::Char('x'), keys::F(9)});
  EXPECT_EQ(RunReportDialogue(console, state), ResultCode::kEnd);
  ASSERT_FALSE(terminal.screens.empty());
  const std::string message =
      Utf8ToCp437(" Druck nicht möglich: MULVORAK_PRINT_FORMAT=postscript unbekannt ");
  EXPECT_EQ(terminal.screens[0].RowText(21),
            std::string(6, ' ') + message + std::string(74 - message.size(), ' '));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "drucker.prn"));
}

// A name for the PDF's cover that is no readable text is a print failure that names the
// variable; nothing is printed.
TEST_F(ReportDialogueTest, AnUnreadableNameForTheCoverIsAPrintFailure) {
  state.printFormat = "pdf";
  state.reportAuthor = "M\xfcller";
  terminal.Push({keys::Char('x'), keys::F(9)});
  EXPECT_EQ(RunReportDialogue(console, state), ResultCode::kEnd);
  ASSERT_FALSE(terminal.screens.empty());
  const std::string message =
      Utf8ToCp437(" Druck nicht möglich: MULVORAK_AUTHOR ist kein lesbarer UTF-8-Text ");
  EXPECT_EQ(terminal.screens[0].RowText(21),
            std::string(6, ' ') + message + std::string(74 - message.size(), ' '));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "drucker.prn"));
}

TEST_F(ReportDialogueTest, WithoutAFinishedCalculationItIsAnInternalFailure) {
  state.results.reset();
  try {
    RunReportDialogue(console, state);
    FAIL() << "no failure";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.code, kErrorInternal);
  }
  EXPECT_EQ(terminal.keysRead, 0);
}

}  // namespace
}  // namespace mulvorak
