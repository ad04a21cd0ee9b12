// The command line beyond the dialogue: --print writes the report of an input file without the
// dialogue, --json prints all its inputs and results as JSON, --plot draws the ring diagrams
// of a load case as a picture, --design searches the thinnest wall (or the largest cover or
// traffic load) that passes, --sweep computes a grid of variants, --check judges many files,
// --selftest runs the verification cases; --help and --version. The commands and their
// options are the rows of the command table (shell/command_table.hpp).
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "report/report_document.hpp"

namespace mulvorak {

// Exit statuses of the batch commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;    // missing or unreadable file, printer or output failure
inline constexpr int kExitCheckFailed = 2;  // a mask check or validity check failed
inline constexpr int kExitUsage = 64;       // wrong options or a name that is not a file name

// Where a batch command runs: the folder of the input files, the printer sink and its report
// format, and today's date (dd.mm.yyyy) when --date is not given. main fills them from the
// process.
struct BatchEnvironment {
  std::filesystem::path directory = ".";
  std::string printer;
  std::string printFormat;  // the printer's report format ("" = cp437)
  std::string today;
  // Threads of a sweep or a design search without --threads; 0: as many as the CPUs the
  // process may use, asked when the study starts (the question reads the cgroup's files,
  // which no other call needs).
  int threads = 1;
  bool errIsTerminal = false;  // a sweep then shows its progress on standard error
  ReportSigners signers;       // MULVORAK_AUTHOR, MULVORAK_CHECKER: the PDF report's cover
  bool outIsTerminal = false;  // --print -o - then writes the text form
  std::string ccx = "ccx";     // the solver of --fe: MULVORAK_CCX, else ccx on PATH
};

// The input file a name typed on the command line stands for.
struct BatchInputFile {
  std::filesystem::path path;  // relative to the folder of the input files, or absolute
  std::string shown;           // as messages name it: the path as typed, or the bare name's file
  std::string name;            // the file's own name, as the report and the JSON show it
  std::string ambiguity;       // a bare name that matches several files regardless of case
};

// A name with a folder ("./TANK1", "dir/TANK1.ZUB", an absolute path) or ending in ".ZUB" or
// ".zub" is a path, exactly as typed. Any other name is a bare name as in the dialogue: upper
// case, ".ZUB" appended when it has no extension. A name without a folder whose file does not
// exist stands for the one file of the folder that has that name regardless of case ("tank1"
// for "tank1.zub"). Nothing for a name that cannot name a file (empty, or holding NUL).
std::optional<BatchInputFile> ResolveBatchInputFile(std::string_view typed,
                                                    const std::filesystem::path& directory);

// The name of a new input file typed on the command line, as a bare name. Nothing for a
// name that is not a plain file name of the folder (empty, "." or "..", or holding '/').
std::optional<std::string> NewFileName(std::string_view typed);

// True when the arguments ask for a batch command (anything at all after the program name).
inline bool IsBatchCommand(int argc) { return argc > 1; }

// True when the arguments ask for the web front end (their first is --serve), which is a
// program of its own (mulvorak-serve).
inline bool IsServeCommand(int argc, char** argv) {
  return argc > 1 && std::string_view(argv[1]) == "--serve";
}

// The threads a study starts without --threads (env.threads, or the usable CPUs for 0).
int StudyThreads(const BatchEnvironment& env);

// A wrong call: its words and the pointer to --help on err; returns kExitUsage.
int UsageError(std::ostream& err, const std::string& what);

// Parses the arguments with getopt_long by the command table and runs the command. Reports and JSON go to out (or
// to the printer sink or -o FILE), messages to err in UTF-8. Returns the exit status.
int RunCommandLine(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                   std::ostream& err);

}  // namespace mulvorak
