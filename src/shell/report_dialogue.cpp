#include "shell/report_dialogue.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/printer.hpp"
#include "report/report_forms.hpp"
#include "screens/saving.hpp"
#include "screens/screen_rows.hpp"
#include "shell/output_guard.hpp"
#include "shell/fatal_error.hpp"
#include "report/report_document.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/key_bar.hpp"

namespace mulvorak {

namespace {

constexpr std::string_view kPrintFailed = " Druck nicht m\x94glich: ";
constexpr std::string_view kPrintRunning = " Druck l\x84uft ... Esc bricht ab ";
constexpr std::string_view kPrintAborted = " Druck abgebrochen ";
// A print that takes longer than this says so and may be ended with Esc.
constexpr auto kPrintNoticeAfter = std::chrono::seconds(1);

// Where the report went, as the user set it: LPT1.PRN, the device or file, or the command.
std::string PrinterName(const ProgramState& state) {
  return state.printer.empty() ? "LPT1.PRN" : Utf8ToCp437(state.printer);
}

// The report in the printer's format, or why it cannot be made (code page 437).
PrintResult RenderForPrinter(const ProgramState& state, std::string& bytes) {
  const std::string name = state.printFormat.empty() ? "cp437" : state.printFormat;
  const auto format = ReportFormatNamed(name);
  if (!format)
    return {false, "MULVORAK_PRINT_FORMAT=" + Utf8ToCp437(name).substr(0, 16) + " unbekannt"};
  const std::string problem = SignersProblem({state.reportAuthor, state.reportChecker},
                                             "MULVORAK_AUTHOR", "MULVORAK_CHECKER");
  if (*format == ReportFormat::kPdf && !problem.empty()) return {false, Utf8ToCp437(problem)};
  try {
    ReportInput input = ReportInputOf(state);
    if (*format == ReportFormat::kPdf) input.document.verification = SelfTestLine();
    bytes = RenderReport(input, *format);
  } catch (const PdfError& e) {
    return {false, Utf8ToCp437(e.what())};
  }
  return {true, {}};
}

// Prints once. While the printer takes its time the dialogue answers keys: after a second a
// notice says that Esc ends the print, Esc does, any other key sounds the bell (keys typed
// ahead during a quick print stay for the key bar). The outcome stays at row 21 until the
// next key (a failure: until a key is pressed, then removed).
void PrintReport(Console& console, const ProgramState& state) {
  std::string bytes;
  PrintResult printed = RenderForPrinter(state, bytes);
  // A printer file that is the input file (or any input file's name) is never appended to.
  if (printed.ok && !state.printer.empty() && state.printer.front() != '|') {
    const auto file = DataFilePathOf(state);
    if (const auto refusal =
            OutputRefusal("MULVORAK_PRINTER", state.directory / state.printer,
                          file ? std::vector{*file} : std::vector<std::filesystem::path>{}))
      printed = {false, Utf8ToCp437(*refusal)};
  }
  if (printed.ok) {
    bool noticeShown = false;
    const PrintWatch watch = [&](std::chrono::milliseconds elapsed) {
      if (!noticeShown) {
        if (elapsed < kPrintNoticeAfter) return false;
        ShowNoticeUntilNextKey(console, kPrintRunning);
        console.Present();
        noticeShown = true;
      }
      while (const std::optional<Key> key = console.terminal.PollKey()) {
        if (*key == keys::kEsc) return true;
        console.Bell();
      }
      return false;
    };
    printed = SendToPrinter(bytes, state.printer, state.directory, watch);
  }
  if (printed.ok) {
    ShowNoticeUntilNextKey(console, " Bericht gedruckt: " + PrinterName(state) + " ");
  } else if (printed.aborted) {
    ShowNoticeUntilNextKey(console, kPrintAborted);
  } else {
    ShowFailureUntilKey(console, std::string(kPrintFailed) + printed.reason + " ");
  }
}

}  // namespace

ReportInput ReportInputOf(const ProgramState& state) {
  if (!state.results) throw FatalError(kErrorInternal);
  ReportInput input;
  input.values = state.values;
  input.results = *state.results;
  input.projectText = PrintableCp437(state.projectText);  // never a control code on paper
  input.positionText = PrintableCp437(state.positionText);
  input.dataFileName = state.dataFileName;
  input.date = state.today;
  input.texts = state.texts;
  input.pageLength = kPageLength;
  input.document = DialogueReportDocument(state.DataFilePath(), state.lines,
                                          {state.reportAuthor, state.reportChecker});
  return input;
}

ResultCode RunReportDialogue(Console& console, ProgramState& state) {
  // The bar stands over W10, whose F10 does nothing here: its hint goes.
  ClearHintRow(console.screen);
  PrintReport(console, state);
  KeyLabels labels;
  for (;;) {
    const Key key = AskKeyBar(console, kResultColours, kResultEmphasis, labels,
                              {{1, "Anfang"}, {2, "Geo-Werk"}, {8, "Druck"}, {9, "Ende"}});
    // "Anfang" and "Ende" ask about inputs changed and not saved first.
    if (key == keys::F(1) && MayLeave(console, state, InputLinesOf(state)))
      return state.resultCode = ResultCode::kStart;
    if (key == keys::F(2)) return state.resultCode = ResultCode::kAgain;  // "Geo-Werk": again
    if (key == keys::F(8)) PrintReport(console, state);  // "Druck": the whole report again
    if (key == keys::F(9) && MayLeave(console, state, InputLinesOf(state)))
      return state.resultCode = ResultCode::kEnd;
  }
}

}  // namespace mulvorak
