// mulvorak --check NAME...: the verdict of many input files in one process, one line (or one
// JSON entry) per file in the order named, each the one judgement of W10 and the report's
// summary page. A file that cannot be read is named with its reason and never stops the
// others.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/batch.hpp"
#include "shell/command_table.hpp"
#include "study/judgement.hpp"

namespace mulvorak {

// Exit status of --check when any file does not pass: a ratio above 1, a failed check or a
// file that cannot be read.
inline constexpr int kExitNotPassed = 3;

// Its row of the command table: a call that names --check anywhere is its, and it parses
// --check [--json] NAME... itself. The exit status is 0 when every file passes,
// kExitNotPassed when any does not, kExitUsage for a wrong call, kExitFileError when standard
// output cannot be written.
extern const BatchCommand kCheckCommand;

// The verdict of one named file, or why it has none.
struct FileVerdict {
  std::string file;                    // as typed (a bare name as the dialogue spells it), UTF-8
  std::optional<Judgement> judgement;  // the file was read and computed
  std::string fileError;               // otherwise why not, UTF-8
};
FileVerdict CheckInputFile(std::string_view typed, const std::filesystem::path& directory,
                           ChainOptions options = kOneTank);

// "BEISPIEL.ZUB: Nachweis erfüllt, größte Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)", or
// "... NICHT erfüllt ...", the failed check's words, or "X.ZUB: nicht geprüft: <reason>"
// (UTF-8, without a line end).
std::string CheckLine(const FileVerdict& verdict);

// {"file": ..., "verdict": {...}} (the verdict of --json), or {"file": ..., "verdict": null,
// "error": reason} for a file that cannot be read.
std::string CheckJson(const FileVerdict& verdict);

}  // namespace mulvorak
