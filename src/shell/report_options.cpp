/*
 * Reads the options shared by --print, --json and --plot and refuses combinations that make no
 * sense. The table maps each long name to a letter, Take stores one option at a time, and Check
 * judges the complete set, because the options may come in any order. Take and Check return
 * nullopt to go on or an exit status that ends the call.
 */
#include "shell/report_options.hpp"

#include <optional>
#include <ostream>
#include <string>

#include "data/load_cases.hpp"
#include "report/ring_picture.hpp"

namespace mulvorak {

namespace {

// A letter stands for the same option here and among the studies' options.
const option kRows[] = {{"print", required_argument, nullptr, 'p'},
                        {"json", required_argument, nullptr, 'j'},
                        {"output", required_argument, nullptr, 'o'},
                        {"date", required_argument, nullptr, 'd'},
                        {"format", required_argument, nullptr, 'f'},
                        {"help", no_argument, nullptr, 'h'},
                        {"version", no_argument, nullptr, 'V'},
                        {"plot", required_argument, nullptr, 'P'},
                        {"case", required_argument, nullptr, 'c'},
                        {"author", required_argument, nullptr, 'A'},
                        {"checker", required_argument, nullptr, 'K'},
                        {"revision", required_argument, nullptr, 'R'},
                        {"sketch", no_argument, nullptr, 'k'},
                        {"fe", no_argument, nullptr, 'e'},
                        {"original-curvature", no_argument, nullptr, 'O'},
                        {nullptr, 0, nullptr, 0}};

// Letters without a case here, such as 'p', 'o' or 'h', change nothing and return nullopt. A new
// row in the table therefore needs its own case, or its value is dropped without a message.
std::optional<int> Take(int letter, const char* value, CommandOptions& options, std::ostream& err) {
  switch (letter) {
    case 'd': options.date = value; break;
    case 'f':
      // The empty result of the lookup is itself the sign of an unknown name, so after an error
      // the option holds no format.
      options.format = ReportFormatNamed(value);
      if (!options.format)
        return UsageError(err, std::string("unbekanntes Format: \"") + value + "\" (" +
                                   std::string(kReportFormatNames) + ")");
      break;
    case 'c':
      // The code is kept as typed; LoadCaseName serves only as the test, an empty name meaning
      // that there is no such case.
      options.loadCase = value;
      if (LoadCaseName(value).empty())
        return UsageError(err, std::string("unbekannter Lastfall: \"") + value + "\" (" +
                                   OperatingCaseCodes(", ") + ")");
      break;
    case 'A': options.author = value; break;
    case 'K': options.checker = value; break;
    case 'R': options.revision = value; break;
    case 'k': options.sketch = true; break;
    case 'e': options.fe = true; break;
    case 'O': options.originalCurvature = true; break;
  }
  return std::nullopt;
}

// What the options of --print, --json and --plot allow together.
std::optional<int> Check(const CommandOptions& options, std::ostream& err) {
  // Excludes --json alone, since --print and --plot both take -o and --date.
  if (options.Is("json") && (options.output || options.date))
    return UsageError(err, "-o und --date gelten nur mit --print und --plot");
  if (!options.Is("print") && options.format)
    return UsageError(err, "--format gilt nur mit --print");
  if (!options.Is("plot") && options.loadCase) return UsageError(err, "--case gilt nur mit --plot");
  if (!options.Is("print") && (options.author || options.checker || options.revision))
    return UsageError(err, "--author, --checker und --revision gelten nur mit --print");
  if (!options.Is("plot") && options.sketch) return UsageError(err, "--sketch gilt nur mit --plot");
  // The message says "als Schalter" because --fe is also a command in its own right.
  if (!options.Is("print") && options.fe)
    return UsageError(err, "--fe als Schalter gilt nur mit --print");
  if (options.Is("plot") && options.originalCurvature)
    return UsageError(err, "--original-curvature gilt nur mit --print und --json");
  // Only --plot can get this far with either option set; the tests above have refused both for the
  // other commands.
  if (options.sketch && options.loadCase)
    return UsageError(err, "nur eine von --sketch und --case");
  return std::nullopt;
}

}  // namespace

// The members are given by position: table, Take, Check. A change of order in OptionGroup must be
// followed here.
constinit const OptionGroup kReportOptions{kRows, Take, Check};

}  // namespace mulvorak
