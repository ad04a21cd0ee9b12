#include "shell/report_dialogue.hpp"

#include "platform/printer.hpp"
#include "screens/saving.hpp"
#include "shell/fatal_error.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/key_bar.hpp"

namespace mulvorak {

namespace {

constexpr std::string_view kPrintFailed = " Druck nicht m\x94glich: ";

// Prints once; a failure is shown at row 21 until a key is pressed, then removed.
void PrintReport(Console& console, const ProgramState& state) {
  const PrintResult printed =
      SendToPrinter(BuildReport(ReportInputOf(state)), state.printer, state.directory);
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

int RunReportDialogue(Console& console, ProgramState& state) {
  PrintReport(console, state);
  KeyLabels labels;
  for (;;) {
    ClearKeyLabels(labels);
    labels[0] = "Anfang";
    labels[1] = "Geo-Werk";
    labels[7] = "Druck";
    labels[8] = "Ende";
    DrawKeyBar(console.screen, kResultColours, kResultEmphasis, labels);
    switch (console.ReadKey().ext) {
      case 59: return state.resultCode = 1;  // F1 "Anfang"
      case 60: return state.resultCode = 2;  // F2 "Geo-Werk": the calculation again
      case 66: PrintReport(console, state); break;  // F8 "Druck": the whole report again
      case 67: return state.resultCode = 9;  // F9 "Ende"
      default: break;
    }
  }
}

}  // namespace mulvorak
