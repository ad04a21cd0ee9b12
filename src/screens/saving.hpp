// Saving the input data file from any key bar: 200 lines, atomically, so that a failed save
// leaves the earlier file whole, and the version it replaces kept as NAME.BAK. A failure is
// reported on row 21 and nothing typed is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "data/data_file.hpp"
#include "platform/files.hpp"
#include "platform/terminal.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// Writes lines to the current data file (DataFilePathOf), keeping the version it replaces as
// NAME.BAK. On failure shows " Speichern nicht möglich: " and a short reason in the input
// emphasis at row 21, waits for a key, removes the message and returns false; the caller goes
// back to its key bar with every value kept. When the file on disk is no longer the version
// this run last read or saved (state.knownVersion), the save goes ahead and then says so for
// a key: " Datei wurde inzwischen geändert; alte Fassung in NAME.BAK ". `faults` is the
// platform's test seam for a failing write.
bool SaveDataFile(Console& console, ProgramState& state, const LineArray& lines,
                  const WriteFaultInjection* faults = nullptr);

// The line array with lines 1 to 3 from the project text, position text and method letter:
// what a save from the shell's key bar writes.
LineArray InputLinesOf(const ProgramState& state);

// Shows a one-row failure message in the input emphasis at row 21 from column 7 (further
// left where a long message would pass column 80) over a saved area, waits for a key and
// removes it again; the caller's colours are kept. Used for the save and print failures and
// the notes on a file changed meanwhile and on an emergency copy at the start mask.
void ShowFailureUntilKey(Console& console, std::string_view message);

// The path of the current data file in state.directory, or nothing when its name is not a
// plain file name of that folder (empty, ".", "..", or holding '/' or NUL). The name's code
// page 437 bytes are written in UTF-8.
std::optional<std::filesystem::path> DataFilePathOf(const ProgramState& state);

}  // namespace mulvorak
