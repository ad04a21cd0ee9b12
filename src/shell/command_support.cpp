/*
 * Takes a typed file name to a finished run, and finished bytes to their destination, turning a
 * failure on the way into an exit status. TryLoad resolves, reads and parses without printing;
 * Load adds the message on standard error, and LoadAndRun adds the caller's early refusal and the
 * staged computation. Where a result is a variant or an optional, its int is the exit status the
 * caller hands on unchanged, the message having been written already. Names and messages held in
 * code page 437 are converted to UTF-8 before they reach standard error.
 */
#include "shell/command_support.hpp"

#include <string>
#include <system_error>
#include <utility>

#include "calc/failure.hpp"
#include "data/blanks.hpp"
#include "data/mask_checks.hpp"
#include "data/parameter_table.hpp"
#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "platform/printer.hpp"
#include "shell/output_guard.hpp"
#include "study/failure_notice.hpp"

namespace mulvorak {

namespace {

// The first folder on the path of a file, as typed, that is missing or no folder; "" when
// every folder is there.
std::string MissingFolder(const std::filesystem::path& typed,
                          const std::filesystem::path& directory) {
  // Grows the path one folder at a time, so the outermost failing folder is the one named: for
  // "daten/alt/TANK1.ZUB" it tests "daten", then "daten/alt".
  std::filesystem::path prefix;
  for (const auto& part : typed.parent_path()) {
    prefix /= part;
    // With an error code the test does not throw; a folder whose status cannot be read counts as
    // missing.
    std::error_code ignored;
    if (!std::filesystem::is_directory(directory / prefix, ignored)) return prefix.string();
  }
  return {};
}

// "TANK1.ZUB, Zeile 33 (p-P): " names the file and the line of the field's value; a field
// that is not stored in the file names the file alone.
std::string FileLineOf(const std::string& file, std::string_view label) {
  std::string text = Cp437ToUtf8(file);
  if (!label.empty()) {
    // A line number of 0 or below marks a field that is not stored in the file.
    if (const int line = FindParameter(label).fileLine; line > 0)
      text += ", Zeile " + std::to_string(line) + " (" + std::string(label) + ")";
  }
  return text + ": ";
}

// "TANK1.ZUB, Zeile 33 (p-P): Menü W-2, Feld 3, Maskenzeile 13: <message>": the line of the
// file, where the mask would show the message, and its words; a computation's failure is
// "Rechnung abgebrochen, " on mask W-1 at the row of the field it concerns.
void ReportNotice(const FailureNotice& notice, std::string_view stopped, const std::string& file,
                  std::ostream& err) {
  // An empty label leaves only the file's name in front; the group is printed for W-3 alone.
  err << "mulvorak: " << FileLineOf(file, notice.label) << stopped << "Menü " << notice.screen;
  if (notice.screen == "W-3") err << ", Gruppe " << notice.group;
  err << ", Feld " << notice.field << ", Maskenzeile " << notice.row << ": "
      << Words(notice.message) << "\n";
}

}  // namespace

std::string Words(std::string_view cp437) { return Cp437ToUtf8(WithoutFramingBlanks(cp437)); }

std::string FileErrorText(FileError error, const std::filesystem::path& typed,
                          const std::filesystem::path& directory) {
  if (error == FileError::NotFound) {
    const std::string folder = MissingFolder(typed, directory);
    std::error_code ignored;
    // Something that exists under the folder's name but is no folder gets other words than a name
    // with nothing behind it. When every folder is there, the general reason below applies.
    if (!folder.empty())
      return std::filesystem::exists(directory / folder, ignored)
                 ? "\"" + folder + "\" ist kein Ordner"
                 : "Ordner \"" + folder + "\" nicht vorhanden";
  }
  return Cp437ToUtf8(FileErrorReason(error));
}

std::variant<LoadedFile, LoadRefusal> TryLoad(const std::string& name,
                                              const BatchEnvironment& env) {
  // Only a name that cannot be resolved is a wrong call; a resolved name whose file fails to read
  // is a file error, so the two exit statuses differ.
  const auto file = ResolveBatchInputFile(name, env.directory);
  if (!file) return LoadRefusal{kExitUsage, "kein Dateiname: \"" + name + "\""};
  const FileRead read = ReadWholeFile(env.directory / file->path);
  if (read.error != FileError::None) {
    std::string words = file->shown + ": " + FileErrorText(read.error, file->path, env.directory);
    if (!file->ambiguity.empty())
      words += " (bis auf Groß- und Kleinschreibung passen mehrere: " + file->ambiguity + ")";
    return LoadRefusal{kExitFileError, std::move(words)};
  }
  // The name goes back to code page 437 here, while the refusals use the UTF-8 spelling in
  // file->shown. The lines start empty and are filled from the same bytes that are kept for the
  // cover.
  LoadedFile loaded{Utf8ToCp437(file->name), file->path, {}, read};
  // A file that was read but yields no inputs is refused, so no caller computes on an empty set of
  // lines.
  if (ReadDataFile(read.bytes, loaded.lines) == 0)
    return LoadRefusal{kExitFileError, file->shown + ": Datei enthält keine Eingaben"};
  return loaded;
}

int ReportRefusal(const LoadRefusal& refusal, std::ostream& err) {
  // A wrong call goes through UsageError like every other one; the remaining refusals get the
  // program's name here, because their words come without it.
  if (refusal.status == kExitUsage) return UsageError(err, refusal.words);
  err << "mulvorak: " << refusal.words << "\n";
  return refusal.status;
}

std::variant<LoadedFile, int> Load(const std::string& name, const BatchEnvironment& env,
                                   std::ostream& err) {
  auto loaded = TryLoad(name, env);
  if (const LoadRefusal* refusal = std::get_if<LoadRefusal>(&loaded))
    return ReportRefusal(*refusal, err);
  return std::get<LoadedFile>(std::move(loaded));
}

bool ReportFailure(const InputChainResult& run, const std::string& file, std::ostream& err) {
  if (run.maskFailure()) ReportNotice(NoticeOf(*run.maskFailure()), "", file, err);
  if (run.calcFailure())
    ReportNotice(NoticeOf(*run.calcFailure()), "Rechnung abgebrochen, ", file, err);
  // The result follows Passed() and not the notices printed, so a run that did not pass counts as
  // failed even if neither notice applied.
  return !run.Passed();
}

std::variant<LoadedRun, int> LoadAndRun(
    const std::string& name, const BatchEnvironment& env, std::ostream& err,
    const std::function<std::optional<int>(const LoadedFile&)>& beforeRun, ChainOptions options) {
  auto loaded = Load(name, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  // A reference into the variant: beforeRun, the run and the failure notice all use the file in
  // place, and it is moved out only in the last statement.
  LoadedFile& file = std::get<LoadedFile>(loaded);
  // The default is an empty function, and calling one would throw std::bad_function_call.
  if (beforeRun) {
    if (const auto status = beforeRun(file)) return *status;
  }
  InputChainResult run = RunInputChain(file.lines, options);
  if (ReportFailure(run, file.name, err)) return kExitCheckFailed;
  return LoadedRun{std::move(file), std::move(run)};
}

std::optional<int> RefuseOutputOverInput(std::string_view option, const std::string& output,
                                         const std::filesystem::path& input,
                                         const BatchEnvironment& env, std::ostream& err) {
  // Standard output names no file, so there is nothing to compare. Otherwise both paths are joined
  // to the same folder before the comparison.
  if (output == "-") return std::nullopt;
  if (const auto refusal = OutputRefusal(option, env.directory / output, {env.directory / input}))
    return UsageError(err, *refusal);
  return std::nullopt;
}

std::variant<std::string, int> ChooseDate(const std::optional<std::string>& date,
                                          const BatchEnvironment& env, std::ostream& err) {
  if (!date) return env.today;
  const auto parsed = ParseDate(*date);
  if (!parsed) return UsageError(err, "kein Datum TT.MM.JJJJ: \"" + *date + "\"");
  // A given date is formatted anew from its parsed value, so the report carries FormatDate's
  // spelling and not the typed one; today's date is passed on as the environment holds it.
  return FormatDate(*parsed);
}

int FlushOutput(std::ostream& out, std::ostream& err) {
  // Buffered bytes may fail only when they are flushed, so the stream's state is tested
  // afterwards.
  out.flush();
  if (!out) {
    err << "mulvorak: Standardausgabe nicht schreibbar\n";
    return kExitFileError;
  }
  return kExitOk;
}

bool IsDeviceOrPipe(const std::filesystem::path& path) {
  std::error_code ignored;
  // status() follows symbolic links, so a link to a device counts as the device. A path that does
  // not exist matches none of the kinds and is written as an ordinary file.
  const auto kind = std::filesystem::status(path, ignored).type();
  return kind == std::filesystem::file_type::character ||
         kind == std::filesystem::file_type::fifo || kind == std::filesystem::file_type::block;
}

int WriteOutput(const std::string& bytes, const std::string& output, const BatchEnvironment& env,
                std::ostream& out, std::ostream& err) {
  if (output == "-") {
    out << bytes;
    return FlushOutput(out, err);
  }
  const std::filesystem::path target = env.directory / output;
  // Tested before the atomic write, which replaces its target: a device or pipe has to receive the
  // bytes itself.
  if (IsDeviceOrPipe(target)) {
    const PrintResult written = SendToPrinter(bytes, target.string(), env.directory);
    if (!written.ok) {
      err << "mulvorak: " << output << ": " << Cp437ToUtf8(written.reason) << "\n";
      return kExitFileError;
    }
    return kExitOk;
  }
  const FileError error = WriteFileAtomic(env.directory / output, bytes);
  if (error != FileError::None) {
    err << "mulvorak: " << output << ": " << FileErrorText(error, output, env.directory) << "\n";
    return kExitFileError;
  }
  return kExitOk;
}

}  // namespace mulvorak
