// --print and --json over many input files in one process: the reports' names in an output
// folder, and the exit status of the whole run, the worst of the files'.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_forms.hpp"

namespace mulvorak {

// -o names a folder: it ends in '/', or it is an existing folder and the run has several
// files (for one file, -o FOLDER without the slash stays the error it always was, so that a
// typed report name that happens to be a folder is not taken for one).
bool IsFolderOutput(std::string_view output, const std::filesystem::path& directory,
                    bool severalFiles);

// The report of an input file in a folder: its name without the extension, then .prn (code
// page 437, as the printer takes it), .txt or .pdf ("TANK1.ZUB" as text: "TANK1.txt").
std::string ReportFileName(std::string_view inputFileName, ReportFormat format);

// Where each report of a run into a folder goes, decided before the first is written, or why
// the run cannot start: the folder is missing (status 1), a name is none, two inputs would
// give the same report, or a report would replace an input (status 64, a wrong call).
struct FolderReports {
  std::vector<std::string> paths;  // one per name, relative to the folder of the input files
  int status = 0;
  std::string refusal;  // UTF-8, without "mulvorak: "
};
FolderReports PlanFolderReports(const std::vector<std::string>& names, const std::string& folder,
                                ReportFormat format, const std::filesystem::path& directory);

// The exit status of two files' runs together: a wrong call before an unreadable file or an
// output that failed, that before a failed check, that before success.
int WorseStatus(int a, int b);

}  // namespace mulvorak
