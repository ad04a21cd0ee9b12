// One calculation by the method of Windels as the user walks it: masks W-1 to W-3, the
// computation with the result screens W-4 to W10, and the key bars between them.
#pragma once

#include "platform/terminal.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// Starts from the defaults when state.resultCode is kNone, else from the line array. Returns
// (and leaves in state.resultCode) kStart, kPrint or kEnd. On leaving, the start mask's texts
// and the field groups are copied into state.lines; only F7 writes the file. The finished
// computation stays in state.values and state.results for the report.
ResultCode RunCalculationDialogue(Console& console, ProgramState& state);

}  // namespace mulvorak
