// What the batch commands share: reading the named input file, its staged run with the
// failure reported on standard error, the date a report carries, and writing the output to
// standard output, a device, a pipe or a file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "data/data_file.hpp"
#include "platform/files.hpp"
#include "shell/batch.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

struct LoadedFile {
  std::string name;            // as the report and the JSON name it, code page 437
  std::filesystem::path path;  // where it was read, relative to the folder of the input files
  LineArray lines;
  FileRead read;  // its bytes and stamp, for the report's cover
};

// Why an input file cannot be taken: the exit status (a name that is none is a wrong call)
// and the words, UTF-8, without the program's name before them.
struct LoadRefusal {
  int status;
  std::string words;
};
std::variant<LoadedFile, LoadRefusal> TryLoad(const std::string& name, const BatchEnvironment& env);
// The refusal on standard error ("mulvorak: " and its words); its exit status.
int ReportRefusal(const LoadRefusal& refusal, std::ostream& err);

// Reads the named input file; a failure is reported and gives its exit status.
std::variant<LoadedFile, int> Load(const std::string& name, const BatchEnvironment& env,
                                   std::ostream& err);

// The failure of an input file's run on standard error; true when there was one.
bool ReportFailure(const InputChainResult& run, const std::string& file, std::ostream& err);

struct LoadedRun {
  LoadedFile file;
  InputChainResult run;  // passed: it holds the results
};

// Reads the named input file and runs its staged run through: a file that cannot be read, a
// refusal of beforeRun (what needs the file but not its results, decided before anything is
// computed) and a failed check are reported and give their exit status.
std::variant<LoadedRun, int> LoadAndRun(
    const std::string& name, const BatchEnvironment& env, std::ostream& err,
    const std::function<std::optional<int>(const LoadedFile&)>& beforeRun = {},
    ChainOptions options = {});

// The words of a message without the blanks that frame it on the screen, in UTF-8.
std::string Words(std::string_view cp437);

// Why a file could not be read or written, in UTF-8: a missing folder on its way by name.
std::string FileErrorText(FileError error, const std::filesystem::path& typed,
                          const std::filesystem::path& directory);

// The output must not replace the input file (exit 64 with the refusal).
std::optional<int> RefuseOutputOverInput(std::string_view option, const std::string& output,
                                         const std::filesystem::path& input,
                                         const BatchEnvironment& env, std::ostream& err);

// The date the report or picture carries: --date, else today. A date that is none is a wrong
// call.
std::variant<std::string, int> ChooseDate(const std::optional<std::string>& date,
                                          const BatchEnvironment& env, std::ostream& err);

// Standard output flushed; a failure to write it is a file error.
int FlushOutput(std::ostream& out, std::ostream& err);

// A character or block device or a FIFO: it takes its bytes as a printer does.
bool IsDeviceOrPipe(const std::filesystem::path& path);

// Writes bytes to standard output ("-"), to a device or a pipe (/dev/lp0, /dev/null, a FIFO)
// as the printer takes them, or replaces the file atomically.
int WriteOutput(const std::string& bytes, const std::string& output, const BatchEnvironment& env,
                std::ostream& out, std::ostream& err);

}  // namespace mulvorak
