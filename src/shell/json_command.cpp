#include "shell/json_command.hpp"

#include <ostream>
#include <string>
#include <variant>

#include "platform/cp437.hpp"
#include "report/json.hpp"
#include "report/json_lines.hpp"
#include "shell/command_support.hpp"
#include "shell/many_files.hpp"
#include "shell/report_options.hpp"

namespace mulvorak {

namespace {

constexpr const char* kUsage =
    "  mulvorak --json NAME[.ZUB]       alle Eingaben und Ergebnisse als JSON ausgeben; mit\n"
    "           [NAME ...]              mehreren Dateien ein JSON-Objekt je Zeile (JSON Lines)\n";

// The document of the named file. asLine: on one line, and a file that cannot be read
// is a line of its own (a run over many files).
int WriteJson(const std::string& name, const BatchEnvironment& env, std::ostream& out,
              std::ostream& err, bool asLine, ChainOptions chain) {
  auto loaded = TryLoad(name, env);
  if (const LoadRefusal* refusal = std::get_if<LoadRefusal>(&loaded)) {
    if (asLine) out << FileErrorJsonLine(name, refusal->words);
    return ReportRefusal(*refusal, err);
  }
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  // A failed check is the error object on standard output, and its words on standard error.
  const InputChainResult run = RunInputChain(file.lines, chain);
  const std::string document = InputChainJson(file.name, file.lines, run);
  out << (asLine ? WithFileMember(JsonLine(document), Cp437ToUtf8(file.name)) : document);
  out.flush();
  if (ReportFailure(run, file.name, err)) return kExitCheckFailed;
  return FlushOutput(out, err);
}

int Run(const CommandOptions& options, const BatchEnvironment& env, std::ostream& out,
        std::ostream& err) {
  const ChainOptions chain{.originalCurvature = options.originalCurvature, .ringCheck = true};
  if (options.moreNames.empty()) return WriteJson(options.name, env, out, err, false, chain);
  // One line per file, one that fails never stopping the others.
  int status = WriteJson(options.name, env, out, err, true, chain);
  for (const std::string& name : options.moreNames)
    status = WorseStatus(status, WriteJson(name, env, out, err, true, chain));
  return status;
}

}  // namespace

constinit const BatchCommand kJsonCommand{
    .name = "json",
    .usage = [] { return std::string(kUsage); },
    .group = &kReportOptions,
    .run = Run,
    .moreNames = true,
};

}  // namespace mulvorak
