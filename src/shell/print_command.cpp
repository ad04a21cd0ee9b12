/*
 * Makes the report of one or more input files and delivers it to the printer, a file or standard
 * output. Run chooses between the path for a single report and a loop that takes the same path
 * once per file with adjusted options. Along that path the format and date are settled first, then
 * the file is loaded and calculated, an FE comparison is added on request, and the finished bytes
 * are delivered last. Steps that can fail return a variant of their value or an exit status, and a
 * status ends the report at once.
 */
#include "shell/print_command.hpp"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calc/results.hpp"
#include "platform/cp437.hpp"
#include "platform/printer.hpp"
#include "report/pdf_document.hpp"
#include "report/report.hpp"
#include "report/report_document.hpp"
#include "report/report_forms.hpp"
#include "shell/command_support.hpp"
#include "shell/fe_command.hpp"
#include "shell/many_files.hpp"
#include "shell/report_options.hpp"

namespace mulvorak {

namespace {

constexpr const char* kUsage =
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
    "           [--fe]                  mit der Seite \"Vergleich mit einem FE-Kontinuums-\n"
    "                                   modell\" vor der Zusammenfassung (siehe --fe)\n"
    "           [--original-curvature]  (auch --json, --check, --design, --sweep) die\n"
    "                                   Krümmung im gebetteten Bereich nach der\n"
    "                                   ursprünglichen Formel, zum Vergleich mit alten\n"
    "                                   Ausdrucken; jede Ausgabe sagt es\n"
    "  mulvorak --print NAME... [-o ORDNER/] [...]\n"
    "                                   mehrere Berichte in einem Lauf: nacheinander auf den\n"
    "                                   Drucker oder je Datei ORDNER/NAME.prn, .txt oder .pdf\n";

// The form of the report: --format, else the extension of -o FILE, else on the printer
// MULVORAK_PRINT_FORMAT; with -o - on a terminal the text that it shows, cp437 otherwise (a
// pipe or a redirection feeds a printer). An unknown MULVORAK_PRINT_FORMAT is a wrong call.
std::variant<ReportFormat, int> ChooseFormat(const CommandOptions& options,
                                             const BatchEnvironment& env, std::ostream& err) {
  // An explicit --format beats everything below, even the file name: -o x.pdf --format text writes
  // text into x.pdf.
  if (options.format) return *options.format;
  // Tested before the extension, because "-" stands for standard output and is not a file name.
  if (options.output && *options.output == "-")
    return env.outIsTerminal ? ReportFormat::kText : ReportFormat::kCp437;
  // A file name whose extension gives no format is not refused but gets cp437.
  if (options.output) return ReportFormatOfFile(*options.output).value_or(ReportFormat::kCp437);
  // Reached only without -o, so a wrong MULVORAK_PRINT_FORMAT cannot spoil a report that goes to a
  // file or to standard output.
  if (env.printFormat.empty()) return ReportFormat::kCp437;
  if (const auto format = ReportFormatNamed(env.printFormat)) return *format;
  return UsageError(err, "unbekanntes Format in MULVORAK_PRINT_FORMAT: \"" + env.printFormat +
                             "\" (" + std::string(kReportFormatNames) + ")");
}

// The report of the one input file options.name.
int PrintReport(const CommandOptions& options, const BatchEnvironment& env, std::ostream& out,
                std::ostream& err) {
  // Both choices come before the file is loaded, so a wrong format or date ends the call without
  // any calculation.
  const auto format = ChooseFormat(options, env, err);
  if (const int* status = std::get_if<int>(&format)) return *status;
  const auto date = ChooseDate(options.date, env, err);
  if (const int* status = std::get_if<int>(&date)) return *status;
  // The names stand on the PDF's cover only.
  const ReportSigners signers{options.author.value_or(env.signers.author),
                              options.checker.value_or(env.signers.checker)};
  const bool pdf = std::get<ReportFormat>(format) == ReportFormat::kPdf;
  // The callback sees the loaded file and answers with an exit status to stop or with nullopt to
  // go on. It stands here and not earlier because the checks against overwriting need file.path.
  auto loaded =
      LoadAndRun(options.name, env, err,
                 [&](const LoadedFile& file) -> std::optional<int> {
                   // Only the target really used is compared with the input: with -o the printer
                   // setting plays no part. A printer value that begins with '|' is a command and
                   // an empty one means the default file, so neither is compared.
                   if (options.output) {
                     if (const auto refused =
                             RefuseOutputOverInput("-o", *options.output, file.path, env, err))
                       return *refused;
                   } else if (!env.printer.empty() && env.printer.front() != '|') {
                     if (const auto refused = RefuseOutputOverInput("MULVORAK_PRINTER", env.printer,
                                                                    file.path, env, err))
                       return *refused;
                   }
                   // The message names the place where the user can correct the value. With
                   // --author given and the checker taken from the environment, the names passed
                   // are "--author" and "MULVORAK_CHECKER".
                   std::string problem =
                       SignersProblem(signers, options.author ? "--author" : "MULVORAK_AUTHOR",
                                      options.checker ? "--checker" : "MULVORAK_CHECKER");
                   // Looked at only when the names are in order, so one message at most is shown.
                   if (problem.empty() && !IsPrintableUtf8(options.revision.value_or("")))
                     problem = "--revision ist kein lesbarer UTF-8-Text";
                   // The problem is worked out for every format but refuses only a PDF; an
                   // unreadable name in the environment does not hold up a cp437 or text report.
                   if (pdf && !problem.empty()) return UsageError(err, problem);
                   return std::nullopt;
                 },
                 {.originalCurvature = options.originalCurvature, .ringCheck = true});
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  LoadedRun& loadedRun = std::get<LoadedRun>(loaded);
  const LoadedFile& file = loadedRun.file;
  InputChainResult& run = loadedRun.run;

  // The results are moved out of the run here. Code below must read input.results, as the FE
  // comparison does, and no longer run.results().
  ReportInput input = FileReportInput(run.values, std::move(*run.results()), file.lines, file.name,
                                      std::get<std::string>(date));
  // Replaces the whole document, so the verification line has to be set after it or it would be
  // lost.
  input.document = ReportDocumentOf(file.read, signers, options.revision.value_or(""));
  // A failed comparison ends the report with its own status; no report without the requested page
  // is delivered.
  if (options.fe) {
    auto compared = RunFeComparison(input.values, input.results, std::nullopt, env, err);
    if (const int* status = std::get_if<int>(&compared)) return *status;
    input.fe = std::get<FeComparison>(std::move(compared));
  }
  if (pdf) input.document.verification = SelfTestLine();
  std::string bytes;
  // The report is rendered completely in memory before anything is delivered, so a PdfError leaves
  // neither a half-written file nor a partial print.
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
    const std::string target = env.printer.empty() ? "LPT1.PRN" : "MULVORAK_PRINTER=" + env.printer;
    // The printer's reason comes in code page 437 and is converted, since the rest of the message
    // is UTF-8.
    err << "mulvorak: Druck nicht möglich (" << target << "): " << Cp437ToUtf8(printed.reason)
        << "\n";
    return kExitFileError;
  }
  return kExitOk;
}

// Several files, or into a folder: each file in turn, one that fails never stopping the
// others.
int PrintEachReport(CommandOptions options, const BatchEnvironment& env, std::ostream& out,
                    std::ostream& err) {
  // The options are a copy, since the loop below rewrites name and output for each file.
  std::vector<std::string> names{options.name};
  names.insert(names.end(), options.moreNames.begin(), options.moreNames.end());
  // One name gets here only when Run has already found a folder; with several names the last
  // argument tells IsFolderOutput so.
  const bool folder = options.output &&
                      IsFolderOutput(*options.output, env.directory, names.size() > 1);
  // Several reports cannot share one output file, so a target that is no folder is refused before
  // the first report is made.
  if (options.output && !folder)
    return UsageError(
        err, "mehrere Berichte: -o braucht einen Ordner (ORDNER/), ohne -o auf den Drucker");
  std::vector<std::string> outputs;
  if (folder) {
    // Fixed once for all files before the paths are planned. ChooseFormat then returns it at its
    // first test, so the content agrees with the planned file name, and MULVORAK_PRINT_FORMAT has
    // no say in folder mode.
    options.format = options.format.value_or(ReportFormat::kCp437);
    FolderReports plan = PlanFolderReports(names, *options.output, *options.format, env.directory);
    // A wrong call goes through UsageError; other refusals print a plain message and keep their
    // own status. Either way no report has been started yet.
    if (plan.status == kExitUsage) return UsageError(err, plan.refusal);
    if (plan.status != kExitOk) {
      err << "mulvorak: " << plan.refusal << "\n";
      return plan.status;
    }
    // Runs parallel to names: outputs[i] is the target of names[i].
    outputs = std::move(plan.paths);
  }
  int status = kExitOk;
  // Without a folder, options.output stays empty and each report goes to the printer. The status
  // is carried through the loop, so if the second of three files fails, the third is still printed
  // and the failure can still show in the exit status.
  for (std::size_t i = 0; i < names.size(); ++i) {
    options.name = names[i];
    if (folder) options.output = outputs[i];
    status = WorseStatus(status, PrintReport(options, env, out, err));
  }
  return status;
}

// A single name also takes the loop when -o is a folder, because the file name inside it must
// first be planned: -o berichte/ with one input is such a case.
int Run(const CommandOptions& options, const BatchEnvironment& env, std::ostream& out,
        std::ostream& err) {
  if (options.moreNames.empty() &&
      !(options.output && IsFolderOutput(*options.output, env.directory, false)))
    return PrintReport(options, env, out, err);
  return PrintEachReport(options, env, out, err);
}

}  // namespace

// constinit demands constant initialisation, so the row is ready before any dynamic initialisation
// that reads it. Its options are parsed by the shared group, and Run receives them finished.
constinit const BatchCommand kPrintCommand{
    .name = "print",
    .usage = [] { return std::string(kUsage); },
    .group = &kReportOptions,
    .run = Run,
    .moreNames = true,
};

}  // namespace mulvorak
