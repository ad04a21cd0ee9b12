// The emergency copy: when the program is ended by a signal, the inputs typed since the last
// reading or saving go to NAME.SAV beside NAME.ZUB, in the data-file format, so that renaming
// the copy to .ZUB gives them back. The values of an open mask count as typed.
#pragma once

#include <filesystem>
#include <optional>

#include "data/data_file.hpp"
#include "platform/ncurses_terminal.hpp"
#include "platform/terminal.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// The inputs as a save would write them now: the line array with the start mask's texts, the
// field groups of a running calculation and the working texts of the mask being edited.
LineArray WorkingInputLines(const ProgramState& state, const Console& console);

// The copy to write, or nothing when no data file is named or nothing differs from what was
// last read or saved (blanks at the end of a value do not count).
std::optional<EmergencyCopy> EmergencyCopyOf(const ProgramState& state, const Console& console);

// NAME.SAV beside the current data file, or nothing when its name is not a plain file name.
std::optional<std::filesystem::path> EmergencyCopyPathOf(const ProgramState& state);

}  // namespace mulvorak
