// Saving the input data file from any key bar: 200 lines, atomically, so that a failed save
// leaves the earlier file whole. A failure is reported on row 21 and nothing typed is lost.
#pragma once

#include "data/data_file.hpp"
#include "platform/terminal.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// Writes lines to state.DataFilePath(). On failure shows " Speichern nicht möglich: " and a
// short reason in the input emphasis at row 21, waits for a key, removes the message and
// returns false; the caller goes back to its key bar with every value kept.
bool SaveDataFile(Console& console, ProgramState& state, const LineArray& lines);

}  // namespace mulvorak
