/*
 * Reads and checks the options shared by the two study commands. Take stores one option at a time
 * in CommandOptions and judges its value alone; Check judges the combination and so needs the
 * options stored first, which also keeps the order of typing out of it. Both return nothing to
 * carry on, or the status from UsageError to stop. kStudyOptions ties the option table to these
 * two functions.
 */
#include "shell/study_options.hpp"

#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "data/csv.hpp"
#include "shell/sweep_command.hpp"
#include "study/design_search.hpp"
#include "study/study_axis.hpp"

namespace mulvorak {

namespace {

// A letter stands for the same option here and among the report commands' options.
const option kRows[] = {
    {"design", required_argument, nullptr, 'D'},  {"sweep", required_argument, nullptr, 'S'},
    {"vary", required_argument, nullptr, 'v'},    {"from", required_argument, nullptr, 'a'},
    {"to", required_argument, nullptr, 'b'},      {"step", required_argument, nullptr, 's'},
    {"json", no_argument, nullptr, 'J'},          {"csv", optional_argument, nullptr, 'C'},
    {"threads", required_argument, nullptr, 't'}, {"output", required_argument, nullptr, 'o'},
    {"jsonl", no_argument, nullptr, 'L'},         {"points", required_argument, nullptr, 'N'},
    {"count", no_argument, nullptr, 'n'},         {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},       {"original-curvature", no_argument, nullptr, 'O'},
    {"ring-check", no_argument, nullptr, 'G'},    {nullptr, 0, nullptr, 0}};

// An empty result means success here, the reverse of the optional it fills. `into` is overwritten
// even when the text is no number and is then empty.
std::optional<int> Number(const char* value, std::optional<double>& into, std::ostream& err) {
  into = ParseStudyNumber(value);
  if (!into) return UsageError(err, std::string("keine Zahl: \"") + value + "\"");
  return std::nullopt;
}

std::optional<int> Take(int letter, const char* value, CommandOptions& options, std::ostream& err) {
  switch (letter) {
    case 'v': options.vary.push_back(value); break;
    case 'a': return Number(value, options.from, err);
    case 'b': return Number(value, options.to, err);
    case 's': return Number(value, options.step, err);
    case 'J': options.json = true; break;
    // The argument is optional: a bare --csv comes with a null value and is looked up under the
    // empty name.
    case 'C':
      options.csv = CsvDialectNamed(value ? value : "");
      if (!options.csv)
        return UsageError(err, std::string("unbekannte CSV-Form: \"") + value +
                                   "\" (--csv oder --csv=de)");
      break;
    case 'L': options.jsonl = true; break;
    case 'O': options.originalCurvature = true; break;
    case 'G': options.ringCheck = true; break;
    case 'n': options.count = true; break;
    case 'N':
      options.points = ParseSweepPoints(value);
      if (!options.points)
        return UsageError(
            err, std::string("--points braucht ERSTER:ANZAHL (ganze Zahlen, ANZAHL ab 1): \"") +
                     value + "\"");
      break;
    case 't': {
      const std::string text = value;
      int n = 0;
      const auto res = std::from_chars(text.data(), text.data() + text.size(), n);
      // from_chars stops at the first character that does not fit and still reports success, so
      // the end pointer has to be compared: "8x" gives n = 8 but stops before the x and is
      // refused. "0" and "1025" fail the range, and a number too large for int fails by its error
      // code.
      if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || n < 1 ||
          n > 1024)
        return UsageError(err, "--threads braucht eine Anzahl von 1 bis 1024: \"" + text + "\"");
      options.threads = n;
      break;
    }
  }
  return std::nullopt;
}

// What the options of --design and --sweep allow together.
std::optional<int> Check(const CommandOptions& options, std::ostream& err) {
  // Each form counts as 0 or 1: --json with --csv adds up to 2 and is refused. The message names
  // --jsonl only when it was typed.
  if (options.json + options.csv.has_value() + options.jsonl > 1)
    return UsageError(err, options.jsonl ? "nur eine von --json, --jsonl und --csv"
                                         : "nur eine von --json und --csv");
  if (options.Is("design")) {
    if (options.csv || options.threads)
      return UsageError(err, "--csv und --threads gelten nur mit --sweep");
    if (options.jsonl || options.points || options.count)
      return UsageError(err, "--jsonl, --points und --count gelten nur mit --sweep");
    // --design takes a bare label: "t-I" passes, while the sweep's form "t-I=5:10:1" is refused as
    // a label. No --vary at all passes too.
    if (options.vary.size() > 1) return UsageError(err, "--design variiert nur einen Wert");
    if (!options.vary.empty() && !IsDesignLabel(options.vary.front()))
      return UsageError(err, "--design variiert " + std::string(kDesignLabels) + ", nicht \"" +
                                 options.vary.front() + "\"");
    if (options.output && *options.output == "-")
      return UsageError(err, "-o braucht einen Dateinamen");
  } else {
    if (options.from || options.to || options.step)
      return UsageError(err, "--from, --to und --step gelten nur mit --design");
    if (options.output) return UsageError(err, "-o gilt nicht mit --sweep");
    if (options.vary.empty())
      return UsageError(err, "--sweep braucht mindestens ein --vary NAME=A:B:S");
    if (options.points && options.json)
      return UsageError(
          err, "--points schreibt JSON nur als --jsonl (Zeilen, die sich aneinanderhängen lassen)");
    if (options.points && options.count)
      return UsageError(err, "nur eine von --points und --count");
  }
  return std::nullopt;
}

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be local to this file.
constinit const OptionGroup kStudyOptions{kRows, Take, Check};

}  // namespace mulvorak
