/*
 * Searches one input field of a file for the design value that passes, prints the result and, with
 * -o, writes a copy of the file holding the answer. Wrong calls are refused before the search
 * starts: the copy's name first, then the copy against the input file, then the range. The result
 * is written out before the copy, so a copy that fails still leaves the answer on standard output.
 * The exit status tells apart an answer found, no passing value, a wrong call and a file error.
 */
#include "shell/design_command.hpp"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "data/data_file.hpp"
#include "data/message_catalogue.hpp"
#include "data/parameter_table.hpp"
#include "platform/cp437.hpp"
#include "platform/file_lock.hpp"
#include "platform/files.hpp"
#include "report/study_output.hpp"
#include "shell/command_support.hpp"
#include "shell/output_guard.hpp"
#include "shell/study_options.hpp"
#include "study/design_search.hpp"
#include "study/study_axis.hpp"
#include "study/study_refusal.hpp"

namespace mulvorak {

namespace {

// Each line carries its own line end, because Usage() joins the rows' texts without adding any.
constexpr const char* kUsage =
    "  mulvorak --design NAME[.ZUB] [--vary t-I|h-F|p-Ver] [--from A] [--to B] [--step S]\n"
    "           [--json] [-o NEU]       Bemessung: jeden Wert rechnen und beurteilen (alle\n"
    "                                   Ausnutzungsgrade <= 1); Antwort ist die kleinste\n"
    "                                   Wanddicke t-I, ab der jede größere besteht (ohne\n"
    "                                   Angabe die Bleche auf Vielfachen von 0.5 über\n"
    "                                   c-1-I + c-2-I bis 50 mm), oder die größte\n"
    "                                   Erdüberdeckung h-F (1000 bis 10000 mm, Schritt 250)\n"
    "                                   bzw. Verkehrslast p-Ver (0 bis 0.2 N/mm², Schritt\n"
    "                                   0.005), bis zu der jede kleinere besteht; --step\n"
    "                                   ohne --from beginnt beim ersten Vielfachen; -o NEU\n"
    "                                   schreibt eine Kopie der Eingabe-Datei mit der Antwort\n";

int Run(const CommandOptions& options, const BatchEnvironment& env, std::ostream& out,
        std::ostream& err) {
  // Stays empty without -o, and every later step that concerns the copy depends on it. A bad name
  // is refused before the input file is read.
  std::optional<std::string> copyName;
  if (options.output) {
    copyName = NewFileName(*options.output);
    if (!copyName)
      return UsageError(err,
                        "kein Dateiname im aktuellen Verzeichnis: \"" + *options.output + "\"");
  }
  auto loaded = Load(options.name, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  if (copyName) {
    // Needs the path the name was resolved to, so it can only follow Load: -o TANK1.ZUB for the
    // input TANK1 would otherwise replace the file just read.
    if (const auto refusal =
            SameFileRefusal("-o", env.directory / *copyName, {env.directory / file.path}))
      return UsageError(err, *refusal);
  }

  const std::string label = options.vary.empty() ? std::string(kDefaultDesignLabel)
                                                 : options.vary.front();
  // The step is passed in as well as set below, since the default start can depend on it. Each
  // bound is then overridden on its own: for h-F with only --to 5000, the range keeps its start of
  // 1000 and its step of 250 and ends at 5000.
  StudyRange range = DefaultDesignRange(file.lines, label, options.step);
  range.from = options.from.value_or(range.from);
  range.to = options.to.value_or(range.to);
  range.step = options.step.value_or(range.step);
  auto axis = MakeStudyAxis(file.lines, label, range);
  // A range or field that gives no axis counts as a wrong call, and nothing has been computed yet.
  if (const StudyRefusal* refusal = std::get_if<StudyRefusal>(&axis))
    return UsageError(err, MessageWords(StudyRefusalMessage(*refusal)));

  const DesignSearch search = RunDesignSearch(file.lines, std::get<StudyAxis>(axis),
                                              StudyThreads(env),
                                              {.originalCurvature = options.originalCurvature,
                                               .ringCheck = options.ringCheck});
  // The note goes to standard error, so that standard output holds nothing but the table or the
  // JSON.
  if (options.originalCurvature) err << "mulvorak: " << kOriginalCurvatureNote << "\n";
  out << (options.json ? DesignJson(search) : DesignTable(file.name, search));
  // If the result could not be written, the command ends here and no copy is made.
  if (const int status = FlushOutput(out, err); status != kExitOk) return status;
  // No passing value is a failed check and not a file error; the result has still been printed,
  // and a requested copy is reported as not written.
  if (!search.answer) {
    if (copyName) err << "mulvorak: " << *copyName << " nicht geschrieben: kein Wert besteht\n";
    return kExitCheckFailed;
  }
  if (copyName) {
    // The value blank-padded to its field, as the mask editor leaves it: the copy holds the
    // same bytes as the dialogue saves after taking the answer from W10 with Enter.
    std::string value = search.candidates[*search.answer].text;
    // The larger of the two lengths is taken, so the text is padded but never cut: in a field of
    // width 6, "12.5" gets two blanks.
    value.resize(std::max(value.size(), static_cast<std::size_t>(FindParameter(label).width)), ' ');
    // Only the one field changes; all other lines go into the copy as they were loaded.
    LineArray copy = file.lines;
    SetInputField(copy, label, value);
    // An existing NEW.ZUB is replaced as F7 replaces a file: its version kept in NEW.BAK,
    // and never while a dialogue edits it.
    const std::filesystem::path target = env.directory / *copyName;
    // Asked before saving, so that a locked target leaves both the file and its backup as they
    // are.
    if (FileLock::LockedElsewhere(target)) {
      err << "mulvorak: " << *copyName << ": Datei ist schon in Bearbeitung\n";
      return kExitFileError;
    }
    const SavedFile saved = SaveWithBackup(target, WriteDataFile(copy));
    if (saved.error != FileError::None) {
      // The failure can concern a file other than the target; its name is then put before the
      // reason.
      const std::string concerned = saved.failed.empty() ? ""
                                                         : saved.failed.filename().string() + ": ";
      err << "mulvorak: " << *copyName << ": " << concerned
          << Cp437ToUtf8(FileErrorReason(saved.error)) << "\n";
      return kExitFileError;
    }
    // An empty backup path means there is no old version to point to, so nothing is said.
    if (!saved.backup.empty())
      err << "mulvorak: " << *copyName << " ersetzt, alte Fassung in "
          << saved.backup.filename().string() << "\n";
  }
  return kExitOk;
}

}  // namespace

// Constant-initialised, so the command table can point to this row whatever the order in which
// other static objects are set up. With a group set, the shared study options are parsed first and
// Run receives them as fields; moreNames stays false, so the command takes a single input file.
constinit const BatchCommand kDesignCommand{
    .name = "design",
    .usage = [] { return std::string(kUsage); },
    .group = &kStudyOptions,
    .run = Run,
};

}  // namespace mulvorak
