// The start mask on the title screen: project and position text, the method letter and the
// name of an existing or a new input file, with their checks and messages; reading an
// existing file into the line array and the one-time warning about a differing method.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_lock.hpp"
#include "platform/terminal.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// The five texts of the start mask. They live as long as the dialogue: a refused entry keeps
// everything typed.
using StartFields = std::vector<std::string>;

enum class StartMaskExit { KeyBar, EndProgram };

// afterTitle: fill the field group from the state first (the title was just drawn);
// otherwise edit again with the field group unchanged. Runs the editor and the checks until
// the mask is accepted (-> KeyBar) or left with Esc (-> EndProgram). A failure to read an
// existing file throws FatalError; the handler is armed before the first reading.
StartMaskExit RunStartMask(Console& console, ProgramState& state, StartFields& fields,
                           bool afterTitle);

// A typed file name without its surrounding blanks and with its letters in upper case.
std::string NormaliseFileName(std::string_view typed);

// Reads state.DataFilePath() into state.lines (at most 200 values; later lines keep their
// contents). Throws FatalError: 53 for a missing file, 62 for a file with nothing to read,
// the platform's code for any other file error, 64 for a name that is not a plain file name.
// The dialogue then edits that file (state.saves): whether it holds the file's lock is
// returned.
LockState ReadExistingFile(ProgramState& state);

}  // namespace mulvorak
