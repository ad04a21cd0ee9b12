#include "shell/batch.hpp"

#include <getopt.h>

#include <filesystem>
#include <fstream>
#include <variant>
#include <vector>

#include "data/data_file.hpp"
#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "platform/printer.hpp"
#include "report/json.hpp"
#include "report/report.hpp"
#include "report/report_forms.hpp"
#include "report/ring_picture.hpp"
#include "study/failure_notice.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

namespace {

constexpr const char* kVersion = "Mulvorak 12.10.2006";

constexpr const char* kUsage =
    "Aufruf:\n"
    "  mulvorak                         der Dialog (im Terminal, mindestens 80 x 25)\n"
    "  mulvorak --print NAME[.ZUB] [-o DATEI|-] [--date TT.MM.JJJJ] [--format FORMAT]\n"
    "                                   den Bericht einer Eingabe-Datei drucken (auf den\n"
    "                                   Drucker, in DATEI oder mit - auf die Standardausgabe)\n"
    "                                   als cp437 (Zeilendrucker), text (UTF-8) oder pdf;\n"
    "                                   ohne --format nach der Endung von DATEI (.pdf, .txt),\n"
    "                                   auf dem Drucker nach MULVORAK_PRINT_FORMAT, sonst cp437\n"
    "  mulvorak --json NAME[.ZUB]       alle Eingaben und Ergebnisse als JSON ausgeben\n"
    "  mulvorak --plot NAME[.ZUB] [-o DATEI.svg|DATEI.png|DATEI.pdf|-] [--case NB|DB|WD]\n"
    "           [--date TT.MM.JJJJ]     die Ringschnittgrößen eines Lastfalls (ohne --case\n"
    "                                   NB) als Bild; ohne -o in NAME-NB.svg, mit - als SVG\n"
    "                                   auf die Standardausgabe\n"
    "  mulvorak --help | --version\n"
    "Die Eingabe-Datei liegt im aktuellen Verzeichnis. Exit-Status: 0 erfolgreich,\n"
    "1 Datei, Drucker oder Ausgabe nicht möglich, 2 Prüfung einer Maske oder der\n"
    "Rechnung nicht bestanden, 64 falscher Aufruf.\n";

enum class Command { None, Print, Json, Plot, Help, Version };

struct Options {
  Command command = Command::None;
  std::string name;
  std::optional<std::string> output;  // -o FILE, "-" for standard output
  std::optional<std::string> date;
  std::optional<ReportFormat> format;
  std::optional<std::string> loadCase;  // --case NB, DB or WD
};

// The words of a message without the blanks that frame it on the screen, in UTF-8.
std::string Words(std::string_view cp437) {
  const auto first = cp437.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = cp437.find_last_not_of(' ');
  return Cp437ToUtf8(cp437.substr(first, last - first + 1));
}

int UsageError(std::ostream& err, const std::string& what) {
  err << "mulvorak: " << what << "\n" << "Hilfe: mulvorak --help\n";
  return kExitUsage;
}

// Parses with getopt_long; a usage error is reported and returned as its exit status.
std::optional<int> Parse(int argc, char** argv, Options& options, std::ostream& err) {
  static const option kLong[] = {
      {"print", required_argument, nullptr, 'p'}, {"json", required_argument, nullptr, 'j'},
      {"output", required_argument, nullptr, 'o'}, {"date", required_argument, nullptr, 'd'},
      {"format", required_argument, nullptr, 'f'}, {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'}, {"plot", required_argument, nullptr, 'P'},
      {"case", required_argument, nullptr, 'c'},
      {nullptr, 0, nullptr, 0}};
  optind = 0;  // a fresh scan, also when called more than once in a process
  opterr = 0;  // the messages below are the program's own
  bool help = false, version = false;
  int c;
  while ((c = getopt_long(argc, argv, ":o:hV", kLong, nullptr)) != -1) {
    switch (c) {
      case 'p':
      case 'j':
      case 'P':
        if (options.command != Command::None)
          return UsageError(err, "nur eine von --print, --json und --plot");
        options.command = c == 'p' ? Command::Print : c == 'j' ? Command::Json : Command::Plot;
        options.name = optarg;
        break;
      case 'o': options.output = optarg; break;
      case 'd': options.date = optarg; break;
      case 'f':
        options.format = ReportFormatNamed(optarg);
        if (!options.format)
          return UsageError(err, std::string("unbekanntes Format: \"") + optarg + "\" (" +
                                     std::string(kReportFormatNames) + ")");
        break;
      case 'c':
        options.loadCase = optarg;
        if (LoadCaseName(optarg).empty())
          return UsageError(err, std::string("unbekannter Lastfall: \"") + optarg + "\" (NB, DB, WD)");
        break;
      case 'h': help = true; break;
      case 'V': version = true; break;
      case ':': return UsageError(err, std::string("Option ohne Wert: ") + argv[optind - 1]);
      default: return UsageError(err, std::string("unbekannte Option: ") + argv[optind - 1]);
    }
  }
  if (help || version) {
    options.command = help ? Command::Help : Command::Version;
    return std::nullopt;
  }
  if (optind < argc) return UsageError(err, std::string("unerwartetes Argument: ") + argv[optind]);
  if (options.command == Command::None) return UsageError(err, "--print, --json oder --plot fehlt");
  if (options.command == Command::Json && (options.output || options.date))
    return UsageError(err, "-o und --date gelten nur mit --print und --plot");
  if (options.command != Command::Print && options.format)
    return UsageError(err, "--format gilt nur mit --print");
  if (options.command != Command::Plot && options.loadCase)
    return UsageError(err, "--case gilt nur mit --plot");
  if (options.command == Command::Plot && options.output && *options.output != "-" &&
      !PictureFormatOfFile(*options.output))
    return UsageError(err, "unbekannte Bild-Endung: \"" + *options.output + "\" (" +
                               std::string(kPictureExtensions) + ")");
  return std::nullopt;
}

struct LoadedFile {
  std::string name;  // as the report and the JSON name it, code page 437
  LineArray lines;
};

// Reads the named input file of the folder; a failure is reported and gives its exit status.
std::variant<LoadedFile, int> Load(const Options& options, const BatchEnvironment& env,
                                   std::ostream& err) {
  const auto name = BatchFileName(options.name);
  if (!name)
    return UsageError(err, "kein Dateiname im aktuellen Verzeichnis: \"" + options.name + "\"");
  const FileRead read = ReadWholeFile(env.directory / *name);
  if (read.error != FileError::None) {
    err << "mulvorak: " << *name << ": " << Cp437ToUtf8(FileErrorReason(read.error)) << "\n";
    return kExitFileError;
  }
  LoadedFile file{Utf8ToCp437(*name), {}};
  if (ReadDataFile(read.bytes, file.lines) == 0) {
    err << "mulvorak: " << *name << ": Datei enthält keine Eingaben\n";
    return kExitFileError;
  }
  return file;
}

// "W-2, Feld 3 (p-P), Zeile 13: <message>": where the mask would show it, and its words.
void ReportMaskFailure(const BatchMaskFailure& failure, const std::string& file, std::ostream& err) {
  err << "mulvorak: " << Cp437ToUtf8(file) << ": Menü " << failure.screen;
  if (failure.screen == "W-3") err << ", Gruppe " << failure.group;
  err << ", Feld " << failure.field;
  if (!failure.label.empty()) err << " (" << failure.label << ")";
  err << ", Zeile " << failure.row << ": " << Words(failure.message) << "\n";
}

// The computation's failures are shown on mask W-1 at the row of the field they concern.
void ReportCalcFailure(const CalcFailure& failure, const std::string& file, std::ostream& err) {
  const FailureNotice notice = NoticeOf(failure);
  err << "mulvorak: " << Cp437ToUtf8(file) << ": Rechnung abgebrochen, Menü W-1"
      << ", Feld " << notice.field << " (" << notice.label << ")"
      << ", Zeile " << notice.row << ": " << Words(notice.message) << "\n";
}

// The failure of an input file's run on standard error; true when there was one.
bool ReportFailure(const InputChainResult& run, const std::string& file, std::ostream& err) {
  if (run.maskFailure) ReportMaskFailure(*run.maskFailure, file, err);
  if (run.calcFailure) ReportCalcFailure(*run.calcFailure, file, err);
  return !run.Passed();
}

// The form of the report: --format, else the extension of -o FILE, else on the printer
// MULVORAK_PRINT_FORMAT; cp437 otherwise. An unknown MULVORAK_PRINT_FORMAT is a wrong call.
std::variant<ReportFormat, int> ChooseFormat(const Options& options, const BatchEnvironment& env,
                                             std::ostream& err) {
  if (options.format) return *options.format;
  if (options.output) return ReportFormatOfFile(*options.output).value_or(ReportFormat::kCp437);
  if (env.printFormat.empty()) return ReportFormat::kCp437;
  if (const auto format = ReportFormatNamed(env.printFormat)) return *format;
  return UsageError(err, "unbekanntes Format in MULVORAK_PRINT_FORMAT: \"" + env.printFormat +
                             "\" (" + std::string(kReportFormatNames) + ")");
}

int RunPrint(const Options& options, const BatchEnvironment& env, std::ostream& out,
             std::ostream& err) {
  const auto format = ChooseFormat(options, env, err);
  if (const int* status = std::get_if<int>(&format)) return *status;
  std::string date = env.today;
  if (options.date) {
    const auto parsed = ParseDate(*options.date);
    if (!parsed) return UsageError(err, "kein Datum TT.MM.JJJJ: \"" + *options.date + "\"");
    date = FormatDate(*parsed);
  }
  auto loaded = Load(options, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedFile& file = std::get<LoadedFile>(loaded);

  InputChainResult run = RunInputChain(file.lines);
  if (ReportFailure(run, file.name, err)) return kExitCheckFailed;
  ReportInput input;
  input.values = run.values;
  input.results = std::move(*run.results);
  input.projectText = file.lines[1];
  input.positionText = file.lines[2];
  input.dataFileName = file.name;
  input.date = date;
  std::string bytes;
  try {
    bytes = RenderReport(input, std::get<ReportFormat>(format));
  } catch (const PdfError& e) {
    err << "mulvorak: " << e.what() << "\n";
    return kExitFileError;
  }

  if (options.output && *options.output == "-") {
    out << bytes;
    out.flush();
    if (!out) {
      err << "mulvorak: Standardausgabe nicht schreibbar\n";
      return kExitFileError;
    }
    return kExitOk;
  }
  if (options.output) {
    // A device or a pipe (/dev/lp0, /dev/null) takes the bytes like the printer does; a file
    // is replaced atomically.
    const std::filesystem::path target = env.directory / *options.output;
    std::error_code ignored;
    const auto kind = std::filesystem::status(target, ignored).type();
    if (kind == std::filesystem::file_type::character || kind == std::filesystem::file_type::fifo ||
        kind == std::filesystem::file_type::block) {
      const PrintResult written = SendToPrinter(bytes, target.string(), env.directory);
      if (!written.ok) {
        err << "mulvorak: " << *options.output << ": " << Cp437ToUtf8(written.reason) << "\n";
        return kExitFileError;
      }
      return kExitOk;
    }
    const FileError error = WriteFileAtomic(target, bytes);
    if (error != FileError::None) {
      err << "mulvorak: " << *options.output << ": " << Cp437ToUtf8(FileErrorReason(error)) << "\n";
      return kExitFileError;
    }
    return kExitOk;
  }
  const PrintResult printed = SendToPrinter(bytes, env.printer, env.directory);
  if (!printed.ok) {
    err << "mulvorak: Druck nicht möglich: " << Cp437ToUtf8(printed.reason) << "\n";
    return kExitFileError;
  }
  return kExitOk;
}

// Writes bytes to standard output ("-") or replaces the file atomically.
int WriteOutput(const std::string& bytes, const std::string& output, const BatchEnvironment& env,
                std::ostream& out, std::ostream& err) {
  if (output == "-") {
    out << bytes;
    out.flush();
    if (!out) {
      err << "mulvorak: Standardausgabe nicht schreibbar\n";
      return kExitFileError;
    }
    return kExitOk;
  }
  const FileError error = WriteFileAtomic(env.directory / output, bytes);
  if (error != FileError::None) {
    err << "mulvorak: " << output << ": " << Cp437ToUtf8(FileErrorReason(error)) << "\n";
    return kExitFileError;
  }
  return kExitOk;
}

// The ring diagrams of one operating load case as a picture.
int RunPlot(const Options& options, const BatchEnvironment& env, std::ostream& out,
            std::ostream& err) {
  std::string date = env.today;
  if (options.date) {
    const auto parsed = ParseDate(*options.date);
    if (!parsed) return UsageError(err, "kein Datum TT.MM.JJJJ: \"" + *options.date + "\"");
    date = FormatDate(*parsed);
  }
  auto loaded = Load(options, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  const InputChainResult run = RunInputChain(file.lines);
  if (ReportFailure(run, file.name, err)) return kExitCheckFailed;

  const std::string code = options.loadCase.value_or("NB");
  const CalculationResults& r = *run.results;
  const LoadCaseResult* result = code == "NB" ? &r.nb : code == "DB" ? (r.db ? &*r.db : nullptr)
                                                                     : (r.wd ? &*r.wd : nullptr);
  if (!result) {
    err << "mulvorak: " << Cp437ToUtf8(file.name) << ": Lastfall " << code
        << " wird nicht gerechnet (" << (code == "DB" ? "p-B" : "p-P") << " = 0)\n";
    return kExitUsage;
  }
  const std::string base = Cp437ToUtf8(file.name.substr(0, file.name.rfind('.')));
  const std::string output = options.output.value_or(base + "-" + code + ".svg");
  const PictureFormat format =
      output == "-" ? PictureFormat::kSvg : PictureFormatOfFile(output).value_or(PictureFormat::kSvg);
  std::string bytes;
  try {
    bytes = RingPictureFile(format, *result,
                            RingPictureTitle(file.name, file.lines[1], code), date);
  } catch (const PdfError& e) {
    err << "mulvorak: " << e.what() << "\n";
    return kExitFileError;
  }
  return WriteOutput(bytes, output, env, out, err);
}

int RunJson(const Options& options, const BatchEnvironment& env, std::ostream& out,
            std::ostream& err) {
  auto loaded = Load(options, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  // A failed check is the error object on standard output, and its words on standard error.
  const InputChainResult run = RunInputChain(file.lines);
  out << InputChainJson(file.name, file.lines, run);
  out.flush();
  if (ReportFailure(run, file.name, err)) return kExitCheckFailed;
  if (!out) {
    err << "mulvorak: Standardausgabe nicht schreibbar\n";
    return kExitFileError;
  }
  return kExitOk;
}

}  // namespace

std::optional<std::string> BatchFileName(std::string_view typed) {
  std::string name(typed);
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return std::nullopt;
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (name.find('.') == std::string::npos) name += ".ZUB";
  return name;
}

int RunCommandLine(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                   std::ostream& err) {
  Options options;
  if (const auto status = Parse(argc, argv, options, err)) return *status;
  switch (options.command) {
    case Command::Help: out << kUsage; return kExitOk;
    case Command::Version: out << kVersion << "\n"; return kExitOk;
    case Command::Print: return RunPrint(options, env, out, err);
    case Command::Json: return RunJson(options, env, out, err);
    case Command::Plot: return RunPlot(options, env, out, err);
    case Command::None: break;
  }
  return kExitUsage;
}

}  // namespace mulvorak
