/*
 * Parses the call, calculates the tank, has the solver compute the ring in the soil continuum and
 * prints both as text or JSON. Each stage returns either its result or an exit status in a
 * variant, and a status ends the call at once, its words already on err. RunFeComparison is kept
 * apart from the option handling, so that it can serve a caller that already holds calculated
 * results. The comparison is printed in full even when one of its three checks fails; only the
 * exit status then tells.
 */
#include "shell/fe_command.hpp"

#include <getopt.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/process.hpp"
#include "report/fe_report.hpp"
#include "shell/command_support.hpp"

namespace mulvorak {

namespace {

constexpr const char* kUsage =
    "  mulvorak --fe NAME[.ZUB] [--json] [--case NB|DB|WD]\n"
    "                                   die Schnittkräfte nach Windels neben denen des Rings im\n"
    "                                   elastischen Boden-Kontinuum (FE, mit ccx von CalculiX:\n"
    "                                   apt-get install calculix-ccx), mit drei Prüfungen des\n"
    "                                   FE-Wegs; --case nur ein Lastfall; mit --print NAME --fe\n"
    "                                   als Seite des Berichts\n";

// The letters are the values getopt_long returns to the switch in RunFeCommand. The row of zeros
// ends the table; without it getopt_long would read on past the array.
const option kOptions[] = {{"fe", required_argument, nullptr, 'F'},
                           {"json", no_argument, nullptr, 'J'},
                           {"case", required_argument, nullptr, 'c'},
                           {nullptr, 0, nullptr, 0}};

// Each run of the solver ends after this; a tank's model takes a few seconds.
constexpr std::chrono::seconds kSolverLimit{120};

// A call is the comparison's when it names --fe and no --print (which takes --fe as its
// switch).
bool IsFeCall(int argc, char** argv) {
  bool fe = false;
  for (int i = 1; i < argc; ++i) {
    // An argument counts only when exactly one option name fits it. A --print ends the search
    // wherever it stands, even after --fe, which is why --fe is only noted and the answer given
    // after the last argument.
    const auto names = LongOptionsStartingWith(argv[i]);
    if (names.size() != 1) continue;
    if (names.front() == "print") return false;
    if (names.front() == "fe") fe = true;
  }
  return fe;
}

int RunFeCommand(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                 std::ostream& err) {
  // An optind of 0 makes glibc start afresh, so that an earlier scan in the same process leaves no
  // trace. With opterr at 0 getopt prints nothing itself; the messages are written to err here.
  optind = 0;
  opterr = 0;
  std::optional<std::string> name;
  std::optional<LoadCase> only;
  bool json = false;
  int c;
  // The leading colon makes a missing value come back as ':' instead of '?', so it gets a message
  // of its own. Words that belong to no option are moved to the end and found from optind on after
  // the loop.
  while ((c = getopt_long(argc, argv, ":", kOptions, nullptr)) != -1) {
    switch (c) {
      case 'F': name = optarg; break;
      case 'J': json = true; break;
      case 'c': {
        const LoadCaseRow* row = FindLoadCase(optarg);
        if (!row || !row->operating)
          return UsageError(err, std::string("unbekannter Lastfall: \"") + optarg + "\" (" +
                                     OperatingCaseCodes(", ") + ")");
        only = row->id;
        break;
      }
      case ':': return MissingValue(argv[optind - 1], err);
      default:
        return UsageError(err, std::string("unbekannte Option mit --fe: ") + argv[optind - 1]);
    }
  }
  if (optind < argc) return UsageError(err, std::string("unerwartetes Argument: ") + argv[optind]);
  if (!name) return UsageError(err, "--fe braucht den Namen einer Eingabe-Datei");

  auto loaded = LoadAndRun(*name, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedRun& run = std::get<LoadedRun>(loaded);
  // A valid code can still name a case that this tank's inputs switch off, which shows only after
  // the calculation. It is settled here, before any time is spent on the solver.
  if (only && !run.run.results()->operating.Get(*only)) {
    err << "mulvorak: der Lastfall " << CaseRow(*only).code << " wird für diesen Tank nicht "
        << "gerechnet (" << CaseRow(*only).rule << " = 0)\n";
    return kExitUsage;
  }
  auto compared = RunFeComparison(run.run.values, *run.run.results(), only, env, err);
  if (const int* status = std::get_if<int>(&compared)) return *status;
  const FeComparison& fe = std::get<FeComparison>(compared);
  if (json) {
    out << FeJson(Cp437ToUtf8(run.file.name), fe);
  } else {
    out << "Datei: " << Cp437ToUtf8(run.file.name) << "\n";
    for (const std::string& line : FeComparisonLines(fe, true)) out << line << "\n";
  }
  // A failed write takes precedence over a failed check: its status is returned before the checks
  // are looked at.
  if (const int status = FlushOutput(out, err); status != kExitOk) return status;
  const bool passed = fe.uniform.Passed() && fe.bedded.Passed() && fe.mesh.Passed();
  if (!passed) err << "mulvorak: eine Prüfung des FE-Wegs ist nicht erfüllt\n";
  return passed ? kExitOk : kExitCheckFailed;
}

}  // namespace

std::variant<FeComparison, int> RunFeComparison(const WorkingValues& in,
                                                const CalculationResults& results,
                                                std::optional<LoadCase> only,
                                                const BatchEnvironment& env, std::ostream& err) {
  // The path found here serves both the runs and the version query, so the version belongs to the
  // program that computed.
  const auto ccx = FindProgram(env.ccx);
  if (!ccx) {
    err << "mulvorak: " << kCcxMissing << "\n";
    return kExitFileError;
  }
  auto compared =
      CompareWithContinuum(in, results, only, CcxSolver(*ccx, kSolverLimit), CcxVersion(*ccx));
  if (const auto* why = std::get_if<std::string>(&compared)) {
    err << "mulvorak: FE-Vergleich nicht möglich: " << *why << "\n";
    return kExitFileError;
  }
  return std::get<FeComparison>(std::move(compared));
}

// constinit demands a compile-time value, so the command is complete before any dynamic
// initialiser in another source file can read it. The usage string is therefore built inside a
// lambda, at the call.
constinit const BatchCommand kFeCommand{
    .name = "fe",
    .usage = [] { return std::string(kUsage); },
    .ownOptions = kOptions,
    .isCalled = IsFeCall,
    .runCall = RunFeCommand,
};

}  // namespace mulvorak
