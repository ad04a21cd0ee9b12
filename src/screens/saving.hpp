// Saving the input data file from any key bar: 200 lines, atomically, so that a failed save
// leaves the earlier file whole, with NAME.BAK the version from before this dialogue's first
// save. The user sees what happened on row 21: the save, its failure, a file someone else
// changed, a file another dialogue edits. And every way out of the dialogue that would drop
// changed inputs asks first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/data_file.hpp"
#include "platform/files.hpp"
#include "platform/terminal.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// Writes lines to the current data file (DataFilePathOf) through state.saves, which keeps
// NAME.BAK by its rule and the lock across the save. True when the inputs are kept on disk:
//  - saved: " Gespeichert: NAME.ZUB " (with " - alte Fassung in NAME.BAK " when one was made)
//    stays at row 21 until the next key;
//  - another dialogue edits the file: the lines go to NAME.SAV instead, and row 21 says so
//    until the next key;
//  - the file changed on disk since this dialogue read or saved it: asks
//    " Datei NAME.ZUB wurde inzwischen geändert: ersetzen (j), zurück (Esc)? " first; any
//    answer but j saves nothing (false);
//  - a failure shows " Speichern nicht möglich: " and its reason (naming the file it concerns
//    when that is not NAME.ZUB) until a key, and returns false; the caller goes back to its
//    key bar with every value kept.
// `faults` is the platform's test seam for a failing write.
bool SaveDataFile(Console& console, ProgramState& state, const LineArray& lines,
                  const WriteFaultInjection* faults = nullptr);

// Whether `lines` differ from what was last read or saved (blanks at the end of a value do
// not count: the editor pads every accepted field to its width).
bool InputsChanged(const ProgramState& state, const LineArray& lines);

// Before a way out (F1 "Anfang", F9 "Ende", Esc in a mask) that would drop `lines`: true at
// once when nothing changed. Otherwise asks
// " Eingaben geändert: speichern (j), verwerfen (n), zurück (Esc)? ": j saves as F7 does
// (true when the inputs were kept), n drops them (true), Esc returns false: the user stays
// where they were.
bool MayLeave(Console& console, ProgramState& state, const LineArray& lines);

// The line array with lines 1 to 3 from the project text, position text and method letter:
// what a save from the shell's key bar writes.
LineArray InputLinesOf(const ProgramState& state);

// Shows a one-row failure message in the input emphasis at row 21 from column 7 (further
// left where a long message would pass column 80) over a saved area, waits for a key and
// removes it again; the caller's colours are kept. Used for the save and print failures and
// the notes on a file changed meanwhile and on an emergency copy at the start mask.
void ShowFailureUntilKey(Console& console, std::string_view message);

// The same message, left on the screen until the next key is read (whoever reads it): the
// dialogue goes on at once. Where the screen has been drawn anew meanwhile, nothing is put
// back.
void ShowNoticeUntilNextKey(Console& console, std::string_view message);

// Shows the question at row 21 as ShowFailureUntilKey does and waits for one of `answers`
// (lower-case letters; upper case counts the same) or Esc; any other key sounds the bell.
// Returns the letter, or 27 for Esc.
char AskAtRow21(Console& console, std::string_view question, std::string_view answers);

// The path of the current data file in state.directory, or nothing when its name is not a
// plain file name of that folder (empty, ".", "..", or holding '/' or NUL). The name's code
// page 437 bytes are written in UTF-8.
std::optional<std::filesystem::path> DataFilePathOf(const ProgramState& state);

}  // namespace mulvorak
