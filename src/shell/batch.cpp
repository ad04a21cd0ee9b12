#include "shell/batch.hpp"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "data/blanks.hpp"
#include "data/csv.hpp"
#include "data/load_cases.hpp"
#include "data/data_file.hpp"
#include "data/parameter_table.hpp"
#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "platform/file_lock.hpp"
#include "platform/files.hpp"
#include "platform/printer.hpp"
#include "report/json.hpp"
#include "report/json_lines.hpp"
#include "report/report.hpp"
#include "report/report_forms.hpp"
#include "report/ring_picture.hpp"
#include "report/study_output.hpp"
#include "report/system_sketch.hpp"
#include "screens/program_state.hpp"
#include "shell/check_command.hpp"
#include "shell/output_guard.hpp"
#include "shell/selftest_command.hpp"
#include "study/design_search.hpp"
#include "study/failure_notice.hpp"
#include "study/input_chain.hpp"
#include "study/sweep.hpp"
#include "shell/many_files.hpp"
#include "shell/sweep_command.hpp"

namespace mulvorak {

namespace {

// --version in the usual form: name and package version (from the build), the date of the
// program's state as the report's page line names it, copyright, licence and warranty.
std::string VersionText() {
  return std::string("mulvorak (Mulvorak) " MULVORAK_VERSION "\n") + kProgramDate + "\n" +
         "Copyright (C) 2026 Die Mulvorak-Autoren\n"
         "Lizenz Apache-2.0: Apache License, Version 2.0 <https://www.apache.org/licenses/LICENSE-2.0>\n"
         "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
         "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";
}

// The usage text in two parts around the --case codes, which come from the load-case table.
constexpr const char* kUsageBeforeCases =
    "Aufruf:\n"
    "  mulvorak                         der Dialog (im Terminal, mindestens 80 x 25)\n"
    "  mulvorak --print NAME[.ZUB] [-o DATEI|-] [--date TT.MM.JJJJ] [--format FORMAT]\n"
    "                                   den Bericht einer Eingabe-Datei drucken (auf den\n"
    "                                   Drucker, in DATEI oder mit - auf die Standardausgabe)\n"
    "                                   als cp437 (Zeilendrucker), text (UTF-8) oder pdf;\n"
    "                                   ohne --format nach der Endung von DATEI (.pdf, .txt),\n"
    "                                   auf dem Drucker nach MULVORAK_PRINT_FORMAT, mit - auf\n"
    "                                   ein Terminal als text, sonst cp437\n"
    "           [--author NAME] [--checker NAME] [--revision X]\n"
    "                                   Aufgestellt, Geprüft und Index auf dem Deckblatt des\n"
    "                                   PDF-Berichts (ohne Angabe MULVORAK_AUTHOR,\n"
    "                                   MULVORAK_CHECKER, sonst frei zum Unterschreiben)\n"
    "  mulvorak --print NAME... [-o ORDNER/] [...]\n"
    "                                   mehrere Berichte in einem Lauf: nacheinander auf den\n"
    "                                   Drucker oder je Datei ORDNER/NAME.prn, .txt oder .pdf\n"
    "  mulvorak --json NAME[.ZUB]       alle Eingaben und Ergebnisse als JSON ausgeben; mit\n"
    "           [NAME ...]              mehreren Dateien ein JSON-Objekt je Zeile (JSON Lines)\n"
    "  mulvorak --plot NAME[.ZUB] [-o DATEI.svg|DATEI.png|DATEI.pdf|-] [--case ";
constexpr const char* kUsageAfterCases =
    "]\n"
    "           [--date TT.MM.JJJJ]     die Ringschnittgrößen eines Lastfalls (ohne --case\n"
    "                                   NB) als Bild; ohne -o in NAME-NB.svg, mit - als SVG\n"
    "                                   auf die Standardausgabe\n"
    "  mulvorak --plot NAME[.ZUB] --sketch [-o DATEI.svg|DATEI.png|DATEI.pdf|-]\n"
    "                                   die Systemskizze (Querschnitt und Längsansicht) als\n"
    "                                   Bild; ohne -o in NAME-System.svg\n"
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
    "                                   schreibt eine Kopie der Eingabe-Datei mit der Antwort\n"
    "  mulvorak --sweep NAME[.ZUB] --vary NAME=A:B:S [--vary ...]\n"
    "           [--csv[=de]|--json|--jsonl] [--threads N] [--points ERSTER:ANZAHL] [--count]\n"
    "                                   Parameterstudie über alle Kombinationen, eine Zeile\n"
    "                                   je Rechenpunkt (die letzte --vary läuft am\n"
    "                                   schnellsten); variierbar: E-I, f-y-k-I, r-I, t-I,\n"
    "                                   L-A, h-F, p-B, p-P, p-Ver, d-Beton, h-Gw, f-max;\n"
    "                                   --csv=de für deutsche Tabellenkalkulationen (;\n"
    "                                   getrennt, Dezimalkomma, UTF-8 mit BOM);\n"
    "                                   die Zeilen erscheinen in der Reihenfolge des Gitters,\n"
    "                                   sobald sie gerechnet sind (höchstens 10^9 Punkte);\n"
    "                                   --jsonl ein JSON-Objekt je Zeile; --points rechnet nur\n"
    "                                   die Punkte ERSTER bis ERSTER+ANZAHL-1 (die Kopfzeile\n"
    "                                   nur ab Punkt 0: Teile hintereinander ergeben die ganze\n"
    "                                   Studie); --count gibt nur die Anzahl der Punkte aus;\n"
    "                                   ohne --threads so viele Threads wie nutzbare CPUs\n"
    "  mulvorak --check NAME... [--json]\n"
    "                                   das Urteil vieler Eingabe-Dateien, je eine Zeile\n"
    "                                   (Nachweis erfüllt / NICHT erfüllt, größte Ausnutzung\n"
    "                                   mit Nachweis, Lastfall und Ort); Exit-Status 3, wenn\n"
    "                                   eine Datei nicht besteht oder nicht lesbar ist\n"
    "  mulvorak --selftest [-o DATEI.pdf|DATEI.txt] [-v]\n"
    "                                   Selbstprüfung: die mitgelieferten Verifikationsfälle\n"
    "                                   rechnen (Rechenbeispiel, Handrechnungen, Gesetze der\n"
    "                                   Ringlösung, Regressionswerte); -o schreibt das\n"
    "                                   Verifikationshandbuch, -v zeigt jede Größe\n"
    "  mulvorak --serve [--port N] [--open] [--bind ADRESSE] [ORDNER]\n"
    "                                   die Eingabe-Dateien im Browser (nur 127.0.0.1, Port\n"
    "                                   8437 oder der nächste freie; Ende mit Strg+C)\n"
    "  mulvorak --help | --version\n"
    "NAME ohne Ordner und ohne .ZUB ist eine Eingabe-Datei des aktuellen Verzeichnisses\n"
    "wie im Dialog (TANK1 für TANK1.ZUB); mit Ordner oder .ZUB ein Pfad (./TANK1,\n"
    "daten/tank1.zub).\n"
    "Exit-Status: 0 erfolgreich, 1 Datei, Drucker oder Ausgabe nicht möglich,\n"
    "2 Prüfung einer Maske oder der Rechnung nicht bestanden (--design: kein Wert\n"
    "besteht; --selftest: ein Fall nicht bestanden), 3 mit --check: nicht jede Datei\n"
    "besteht, 64 falscher Aufruf.\n";

const std::string& Usage() {
  static const std::string text = kUsageBeforeCases + OperatingCaseCodes("|") + kUsageAfterCases;
  return text;
}

enum class Command { None, Print, Json, Plot, Design, Sweep, Help, Version };

struct Options {
  Command command = Command::None;
  std::string name;
  std::optional<std::string> output;  // -o FILE, "-" for standard output
  std::optional<std::string> date;
  std::optional<ReportFormat> format;
  std::optional<std::string> loadCase;  // --case and the code of an operating load case
  std::optional<std::string> author, checker, revision;  // the PDF report's cover
  bool sketch = false;                  // --plot: the system sketch
  // The studies: --vary as typed, --from/--to/--step, --json or --csv, --threads.
  std::vector<std::string> vary;
  std::optional<double> from, to, step;
  bool json = false;
  std::optional<CsvDialect> csv;  // --csv, --csv=de
  std::optional<int> threads;
  // --sweep: --jsonl, --points FIRST:COUNT, --count.
  bool jsonl = false, count = false;
  std::optional<SweepSlice> points;
  // --print and --json: the names after the first.
  std::vector<std::string> moreNames;
};


// The words of a message without the blanks that frame it on the screen, in UTF-8.
std::string Words(std::string_view cp437) {
  return Cp437ToUtf8(WithoutFramingBlanks(cp437));
}

// A refusal of the studies (code page 437) that quotes a text the user typed (UTF-8): the
// typed text is echoed as typed, the rest converted.
std::string WordsAround(const std::string& cp437, std::string_view typed) {
  const auto at = typed.empty() ? std::string::npos : cp437.find(typed);
  if (at == std::string::npos) return Cp437ToUtf8(cp437);
  return Cp437ToUtf8(cp437.substr(0, at)) + std::string(typed) +
         Cp437ToUtf8(cp437.substr(at + typed.size()));
}

// The output must not replace the input file (exit 64 with the refusal).
std::optional<int> RefuseOutputOverInput(std::string_view option, const std::string& output,
                                         const std::filesystem::path& input,
                                         const BatchEnvironment& env, std::ostream& err) {
  if (output == "-") return std::nullopt;
  if (const auto refusal = OutputRefusal(option, env.directory / output, {env.directory / input}))
    return UsageError(err, *refusal);
  return std::nullopt;
}

// The options of --print, --json NAME and --plot, and those of --design and --sweep; a
// letter stands for the same option in both tables.
const option kReportOptions[] = {
    {"print", required_argument, nullptr, 'p'}, {"json", required_argument, nullptr, 'j'},
    {"output", required_argument, nullptr, 'o'}, {"date", required_argument, nullptr, 'd'},
    {"format", required_argument, nullptr, 'f'}, {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'}, {"plot", required_argument, nullptr, 'P'},
    {"case", required_argument, nullptr, 'c'},
    {"author", required_argument, nullptr, 'A'}, {"checker", required_argument, nullptr, 'K'},
    {"revision", required_argument, nullptr, 'R'}, {"sketch", no_argument, nullptr, 'k'},
    {nullptr, 0, nullptr, 0}};
const option kStudyOptions[] = {
    {"design", required_argument, nullptr, 'D'}, {"sweep", required_argument, nullptr, 'S'},
    {"vary", required_argument, nullptr, 'v'},   {"from", required_argument, nullptr, 'a'},
    {"to", required_argument, nullptr, 'b'},     {"step", required_argument, nullptr, 's'},
    {"json", no_argument, nullptr, 'J'},         {"csv", optional_argument, nullptr, 'C'},
    {"threads", required_argument, nullptr, 't'}, {"output", required_argument, nullptr, 'o'},
    {"jsonl", no_argument, nullptr, 'L'},        {"points", required_argument, nullptr, 'N'},
    {"count", no_argument, nullptr, 'n'},
    {"help", no_argument, nullptr, 'h'},         {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0}};

// The long options of the commands that parse their arguments themselves (--check,
// --selftest), for the names of an ambiguous abbreviation.
const option kOwnParserOptions[] = {
    {"check", no_argument, nullptr, 0}, {"selftest", no_argument, nullptr, 0},
    {"verbose", no_argument, nullptr, 0}, {nullptr, 0, nullptr, 0}};

// The long options of the tables whose names start with what an argument "--NAME" or
// "--NAME=VALUE" names, each once, in table order; the option itself alone when it is named
// in full. Nothing for an argument that is no long option.
std::vector<std::string> LongOptionsStartingWith(std::string_view argument) {
  if (!argument.starts_with("--")) return {};
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  if (name.empty()) return {};
  std::vector<std::string> names;
  for (const option* table : {kReportOptions, kStudyOptions, kOwnParserOptions})
    for (const option* o = table; o->name; ++o) {
      if (o->name == name) return {o->name};
      if (std::string_view(o->name).starts_with(name) &&
          std::find(names.begin(), names.end(), o->name) == names.end())
        names.push_back(o->name);
    }
  return names;
}

// --design and --sweep take --json as a switch; the other commands as --json NAME. An
// abbreviation counts where it names one of the two alone (--sw).
bool IsStudyCall(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::vector<std::string> names = LongOptionsStartingWith(argv[i]);
    if (names.size() == 1 && (names.front() == "design" || names.front() == "sweep")) return true;
  }
  return false;
}

// An option that getopt_long did not take: an abbreviation of several is named with them
// ("mehrdeutig: --p (--print, --plot, --points)"), anything else is unknown.
int UnknownOption(std::string_view argument, std::ostream& err) {
  const std::vector<std::string> names = LongOptionsStartingWith(argument);
  if (names.size() < 2) return UsageError(err, "unbekannte Option: " + std::string(argument));
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "--" : ", --") + n;
  return UsageError(err, "mehrdeutig: " + std::string(argument.substr(0, argument.find('='))) +
                             " (" + list + ")");
}

// What the options of --print, --json and --plot allow together.
std::optional<int> CheckReportOptions(const Options& options, std::ostream& err) {
  if (options.command == Command::None) return UsageError(err, "--print, --json oder --plot fehlt");
  if (options.command == Command::Json && (options.output || options.date))
    return UsageError(err, "-o und --date gelten nur mit --print und --plot");
  if (options.command != Command::Print && options.format)
    return UsageError(err, "--format gilt nur mit --print");
  if (options.command != Command::Plot && options.loadCase)
    return UsageError(err, "--case gilt nur mit --plot");
  if (options.command != Command::Print && (options.author || options.checker || options.revision))
    return UsageError(err, "--author, --checker und --revision gelten nur mit --print");
  if (options.command != Command::Plot && options.sketch)
    return UsageError(err, "--sketch gilt nur mit --plot");
  if (options.sketch && options.loadCase) return UsageError(err, "nur eine von --sketch und --case");
  return std::nullopt;
}

// What the options of --design and --sweep allow together.
std::optional<int> CheckStudyOptions(const Options& options, std::ostream& err) {
  if (options.json + options.csv.has_value() + options.jsonl > 1)
    return UsageError(err, options.jsonl ? "nur eine von --json, --jsonl und --csv"
                                         : "nur eine von --json und --csv");
  if (options.command == Command::Design) {
    if (options.csv || options.threads) return UsageError(err, "--csv und --threads gelten nur mit --sweep");
    if (options.jsonl || options.points || options.count)
      return UsageError(err, "--jsonl, --points und --count gelten nur mit --sweep");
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
    if (options.vary.empty()) return UsageError(err, "--sweep braucht mindestens ein --vary NAME=A:B:S");
    if (options.points && options.json)
      return UsageError(err, "--points schreibt JSON nur als --jsonl (Zeilen, die sich aneinanderhängen lassen)");
    if (options.points && options.count) return UsageError(err, "nur eine von --points und --count");
  }
  return std::nullopt;
}

// Parses with getopt_long, by the table of the studies when the call names one; a usage
// error is reported and returned as its exit status.
std::optional<int> Parse(int argc, char** argv, Options& options, std::ostream& err) {
  // An abbreviation names one option of all the tables or none: one that getopt_long would
  // take from its own table alone (--s for --sketch) is refused as well.
  for (int i = 1; i < argc; ++i)
    if (LongOptionsStartingWith(argv[i]).size() > 1) return UnknownOption(argv[i], err);
  const bool study = IsStudyCall(argc, argv);
  optind = 0;  // a fresh scan, also when called more than once in a process
  opterr = 0;  // the messages below are the program's own
  bool help = false, version = false;
  const auto number = [&](std::optional<double>& into) -> std::optional<int> {
    into = ParseStudyNumber(optarg);
    if (!into) return UsageError(err, std::string("keine Zahl: \"") + optarg + "\"");
    return std::nullopt;
  };
  int c;
  while ((c = getopt_long(argc, argv, ":o:hV", study ? kStudyOptions : kReportOptions,
                          nullptr)) != -1) {
    std::optional<int> status;
    switch (c) {
      case 'p':
      case 'j':
      case 'P':
        if (options.command != Command::None)
          return UsageError(err, "nur eine von --print, --json und --plot");
        options.command = c == 'p' ? Command::Print : c == 'j' ? Command::Json : Command::Plot;
        options.name = optarg;
        break;
      case 'D':
      case 'S':
        if (options.command != Command::None)
          return UsageError(err, "nur eine von --design und --sweep");
        options.command = c == 'D' ? Command::Design : Command::Sweep;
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
          return UsageError(err, std::string("unbekannter Lastfall: \"") + optarg + "\" (" +
                                     OperatingCaseCodes(", ") + ")");
        break;
      case 'A': options.author = optarg; break;
      case 'K': options.checker = optarg; break;
      case 'R': options.revision = optarg; break;
      case 'k': options.sketch = true; break;
      case 'v': options.vary.push_back(optarg); break;
      case 'a': status = number(options.from); break;
      case 'b': status = number(options.to); break;
      case 's': status = number(options.step); break;
      case 'J': options.json = true; break;
      case 'C':
        options.csv = CsvDialectNamed(optarg ? optarg : "");
        if (!options.csv)
          return UsageError(err, std::string("unbekannte CSV-Form: \"") + optarg + "\" (--csv oder --csv=de)");
        break;
      case 'L': options.jsonl = true; break;
      case 'n': options.count = true; break;
      case 'N':
        options.points = ParseSweepPoints(optarg);
        if (!options.points)
          return UsageError(err, std::string("--points braucht ERSTER:ANZAHL (ganze Zahlen, ANZAHL ab 1): \"") +
                                     optarg + "\"");
        break;
      case 't': {
        const std::string text = optarg;
        int n = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), n);
        if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
            n < 1 || n > 1024)
          return UsageError(err, "--threads braucht eine Anzahl von 1 bis 1024: \"" + text + "\"");
        options.threads = n;
        break;
      }
      case 'h': help = true; break;
      case 'V': version = true; break;
      case ':': return UsageError(err, std::string("Option ohne Wert: ") + argv[optind - 1]);
      default: return UnknownOption(argv[optind - 1], err);
    }
    if (status) return status;
  }
  if (help || version) {
    options.command = help ? Command::Help : Command::Version;
    return std::nullopt;
  }
  if (!study && (options.command == Command::Print || options.command == Command::Json))
    options.moreNames.assign(argv + optind, argv + argc);
  else if (optind < argc)
    return UsageError(err, std::string("unerwartetes Argument: ") + argv[optind]);
  return study ? CheckStudyOptions(options, err) : CheckReportOptions(options, err);
}

struct LoadedFile {
  std::string name;  // as the report and the JSON name it, code page 437
  std::filesystem::path path;  // where it was read, relative to the folder of the input files
  LineArray lines;
  FileRead read;  // its bytes and stamp, for the report's cover
};

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A bare file name by the dialogue's rule: upper case, ".ZUB" appended when it has no
// extension.
std::string BareFileName(std::string_view typed) {
  std::string name(typed);
  for (char& c : name) c = UpperCase(c);
  if (name.find('.') == std::string::npos) name += ".ZUB";
  return name;
}

// The name of a new input file typed on the command line, as a bare name. Nothing for a
// name that is not a plain file name of the folder (empty, "." or "..", or holding '/').
std::optional<std::string> NewFileName(std::string_view typed) {
  if (typed.empty() || typed == "." || typed == ".." ||
      typed.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    return std::nullopt;
  return BareFileName(typed);
}

// The first folder on the path of a file, as typed, that is missing or no folder; "" when
// every folder is there.
std::string MissingFolder(const std::filesystem::path& typed, const std::filesystem::path& directory) {
  std::filesystem::path prefix;
  for (const auto& part : typed.parent_path()) {
    prefix /= part;
    std::error_code ignored;
    if (!std::filesystem::is_directory(directory / prefix, ignored)) return prefix.string();
  }
  return {};
}

// Why a file could not be read or written, in UTF-8: a missing folder on its way by name.
std::string FileErrorText(FileError error, const std::filesystem::path& typed,
                          const std::filesystem::path& directory) {
  if (error == FileError::NotFound) {
    const std::string folder = MissingFolder(typed, directory);
    std::error_code ignored;
    if (!folder.empty())
      return std::filesystem::exists(directory / folder, ignored)
                 ? "\"" + folder + "\" ist kein Ordner"
                 : "Ordner \"" + folder + "\" nicht vorhanden";
  }
  return Cp437ToUtf8(FileErrorReason(error));
}

// Reads the named input file; a failure is reported and gives its exit status.
std::variant<LoadedFile, int> Load(const Options& options, const BatchEnvironment& env,
                                   std::ostream& err) {
  const auto file = ResolveBatchInputFile(options.name, env.directory);
  if (!file) return UsageError(err, "kein Dateiname: \"" + options.name + "\"");
  const FileRead read = ReadWholeFile(env.directory / file->path);
  if (read.error != FileError::None) {
    err << "mulvorak: " << file->shown << ": " << FileErrorText(read.error, file->path, env.directory);
    if (!file->ambiguity.empty())
      err << " (bis auf Groß- und Kleinschreibung passen mehrere: " << file->ambiguity << ")";
    err << "\n";
    return kExitFileError;
  }
  LoadedFile loaded{Utf8ToCp437(file->name), file->path, {}, read};
  if (ReadDataFile(read.bytes, loaded.lines) == 0) {
    err << "mulvorak: " << file->shown << ": Datei enthält keine Eingaben\n";
    return kExitFileError;
  }
  return loaded;
}

// "TANK1.ZUB, Zeile 33 (p-P): " names the file and the line of the field's value; a field
// that is not stored in the file names the file alone.
std::string FileLineOf(const std::string& file, std::string_view label) {
  std::string text = Cp437ToUtf8(file);
  if (!label.empty()) {
    if (const int line = FindParameter(label).fileLine; line > 0)
      text += ", Zeile " + std::to_string(line) + " (" + std::string(label) + ")";
  }
  return text + ": ";
}

// "TANK1.ZUB, Zeile 33 (p-P): Menü W-2, Feld 3, Maskenzeile 13: <message>": the line of the
// file, where the mask would show the message, and its words.
void ReportMaskFailure(const BatchMaskFailure& failure, const std::string& file, std::ostream& err) {
  err << "mulvorak: " << FileLineOf(file, failure.label) << "Menü " << failure.screen;
  if (failure.screen == "W-3") err << ", Gruppe " << failure.group;
  err << ", Feld " << failure.field << ", Maskenzeile " << failure.row << ": " << Words(failure.message) << "\n";
}

// The computation's failures are shown on mask W-1 at the row of the field they concern.
void ReportCalcFailure(const CalcFailure& failure, const std::string& file, std::ostream& err) {
  const FailureNotice notice = NoticeOf(failure);
  err << "mulvorak: " << FileLineOf(file, notice.label) << "Rechnung abgebrochen, Menü W-1"
      << ", Feld " << notice.field << ", Maskenzeile " << notice.row << ": "
      << Words(notice.message) << "\n";
}

// The failure of an input file's run on standard error; true when there was one.
bool ReportFailure(const InputChainResult& run, const std::string& file, std::ostream& err) {
  if (run.maskFailure()) ReportMaskFailure(*run.maskFailure(), file, err);
  if (run.calcFailure()) ReportCalcFailure(*run.calcFailure(), file, err);
  return !run.Passed();
}

// The form of the report: --format, else the extension of -o FILE, else on the printer
// MULVORAK_PRINT_FORMAT; with -o - on a terminal the text that it shows, cp437 otherwise (a
// pipe or a redirection feeds a printer). An unknown MULVORAK_PRINT_FORMAT is a wrong call.
std::variant<ReportFormat, int> ChooseFormat(const Options& options, const BatchEnvironment& env,
                                             std::ostream& err) {
  if (options.format) return *options.format;
  if (options.output && *options.output == "-")
    return env.outIsTerminal ? ReportFormat::kText : ReportFormat::kCp437;
  if (options.output) return ReportFormatOfFile(*options.output).value_or(ReportFormat::kCp437);
  if (env.printFormat.empty()) return ReportFormat::kCp437;
  if (const auto format = ReportFormatNamed(env.printFormat)) return *format;
  return UsageError(err, "unbekanntes Format in MULVORAK_PRINT_FORMAT: \"" + env.printFormat +
                             "\" (" + std::string(kReportFormatNames) + ")");
}

// The date the report or picture carries: --date, else today. A date that is none is a wrong
// call.
std::variant<std::string, int> ChooseDate(const Options& options, const BatchEnvironment& env,
                                          std::ostream& err) {
  if (!options.date) return env.today;
  const auto parsed = ParseDate(*options.date);
  if (!parsed) return UsageError(err, "kein Datum TT.MM.JJJJ: \"" + *options.date + "\"");
  return FormatDate(*parsed);
}

// Standard output flushed; a failure to write it is a file error.
int FlushOutput(std::ostream& out, std::ostream& err) {
  out.flush();
  if (!out) {
    err << "mulvorak: Standardausgabe nicht schreibbar\n";
    return kExitFileError;
  }
  return kExitOk;
}

bool IsDeviceOrPipe(const std::filesystem::path& path) {
  std::error_code ignored;
  const auto kind = std::filesystem::status(path, ignored).type();
  return kind == std::filesystem::file_type::character || kind == std::filesystem::file_type::fifo ||
         kind == std::filesystem::file_type::block;
}

// Writes bytes to standard output ("-"), to a device or a pipe (/dev/lp0, /dev/null, a FIFO)
// as the printer takes them, or replaces the file atomically.
int WriteOutput(const std::string& bytes, const std::string& output, const BatchEnvironment& env,
                std::ostream& out, std::ostream& err) {
  if (output == "-") {
    out << bytes;
    return FlushOutput(out, err);
  }
  const std::filesystem::path target = env.directory / output;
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

int RunPrint(const Options& options, const BatchEnvironment& env, std::ostream& out,
             std::ostream& err) {
  const auto format = ChooseFormat(options, env, err);
  if (const int* status = std::get_if<int>(&format)) return *status;
  const auto date = ChooseDate(options, env, err);
  if (const int* status = std::get_if<int>(&date)) return *status;
  auto loaded = Load(options, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  if (options.output) {
    if (const auto refused = RefuseOutputOverInput("-o", *options.output, file.path, env, err))
      return *refused;
  } else if (!env.printer.empty() && env.printer.front() != '|') {
    if (const auto refused =
            RefuseOutputOverInput("MULVORAK_PRINTER", env.printer, file.path, env, err))
      return *refused;
  }

  // The names stand on the PDF's cover only.
  const ReportSigners signers{options.author.value_or(env.signers.author),
                              options.checker.value_or(env.signers.checker)};
  const bool pdf = std::get<ReportFormat>(format) == ReportFormat::kPdf;
  std::string problem = SignersProblem(signers, options.author ? "--author" : "MULVORAK_AUTHOR",
                                       options.checker ? "--checker" : "MULVORAK_CHECKER");
  if (problem.empty() && !IsPrintableUtf8(options.revision.value_or("")))
    problem = "--revision ist kein lesbarer UTF-8-Text";
  if (pdf && !problem.empty()) return UsageError(err, problem);

  InputChainResult run = RunInputChain(file.lines, *env.loadCases);
  if (ReportFailure(run, file.name, err)) return kExitCheckFailed;
  ReportInput input = FileReportInput(run.values, std::move(*run.results()), file.lines, file.name,
                                      std::get<std::string>(date));
  input.document = ReportDocumentOf(file.read, signers, options.revision.value_or(""));
  if (pdf) input.document.verification = SelfTestLine();
  std::string bytes;
  try {
    bytes = RenderReport(input, std::get<ReportFormat>(format));
  } catch (const PdfError& e) {
    err << "mulvorak: " << e.what() << "\n";
    return kExitFileError;
  }

  if (options.output) return WriteOutput(bytes, *options.output, env, out, err);
  const PrintResult printed = SendToPrinter(bytes, env.printer, env.directory);
  if (!printed.ok) {
    // The printer by the name the user can change: the variable, or the default file.
    const std::string target =
        env.printer.empty() ? "LPT1.PRN" : "MULVORAK_PRINTER=" + env.printer;
    err << "mulvorak: Druck nicht möglich (" << target << "): " << Cp437ToUtf8(printed.reason)
        << "\n";
    return kExitFileError;
  }
  return kExitOk;
}

// The system sketch as a picture.
int RunSketch(const Options& options, const BatchEnvironment& env, const LoadedFile& file,
              const WorkingValues& values, const std::string& date, std::ostream& out,
              std::ostream& err) {
  const std::string base = Cp437ToUtf8(file.name.substr(0, file.name.rfind('.')));
  const std::string output = options.output.value_or(base + "-System.svg");
  if (const auto refused = RefuseOutputOverInput("-o", output, file.path, env, err))
    return *refused;
  const PictureFormat format =
      output == "-" ? PictureFormat::kSvg : PictureFormatOfFile(output).value_or(PictureFormat::kSvg);
  std::string bytes;
  try {
    bytes = SystemSketchFile(format, values, SketchTitle(file.name, file.lines[1]), date);
  } catch (const PdfError& e) {
    err << "mulvorak: " << e.what() << "\n";
    return kExitFileError;
  }
  return WriteOutput(bytes, output, env, out, err);
}

// The ring diagrams of one operating load case as a picture.
int RunPlot(const Options& options, const BatchEnvironment& env, std::ostream& out,
            std::ostream& err) {
  // A device or a pipe takes the picture as SVG, whatever its name.
  if (options.output && *options.output != "-" && !PictureFormatOfFile(*options.output) &&
      !IsDeviceOrPipe(env.directory / *options.output))
    return UsageError(err, "unbekannte Bild-Endung: \"" + *options.output + "\" (" +
                               std::string(kPictureExtensions) + ")");
  const auto date = ChooseDate(options, env, err);
  if (const int* status = std::get_if<int>(&date)) return *status;
  auto loaded = Load(options, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  const InputChainResult run = RunInputChain(file.lines, *env.loadCases);
  if (ReportFailure(run, file.name, err)) return kExitCheckFailed;
  if (options.sketch) return RunSketch(options, env, file, run.values, std::get<std::string>(date), out, err);

  const std::string code = options.loadCase.value_or("NB");
  const CalculationResults& r = *run.results();
  const LoadCaseRow& row = *FindLoadCase(code);  // checked with the options
  const LoadCaseResult* result = r.operating.Get(row.id);
  if (!result) {
    err << "mulvorak: " << Cp437ToUtf8(file.name) << ": Lastfall " << code
        << " wird nicht gerechnet (" << row.rule << " = 0)\n";
    return kExitUsage;
  }
  const std::string base = Cp437ToUtf8(file.name.substr(0, file.name.rfind('.')));
  const std::string output = options.output.value_or(base + "-" + code + ".svg");
  if (const auto refused = RefuseOutputOverInput("-o", output, file.path, env, err))
    return *refused;
  const PictureFormat format =
      output == "-" ? PictureFormat::kSvg : PictureFormatOfFile(output).value_or(PictureFormat::kSvg);
  std::string bytes;
  try {
    bytes = RingPictureFile(format, *result,
                            RingPictureTitle(file.name, file.lines[1], code),
                            std::get<std::string>(date));
  } catch (const PdfError& e) {
    err << "mulvorak: " << e.what() << "\n";
    return kExitFileError;
  }
  return WriteOutput(bytes, output, env, out, err);
}

// asLine: the document on one line, and a file that cannot be read is a line of its own (a
// run over many files).
int RunJson(const Options& options, const BatchEnvironment& env, std::ostream& out,
            std::ostream& err, bool asLine = false) {
  std::ostringstream why;
  auto loaded = Load(options, env, asLine ? why : err);
  if (const int* status = std::get_if<int>(&loaded)) {
    if (asLine) {
      const std::string words = why.str();
      err << words;
      std::string_view message = std::string_view(words).substr(0, words.find('\n'));
      if (message.starts_with("mulvorak: ")) message.remove_prefix(10);
      out << FileErrorJsonLine(options.name, message);
    }
    return *status;
  }
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  // A failed check is the error object on standard output, and its words on standard error.
  const InputChainResult run = RunInputChain(file.lines, *env.loadCases);
  const std::string document = InputChainJson(file.name, file.lines, run);
  out << (asLine ? WithFileMember(JsonLine(document), Cp437ToUtf8(file.name)) : document);
  out.flush();
  if (ReportFailure(run, file.name, err)) return kExitCheckFailed;
  return FlushOutput(out, err);
}

int RunDesign(const Options& options, const BatchEnvironment& env, std::ostream& out,
              std::ostream& err) {
  std::optional<std::string> copyName;
  if (options.output) {
    copyName = NewFileName(*options.output);
    if (!copyName)
      return UsageError(err, "kein Dateiname im aktuellen Verzeichnis: \"" + *options.output + "\"");
  }
  auto loaded = Load(options, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  if (copyName) {
    if (const auto refusal =
            SameFileRefusal("-o", env.directory / *copyName, {env.directory / file.path}))
      return UsageError(err, *refusal);
  }

  const std::string label = options.vary.empty() ? "t-I" : options.vary.front();
  StudyRange range = DefaultDesignRange(file.lines, label, options.step);
  range.from = options.from.value_or(range.from);
  range.to = options.to.value_or(range.to);
  range.step = options.step.value_or(range.step);
  auto axis = MakeStudyAxis(file.lines, label, range);
  if (const std::string* refusal = std::get_if<std::string>(&axis))
    return UsageError(err, WordsAround(*refusal, label));

  const DesignSearch search = RunDesignSearch(file.lines, std::get<StudyAxis>(axis), env.threads);
  out << (options.json ? DesignJson(search) : DesignTable(file.name, search));
  if (const int status = FlushOutput(out, err); status != kExitOk) return status;
  if (!search.answer) {
    if (copyName) err << "mulvorak: " << *copyName << " nicht geschrieben: kein Wert besteht\n";
    return kExitCheckFailed;
  }
  if (copyName) {
    // The value blank-padded to its field, as the mask editor leaves it: the copy holds the
    // same bytes as the dialogue saves after taking the answer from W10 with Enter.
    std::string value = search.candidates[*search.answer].text;
    value.resize(std::max(value.size(), static_cast<std::size_t>(FindParameter(label).width)), ' ');
    LineArray copy = file.lines;
    SetInputField(copy, label, value);
    // An existing NEW.ZUB is replaced as F7 replaces a file: its version kept in NEW.BAK,
    // and never while a dialogue edits it.
    const std::filesystem::path target = env.directory / *copyName;
    if (FileLock::LockedElsewhere(target)) {
      err << "mulvorak: " << *copyName << ": Datei ist schon in Bearbeitung\n";
      return kExitFileError;
    }
    const SavedFile saved = SaveWithBackup(target, WriteDataFile(copy));
    if (saved.error != FileError::None) {
      const std::string concerned =
          saved.failed.empty() ? "" : saved.failed.filename().string() + ": ";
      err << "mulvorak: " << *copyName << ": " << concerned
          << Cp437ToUtf8(FileErrorReason(saved.error)) << "\n";
      return kExitFileError;
    }
    if (!saved.backup.empty())
      err << "mulvorak: " << *copyName << " ersetzt, alte Fassung in "
          << saved.backup.filename().string() << "\n";
  }
  return kExitOk;
}

int RunSweepCommand(const Options& options, const BatchEnvironment& env, std::ostream& out,
                    std::ostream& err) {
  auto loaded = Load(options, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  // Every range is checked before anything is computed.
  std::vector<StudyAxis> axes;
  for (const std::string& typed : options.vary) {
    const auto vary = ParseStudyVary(typed);
    if (const std::string* refusal = std::get_if<std::string>(&vary))
      return UsageError(err, WordsAround(*refusal, typed));
    const StudyVary& v = std::get<StudyVary>(vary);
    auto axis = MakeStudyAxis(file.lines, v.label, v.range);
    if (const std::string* refusal = std::get_if<std::string>(&axis))
      return UsageError(err, WordsAround(*refusal, v.label));
    axes.push_back(std::get<StudyAxis>(std::move(axis)));
  }
  if (const auto size = SweepSize(axes); const std::string* refusal = std::get_if<std::string>(&size))
    return UsageError(err, Cp437ToUtf8(*refusal));

  SweepRequest request;
  request.form = options.json ? SweepForm::kJson : options.jsonl ? SweepForm::kJsonLines : SweepForm::kCsv;
  request.csv = options.csv.value_or(CsvDialect::kPlain);
  request.points = options.points;
  request.countOnly = options.count;
  request.threads = options.threads.value_or(env.threads);
  request.progress = env.errIsTerminal;
  return WriteSweep(file.lines, axes, request, out, err);
}

// --json of several files, one line each, and --print of several files or into a folder: each
// file in turn, one that fails never stopping the others.
int RunEachFile(Options options, const BatchEnvironment& env, std::ostream& out, std::ostream& err) {
  std::vector<std::string> names{options.name};
  names.insert(names.end(), options.moreNames.begin(), options.moreNames.end());
  int status = kExitOk;
  if (options.command == Command::Json) {
    for (const std::string& name : names) {
      options.name = name;
      status = WorseStatus(status, RunJson(options, env, out, err, true));
    }
    return status;
  }
  const bool folder = options.output && IsFolderOutput(*options.output, env.directory, names.size() > 1);
  if (options.output && !folder)
    return UsageError(err, "mehrere Berichte: -o braucht einen Ordner (ORDNER/), ohne -o auf den Drucker");
  std::vector<std::string> outputs;
  if (folder) {
    options.format = options.format.value_or(ReportFormat::kCp437);
    FolderReports plan = PlanFolderReports(names, *options.output, *options.format, env.directory);
    if (plan.status == kExitUsage) return UsageError(err, plan.refusal);
    if (plan.status != kExitOk) {
      err << "mulvorak: " << plan.refusal << "\n";
      return plan.status;
    }
    outputs = std::move(plan.paths);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    options.name = names[i];
    if (folder) options.output = outputs[i];
    status = WorseStatus(status, RunPrint(options, env, out, err));
  }
  return status;
}

}  // namespace

int UsageError(std::ostream& err, const std::string& what) {
  err << "mulvorak: " << what << "\n" << "Hilfe: mulvorak --help\n";
  return kExitUsage;
}

std::optional<BatchInputFile> ResolveBatchInputFile(std::string_view typed,
                                                    const std::filesystem::path& directory) {
  if (typed.empty() || typed.find('\0') != std::string_view::npos) return std::nullopt;
  const bool hasFolder = typed.find('/') != std::string_view::npos;
  const bool zub = typed.size() > 4 && (typed.ends_with(".ZUB") || typed.ends_with(".zub"));
  BatchInputFile file;
  file.shown = hasFolder || zub ? std::string(typed) : BareFileName(typed);
  file.path = file.shown;
  std::error_code error;
  if (!hasFolder &&
      std::filesystem::symlink_status(directory / file.path, error).type() ==
          std::filesystem::file_type::not_found) {
    const auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
      return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperCase(x) == UpperCase(y);
             });
    };
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (sameIgnoringCase(name, file.shown)) matches.push_back(name);
    }
    std::sort(matches.begin(), matches.end());
    if (matches.size() == 1) {
      file.path = file.shown = matches.front();
    } else {
      for (const std::string& m : matches) file.ambiguity += (file.ambiguity.empty() ? "" : ", ") + m;
    }
  }
  file.name = file.path.filename().string();
  if (file.name.empty()) file.name = file.shown;
  return file;
}

int RunCommandLine(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                   std::ostream& err) {
  if (IsCheckCall(argc, argv))
    return RunCheckCommand(argc, argv, env, out, err, Usage(), VersionText());
  if (IsSelfTestCall(argc, argv)) return RunSelfTestCommand(argc, argv, env, out, err);
  Options options;
  if (const auto status = Parse(argc, argv, options, err)) return *status;
  switch (options.command) {
    case Command::Help: out << Usage(); return kExitOk;
    case Command::Version: out << VersionText(); return kExitOk;
    case Command::Print:
      if (options.moreNames.empty() && !(options.output && IsFolderOutput(*options.output, env.directory, false)))
        return RunPrint(options, env, out, err);
      return RunEachFile(options, env, out, err);
    case Command::Json:
      if (options.moreNames.empty()) return RunJson(options, env, out, err);
      return RunEachFile(options, env, out, err);
    case Command::Plot: return RunPlot(options, env, out, err);
    case Command::Design: return RunDesign(options, env, out, err);
    case Command::Sweep: return RunSweepCommand(options, env, out, err);
    case Command::None: break;
  }
  return kExitUsage;
}

}  // namespace mulvorak
