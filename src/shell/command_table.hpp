// The batch commands as a table: one row per command (the long option that names it, the
// options it is parsed with, its lines of --help, its run function). --help, --version, the
// abbreviation rule, the parse and the dispatch of the command line come from it; each
// command's row stands in the command's own file.
#pragma once

#include <getopt.h>

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv.hpp"
#include "report/report_forms.hpp"
#include "shell/batch.hpp"
#include "study/sweep.hpp"

namespace mulvorak {

struct BatchCommand;

// What a call's options asked for, as parsed by the table of its command's group.
struct CommandOptions {
  const BatchCommand* command = nullptr;  // the command named, nothing before it is
  bool help = false, version = false;
  std::string name;                    // the input file named with the command
  std::vector<std::string> moreNames;  // --print and --json: the names after the first
  std::optional<std::string> output;   // -o FILE, "-" for standard output
  std::optional<std::string> date;
  std::optional<ReportFormat> format;
  std::optional<std::string> loadCase;  // --case and the code of an operating load case
  std::optional<std::string> author, checker, revision;  // the PDF report's cover
  bool sketch = false;                                   // --plot: the system sketch
  bool fe = false;  // --print: the page of the continuum comparison
  // The studies: --vary as typed, --from/--to/--step, --json or --csv, --threads.
  std::vector<std::string> vary;
  std::optional<double> from, to, step;
  bool json = false;
  std::optional<CsvDialect> csv;  // --csv, --csv=de
  std::optional<int> threads;
  // --sweep: --jsonl, --points FIRST:COUNT, --count.
  bool jsonl = false, count = false;
  std::optional<SweepSlice> points;
  // --original-curvature (--print, --json, --check, --design, --sweep); --ring-check (the
  // studies: the second solution of the ring at every point).
  bool originalCurvature = false, ringCheck = false;

  // Whether the command named is the one of that name ("print").
  bool Is(std::string_view commandName) const;
};

// Commands whose options are parsed together by one getopt table, so that an option given to
// the wrong one of them is refused by name: the option naming a command picks it.
struct OptionGroup {
  const option*
      options;  // the getopt rows, ended by a row of nulls; -o, --help, --version among them
  // Fills the field of an option that names no command (its letter and value); a wrong value is
  // reported and gives the exit status.
  std::optional<int> (*take)(int letter, const char* value, CommandOptions& options,
                             std::ostream& err);
  // What the options allow together, after the scan; a refusal gives the exit status.
  std::optional<int> (*check)(const CommandOptions& options, std::ostream& err);
};

struct BatchCommand {
  std::string_view name;   // the long option that names the command: "print" for --print NAME
  std::string (*usage)();  // its lines of --help, each ending in a line end
  // A command parsed by the table: its group, its run, and whether it takes further names of
  // input files after its options.
  const OptionGroup* group = nullptr;
  int (*run)(const CommandOptions& options, const BatchEnvironment& env, std::ostream& out,
             std::ostream& err) = nullptr;
  bool moreNames = false;
  // A command that parses its arguments itself: its getopt rows (for the abbreviation rule),
  // whether a call is its, and its run.
  const option* ownOptions = nullptr;
  bool (*isCalled)(int argc, char** argv) = nullptr;
  int (*runCall)(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                 std::ostream& err) = nullptr;
};

// The rows in the order --help shows them.
std::span<const BatchCommand* const> BatchCommands();

// The text of --help: the dialogue's call, each row's lines in table order, then --help and
// --version, the names of input files and the exit statuses.
const std::string& Usage();

// The text of --version.
std::string VersionText();

// The long options of every row whose names start with what an argument "--NAME" or
// "--NAME=VALUE" names, each once, in table order; the option itself alone when it is named
// in full. Nothing for an argument that is no long option.
std::vector<std::string> LongOptionsStartingWith(std::string_view argument);

// An option that getopt_long did not take: an abbreviation of several is named with them
// ("mehrdeutig: --p (--print, --plot, --points)"), anything else is unknown. Returns
// kExitUsage.
int UnknownOption(std::string_view argument, std::ostream& err);

// "Option ohne Wert: --date": an option's value is missing. Returns kExitUsage.
int MissingValue(std::string_view argument, std::ostream& err);

}  // namespace mulvorak
