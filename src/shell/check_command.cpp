/*
 * Judges many input files in one call and reports each on its own. RunCommandLine finds the
 * command through isCalled and leaves the arguments to runCall, which turns each name into a
 * FileVerdict and writes it as a text line or a JSON object. A FileVerdict from CheckInputFile
 * holds either a judgement or a fileError, and the writers tell the cases apart by the judgement
 * alone. A file that cannot be judged does not stop the others; it counts as not passed.
 */
#include "shell/check_command.hpp"

#include <getopt.h>

#include <cstring>

#include "data/data_file.hpp"
#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "report/json.hpp"
#include "shell/command_support.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

namespace {

constexpr const char* kUsage =
    "  mulvorak --check NAME... [--json] [--original-curvature]\n"
    "                                   das Urteil vieler Eingabe-Dateien, je eine Zeile\n"
    "                                   (Nachweis erfüllt / NICHT erfüllt, größte Ausnutzung\n"
    "                                   mit Nachweis, Lastfall und Ort); Exit-Status 3, wenn\n"
    "                                   eine Datei nicht besteht oder nicht lesbar ist\n";

// --check takes no value, so the names stay plain arguments that getopt_long moves behind the
// options: "A.ZUB --check --json B.ZUB" works. K, J and O are only return values, since the short
// options are just h and V.
const option kCheckOptions[] = {{"check", no_argument, nullptr, 'K'},
                                {"json", no_argument, nullptr, 'J'},
                                {"original-curvature", no_argument, nullptr, 'O'},
                                {"help", no_argument, nullptr, 'h'},
                                {"version", no_argument, nullptr, 'V'},
                                {nullptr, 0, nullptr, 0}};

// A call is --check's when it names --check in full anywhere.
bool IsCheckCall(int argc, char** argv) {
  // --check=NAME is caught too, so that this command's own parser refuses it with its own message.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--check") == 0 || std::strncmp(argv[i], "--check=", 8) == 0)
      return true;
  return false;
}

}  // namespace

FileVerdict CheckInputFile(std::string_view typed, const std::filesystem::path& directory,
                           ChainOptions options) {
  FileVerdict v;
  v.file = std::string(typed);
  const auto file = ResolveBatchInputFile(typed, directory);
  if (!file) {
    v.fileError = "kein Dateiname";
    return v;
  }
  v.file = file->shown;
  // An absolute path replaces the directory in this join, so such a name is read where it stands.
  const FileRead read = ReadWholeFile(directory / file->path);
  if (read.error != FileError::None) {
    v.fileError = Cp437ToUtf8(FileErrorReason(read.error));
    // Candidates exist only for a bare name: tank1, with Tank1.zub and tank1.zub but no TANK1.ZUB
    // in the folder, lists both.
    if (!file->ambiguity.empty())
      v.fileError += " (bis auf Groß- und Kleinschreibung passen mehrere: " + file->ambiguity + ")";
    return v;
  }
  LineArray lines;
  if (ReadDataFile(read.bytes, lines) == 0) {
    v.fileError = "Datei enthält keine Eingaben";
    return v;
  }
  // One file after the other on one thread: the load cases of each are computed in turn.
  v.judgement = Judge(RunInputChain(lines, options));
  return v;
}

std::string CheckLine(const FileVerdict& v) {
  if (!v.judgement) return v.file + ": nicht geprüft: " + v.fileError;
  return v.file + ": " + Cp437ToUtf8(VerdictWords(*v.judgement, ", "));
}

// The object is left open for VerdictJson, whose text must begin with the verdict's value. An
// empty name gives {"file": "", "verdict": null, "error": "kein Dateiname"}.
std::string CheckJson(const FileVerdict& v) {
  std::string out = "{\"file\": " + JsonString(v.file) + ", \"verdict\": ";
  if (!v.judgement) return out + "null, \"error\": " + JsonString(v.fileError) + "}";
  return out + VerdictJson(*v.judgement) + "}";
}

namespace {

int RunCheckCommand(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                    std::ostream& err) {
  optind = 0;  // a fresh scan, also when called more than once in a process
  opterr = 0;
  bool json = false, help = false, showVersion = false, original = false;
  int c;
  while ((c = getopt_long(argc, argv, ":hV", kCheckOptions, nullptr)) != -1) {
    switch (c) {
      case 'K': break;
      case 'J': json = true; break;
      case 'O': original = true; break;
      case 'h': help = true; break;
      case 'V': showVersion = true; break;
      case ':': return MissingValue(argv[optind - 1], err);
      default:
        return UsageError(
            err,
            std::string(
                "--check nimmt nur --json, --original-curvature und Namen von Eingabe-Dateien, "
                "nicht ") +
                argv[optind - 1]);
    }
  }
  // Comes before the test for names, so --check --help works alone; help wins when both are asked
  // for.
  if (help || showVersion) {
    out << (help ? Usage() : VersionText());
    return kExitOk;
  }
  if (optind >= argc) return UsageError(err, "--check braucht mindestens eine Eingabe-Datei");

  if (original) err << "mulvorak: " << kOriginalCurvatureNote << "\n";
  bool allPass = true;
  if (json) out << "[";
  for (int i = optind; i < argc; ++i) {
    const FileVerdict v =
        CheckInputFile(argv[i], env.directory, {.originalCurvature = original, .ringCheck = true});
    if (!v.judgement || !v.judgement->passes) allPass = false;
    if (json) {
      out << (i == optind ? "\n  " : ",\n  ") << CheckJson(v);
    } else {
      out << CheckLine(v) << "\n";
    }
  }
  if (json) out << "\n]\n";
  // A failed write outranks the verdicts: its status is returned even when all files passed.
  if (const int status = FlushOutput(out, err); status != kExitOk) return status;
  return allPass ? kExitOk : kExitNotPassed;
}

}  // namespace

// constinit has the row ready before any dynamic initialisation, so other tables can point to it
// at start-up.
constinit const BatchCommand kCheckCommand{
    .name = "check",
    .usage = [] { return std::string(kUsage); },
    .ownOptions = kCheckOptions,
    .isCalled = IsCheckCall,
    .runCall = RunCheckCommand,
};

}  // namespace mulvorak
