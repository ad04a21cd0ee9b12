#include "shell/report_dialogue.hpp"

#include "platform/cp437.hpp"
#include "platform/printer.hpp"
#include "report/report_forms.hpp"
#include "screens/saving.hpp"
#include "screens/screen_rows.hpp"
#include "shell/fatal_error.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/key_bar.hpp"

namespace mulvorak {

namespace {

constexpr std::string_view kPrintFailed = " Druck nicht m\x94glich: ";

// The report in the printer's format, or why it cannot be made (code page 437).
PrintResult RenderForPrinter(const ProgramState& state, std::string& bytes) {
  const std::string name = state.printFormat.empty() ? "cp437" : state.printFormat;
  const auto format = ReportFormatNamed(name);
  if (!format)
    return {false, "MULVORAK_PRINT_FORMAT=" + Utf8ToCp437(name).substr(0, 16) + " unbekannt"};
  try {
    bytes = RenderReport(ReportInputOf(state), *format);
  } catch (const PdfError& e) {
    return {false, Utf8ToCp437(e.what())};
  }
  return {true, {}};
}

// Prints once; a failure is shown at row 21 until a key is pressed, then removed.
void PrintReport(Console& console, const ProgramState& state) {
  std::string bytes;
  PrintResult printed = RenderForPrinter(state, bytes);
  if (printed.ok) printed = SendToPrinter(bytes, state.printer, state.directory);
  if (printed.ok) return;
  ShowFailureUntilKey(console, std::string(kPrintFailed) + printed.reason + " ");
}

}  // namespace

ReportInput ReportInputOf(const ProgramState& state) {
  if (!state.results) throw FatalError(kErrorInternal);
  ReportInput input;
  input.values = state.values;
  input.results = *state.results;
  input.projectText = state.projectText;
  input.positionText = state.positionText;
  input.dataFileName = state.dataFileName;
  input.date = state.today;
  input.texts = state.texts;
  input.pageLength = kPageLength;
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
    if (key == keys::F(1)) return state.resultCode = ResultCode::kStart;  // "Anfang"
    if (key == keys::F(2)) return state.resultCode = ResultCode::kAgain;  // "Geo-Werk": again
    if (key == keys::F(8)) PrintReport(console, state);  // "Druck": the whole report again
    if (key == keys::F(9)) return state.resultCode = ResultCode::kEnd;  // "Ende"
  }
}

}  // namespace mulvorak
