// --print and --json over many input files in one process: the reports' names in an output
// folder, and the exit status of the whole run, the worst of the files'.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "report/report_forms.hpp"

namespace mulvorak {

// -o names a folder: it ends in '/', or it is an existing folder and the run has several
// files (for one file, -o FOLDER without the slash stays the error it always was, so that a
// typed report name that happens to be a folder is not taken for one).
bool IsFolderOutput(std::string_view output, const std::filesystem::path& directory, bool severalFiles);

// The report of an input file in a folder: its name without the extension, then .prn (code
// page 437, as the printer takes it), .txt or .pdf ("TANK1.ZUB" as text: "TANK1.txt").
std::string ReportFileName(std::string_view inputFileName, ReportFormat format);

// The exit status of two files' runs together: a wrong call before an unreadable file or an
// output that failed, that before a failed check, that before success.
int WorseStatus(int a, int b);

}  // namespace mulvorak
