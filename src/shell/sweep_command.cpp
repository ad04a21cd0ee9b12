/*
 * Turns the parsed options of --sweep into a request and streams the computed grid to the output.
 * Run loads the input file, builds one axis per --vary and checks the grid's size, so that bad
 * input ends the command before any computing; WriteSweep then picks the slice and hands
 * StreamSweep a sink that formats each block of points and writes it. Head, rows and tail pass
 * through one shared byte buffer, and rows go to out while notes, progress and errors go to err.
 */
#include "shell/sweep_command.hpp"

#include <charconv>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "shell/batch.hpp"
#include "shell/command_support.hpp"
#include "shell/study_options.hpp"
#include "study/study_refusal.hpp"

namespace mulvorak {
namespace {

// The whole text must be digits: an empty text, a sign, a blank, trailing characters or a value
// too large for size_t gives nothing.
std::optional<std::size_t> WholeNumber(std::string_view text) {
  std::size_t n = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
    return std::nullopt;
  return n;
}

// Standard output is handed what is done at least this often, so that a reader (a pipe, a
// file watched while a long sweep runs) sees the rows as they come.
constexpr auto kFlushInterval = std::chrono::milliseconds(500);

// The variable inputs are typed out here as plain text, so a change to what can be varied has to
// be repeated by hand.
constexpr const char* kUsage =
    "  mulvorak --sweep NAME[.ZUB] --vary NAME=A:B:S [--vary ...]\n"
    "           [--csv[=de]|--json|--jsonl] [--threads N] [--points ERSTER:ANZAHL] [--count]\n"
    "           [--ring-check]          (auch --design) an jedem Punkt die zweite Lösung des\n"
    "                                   Rings gegen die geschlossene prüfen (langsamer)\n"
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
    "                                   ohne --threads so viele Threads wie nutzbare CPUs\n";

int Run(const CommandOptions& options, const BatchEnvironment& env, std::ostream& out,
        std::ostream& err) {
  auto loaded = Load(options.name, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  // This refers into `loaded`, which therefore has to stay alive until WriteSweep returns.
  const LoadedFile& file = std::get<LoadedFile>(loaded);
  // Every range is checked before anything is computed.
  std::vector<StudyAxis> axes;
  // Each --vary can be refused at two stages: first for its text alone, then when its label and
  // range are applied to the loaded lines. Axes keep the order of typing, which decides the order
  // of the grid: the last one runs fastest.
  for (const std::string& typed : options.vary) {
    const auto vary = ParseStudyVary(typed);
    if (const StudyRefusal* refusal = std::get_if<StudyRefusal>(&vary))
      return UsageError(err, MessageWords(StudyRefusalMessage(*refusal)));
    const StudyVary& v = std::get<StudyVary>(vary);
    auto axis = MakeStudyAxis(file.lines, v.label, v.range);
    if (const StudyRefusal* refusal = std::get_if<StudyRefusal>(&axis))
      return UsageError(err, MessageWords(StudyRefusalMessage(*refusal)));
    axes.push_back(std::get<StudyAxis>(std::move(axis)));
  }
  // WriteSweep takes the size out of the same variant without asking for a refusal, so this check
  // has to come before it.
  if (const auto size = SweepSize(axes);
      const StudyRefusal* refusal = std::get_if<StudyRefusal>(&size))
    return UsageError(err, MessageWords(StudyRefusalMessage(*refusal)));

  SweepRequest request;
  request.form = options.json    ? SweepForm::kJson
                 : options.jsonl ? SweepForm::kJsonLines
                                 : SweepForm::kCsv;
  request.csv = options.csv.value_or(CsvDialect::kPlain);
  request.points = options.points;
  request.countOnly = options.count;
  // value_or evaluates its argument first, so StudyThreads is called even when --threads was
  // given.
  request.threads = options.threads.value_or(StudyThreads(env));
  // The progress line redraws itself with a carriage return, which suits a terminal but would pile
  // up in a redirected file.
  request.progress = env.errIsTerminal;
  request.chain = {.originalCurvature = options.originalCurvature, .ringCheck = options.ringCheck};
  return WriteSweep(file.lines, axes, request, out, err);
}

}  // namespace

// Splits at the first colon: "100:50" gives the 50 points 100 to 149. In "1:2:3" the count would
// be "2:3", which is no whole number, so the text is refused, as are ":5" and "5:0".
std::optional<SweepSlice> ParseSweepPoints(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto first = WholeNumber(text.substr(0, colon)),
             count = WholeNumber(text.substr(colon + 1));
  if (!first || !count || *count == 0) return std::nullopt;
  return SweepSlice{*first, *count};
}

int WriteSweep(const LineArray& lines, const std::vector<StudyAxis>& axes,
               const SweepRequest& request, std::ostream& out, std::ostream& err) {
  // std::get throws if SweepSize refuses the axes, hence the precondition that they passed it
  // before.
  const std::size_t total = std::get<std::size_t>(SweepSize(axes));
  if (request.countOnly) {
    out << total << "\n";
    return FlushOutput(out, err);
  }
  const SweepSlice slice = request.points.value_or(SweepSlice{0, total});
  // Comparing with the remainder avoids first + count, which could wrap around for huge numbers.
  // The first test guards the subtraction. With 100 points, 90:10 fits, while 90:11 asks for 11 of
  // the remaining 10 and is refused.
  if (slice.first >= total || slice.count > total - slice.first) {
    return UsageError(err, "--points " + std::to_string(slice.first) + ":" +
                               std::to_string(slice.count) + " liegt nicht im Gitter: es hat " +
                               std::to_string(total) + " Rechenpunkte, 0 bis " +
                               std::to_string(total - 1));
  }

  // The head only goes into the buffer here and leaves with the first block, or at the end if no
  // block came.
  std::string bytes = SweepHead(request.form, axes, slice.first, request.csv);
  bool firstOfDocument = true;
  auto lastFlush = std::chrono::steady_clock::now();
  const auto sink = [&](std::size_t first, std::span<const SweepPoint> points) {
    for (std::size_t k = 0; k < points.size(); ++k) {
      AppendSweepPoint(bytes, request.form, axes, first + k, points[k], firstOfDocument,
                       request.csv);
      firstOfDocument = false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.clear();
    // The clock is read only when a block arrives, so a block that takes longer than the interval
    // delays the flush until it is done.
    if (std::chrono::steady_clock::now() - lastFlush >= kFlushInterval) {
      out.flush();
      lastFlush = std::chrono::steady_clock::now();
    }
    // A failed write or flush stays recorded in the stream's state, and this passes it back to
    // StreamSweep.
    return static_cast<bool>(out);
  };
  SweepProgress progress;
  if (request.progress)
    progress = [&err](std::size_t done, std::size_t count) {
      err << "\rRechenpunkte: " << done << " von " << count << (done == count ? "\n" : "")
          << std::flush;
    };
  if (request.chain.originalCurvature) err << "mulvorak: " << kOriginalCurvatureNote << "\n";
  const bool written =
      StreamSweep(lines, axes, slice, request.threads, sink, progress, request.chain);
  // firstOfDocument is still true here if no point was appended, which the tail is told.
  if (written) out << bytes << SweepTail(request.form, firstOfDocument);
  // Buffered output may fail only when it is flushed, so the flush has to come before the stream
  // is tested.
  out.flush();
  if (!written || !out) {
    // Ends a progress line that may have stopped halfway, so that the message starts on a line of
    // its own.
    if (request.progress) err << "\n";
    err << "mulvorak: Standardausgabe nicht schreibbar\n";
    return kExitFileError;
  }
  return kExitOk;
}

// The usage is a function because constinit demands constant initialisation; the std::string is
// built when it is called.
constinit const BatchCommand kSweepCommand{
    .name = "sweep",
    .usage = [] { return std::string(kUsage); },
    .group = &kStudyOptions,
    .run = Run,
};

}  // namespace mulvorak
