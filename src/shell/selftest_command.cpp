/*
 * Calculates the shipped verification cases, reports them on standard output and, with -o, writes
 * them as a PDF or text manual. The arguments and the output name are checked before any case
 * runs, so a wrong call fails quickly. The run and a context describing program, machine and build
 * are then combined into one set of pages, which serves both the verbose text and the file. Failed
 * cases do not stop the output; they show in the exit status at the very end.
 */
#include "shell/selftest_command.hpp"

#include <getopt.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "report/pdf_document.hpp"
#include "report/report.hpp"
#include "report/report_forms.hpp"
#include "report/selftest_report.hpp"
#include "shell/command_support.hpp"
#include "shell/output_guard.hpp"
#include "platform/process.hpp"
#include "study/fe_comparison.hpp"
#include "study/method_limits.hpp"
#include "study/selftest.hpp"

namespace mulvorak {

namespace {

// The processor as the kernel names it.
std::string CpuModel() {
  // Where the file cannot be opened, the first getline fails and the result is empty, which is not
  // treated as an error.
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    // The first matching line decides, as the entry is repeated for each logical processor.
    if (!line.starts_with("model name")) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) break;
    // Skips the blanks after the colon: "model name : ABC 1" gives "ABC 1", and a line with
    // nothing after the colon gives an empty string.
    const auto first = line.find_first_not_of(" \t", colon + 1);
    return first == std::string::npos ? std::string() : line.substr(first);
  }
  return {};
}

// Clang is asked for first because it defines __GNUC__ too and would otherwise be reported as GCC.
std::string Compiler() {
#if defined(__clang__)
  return "clang " __clang_version__;
#elif defined(__GNUC__)
  return "GCC " __VERSION__;
#else
  return "unbekannt";
#endif
}

constexpr const char* kUsage =
    "  mulvorak --selftest [-o DATEI.pdf|DATEI.txt] [-v] [--author NAME]\n"
    "                                   Selbstprüfung: die mitgelieferten Verifikationsfälle\n"
    "                                   rechnen (Rechenbeispiel, Handrechnungen, Gesetze der\n"
    "                                   Ringlösung, Regressionswerte); -o schreibt das\n"
    "                                   Verifikationshandbuch (--author: wer es ausführt),\n"
    "                                   -v zeigt jede Größe\n";

// Only -o and -v also have a short form, since the short option string lists just these two. The
// row of nulls ends the table for getopt_long.
const option kOptions[] = {{"selftest", no_argument, nullptr, 'T'},
                           {"output", required_argument, nullptr, 'o'},
                           {"verbose", no_argument, nullptr, 'v'},
                           {"author", required_argument, nullptr, 'a'},
                           {nullptr, 0, nullptr, 0}};

// A call is the self-test's when it names --selftest in full anywhere (and not --check).
bool IsSelfTestCall(int argc, char** argv) {
  // Compares the full word, although getopt_long would accept abbreviations: --selft alone does
  // not make the call a self-test.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--selftest") == 0) return true;
  return false;
}

int RunSelfTestCommand(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                       std::ostream& err) {
  // getopt keeps its position in global variables. Zero makes the GNU version start afresh,
  // whatever an earlier parse left behind.
  optind = 0;
  // Silences getopt's own messages, so that errors appear only in the program's wording.
  opterr = 0;
  std::optional<std::string> output;
  bool verbose = false;
  std::string author;
  int c;
  // The leading colon makes getopt_long return ':' for a missing value instead of '?', which keeps
  // that case apart from an unknown option.
  while ((c = getopt_long(argc, argv, ":o:v", kOptions, nullptr)) != -1) {
    switch (c) {
      case 'T': break;
      case 'o': output = optarg; break;
      case 'v': verbose = true; break;
      case 'a': author = optarg; break;
      case ':': return MissingValue(argv[optind - 1], err);
      default:
        return UsageError(err,
                          std::string("unbekannte Option mit --selftest: ") + argv[optind - 1]);
    }
  }
  // GNU getopt moves arguments that are not options to the end, so whatever remains from optind on
  // was not expected.
  if (optind < argc) return UsageError(err, std::string("unerwartetes Argument: ") + argv[optind]);
  std::optional<ReportFormat> format;
  if (output) {
    format = ReportFormatOfFile(*output);
    // Unlike --print, the self-test takes neither "-" nor an unknown extension: the summary
    // already goes to standard output, and the extension alone decides the form of the manual.
    if (*output == "-" || !format)
      return UsageError(err, "-o braucht mit --selftest eine Datei auf .pdf oder .txt: \"" +
                                 *output + "\"");
    // The list of input files is empty because this command reads none named by the user.
    if (const auto refusal = OutputRefusal("-o", env.directory / *output, {}))
      return UsageError(err, *refusal);
  }

  const auto folder = FindVerificationFolder();
  if (!folder) {
    err << "mulvorak: die Verifikationsfälle sind nicht zu finden (share/mulvorak/verification "
           "neben dem Programm)\n";
    return kExitFileError;
  }
  // A steady clock is not disturbed when the system time is set. Only the cases are timed, not the
  // method limits calculated further down.
  const auto start = std::chrono::steady_clock::now();
  const SelfTestRun run = RunSelfTestCases(*folder, ShippedCases());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

  SelfTestContext context;
  context.program = "Mulvorak " MULVORAK_VERSION " - " + std::string(kProgramDate);
  context.date = env.today;
  context.cpu = CpuModel();
  context.compiler = Compiler();
#ifdef MULVORAK_BUILD_FLAGS
  context.flags = MULVORAK_BUILD_FLAGS;
#endif
  context.seconds = took.count();
  context.author = author;
  // The summary is made from the run alone, so the limits, which may call an external solver, are
  // calculated only when the full pages are shown or written.
  if (output || verbose) {
    // The manual's page on the method's limits, with the solver when it is installed.
    LineArray example;
    // If the example cannot be read or yields no lines, the limits keep their default and the
    // self-test goes on.
    const FileRead read = ReadWholeFile(*folder / "VB01.ZUB");
    if (read.error == FileError::None && ReadDataFile(read.bytes, example) > 0) {
      const auto ccx = FindProgram(env.ccx);
      // Stays empty when the solver program is not found; the limits are then calculated without
      // it and with an empty version text.
      std::optional<FeSolver> solve;
      if (ccx) solve = CcxSolver(*ccx, std::chrono::seconds(120));
      context.limits = ComputeMethodLimits(example, solve, ccx ? CcxVersion(*ccx) : "");
    }
  }

  const SelfTestPages pages = SelfTestManualPages(run, context);
  // With -v the full text takes the place of the summary; the two are not printed together.
  out << (verbose ? SelfTestTextForm(pages) : SelfTestSummaryText(run));
  // When standard output fails, the command ends here and the manual is not written.
  if (const int status = FlushOutput(out, err); status != kExitOk) return status;
  if (output) {
    std::string bytes;
    try {
      // The format can be dereferenced because the argument check above lets no output name
      // through without one.
      bytes = *format == ReportFormat::kPdf ? SelfTestPdfForm(pages, context)
                                            : SelfTestTextForm(pages);
    } catch (const PdfError& e) {
      err << "mulvorak: " << e.what() << "\n";
      return kExitFileError;
    }
    // Written only after rendering has succeeded, so a PdfError leaves an existing manual as it
    // was.
    const FileError error = WriteFileAtomic(env.directory / *output, bytes);
    if (error != FileError::None) {
      err << "mulvorak: " << *output << ": " << Cp437ToUtf8(FileErrorReason(error)) << "\n";
      return kExitFileError;
    }
  }
  // Judged last, so a run with failed cases still leaves its complete manual behind.
  return run.AllPassed() ? kExitOk : kExitCheckFailed;
}

}  // namespace

// This row brings its own table, recognition and parser in place of a shared option group.
constinit const BatchCommand kSelfTestCommand{
    .name = "selftest",
    .usage = [] { return std::string(kUsage); },
    .ownOptions = kOptions,
    .isCalled = IsSelfTestCall,
    .runCall = RunSelfTestCommand,
};

}  // namespace mulvorak
