// The whole dialogue of one run: title and start mask, the shell's key bar with saving, the
// dispatch by method letter into the calculation and the report, the normal program end and
// the fatal-error handler. The program ends by returning from here, never by exiting.
#pragma once

#include <functional>
#include <string>

#include "platform/terminal.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// The two dialogues the dispatch runs; both leave the result code. Tests put scripted
// stand-ins here to drive the dispatch through every code.
struct DialogueParts {
  std::function<ResultCode(Console&, ProgramState&)> calculation;  // RunCalculationDialogue
  std::function<ResultCode(Console&, ProgramState&)> report;       // RunReportDialogue
};
DialogueParts DefaultDialogueParts();

struct DialogueOutcome {
  int exitStatus = 0;          // 0 at the normal end, 1 after a fatal failure
  int failureCode = 0;         // the fatal failure's code, 0 at the normal end
  std::string failureText;     // its words (code page 437), for standard error
  bool shownOnScreen = false;  // the armed handler showed them and waited for a key
};

// Runs from start-up's title drawing to the program end. The normal end leaves the screen
// cleared in light grey on black. A fatal failure after the handler was armed leaves its
// message on the screen; before, the screen is left alone and only the outcome tells.
DialogueOutcome RunDialogue(Console& console, ProgramState& state,
                            const DialogueParts& parts = DefaultDialogueParts());

// The shell's saving: lines 1 to 3 from the project text, position text and method letter,
// then all 200 lines to the current data file (a failure is shown and nothing is lost).
bool SaveFromShell(Console& console, ProgramState& state);

}  // namespace mulvorak
