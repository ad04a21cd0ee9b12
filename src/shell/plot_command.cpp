/*
 * Turns one input file into one picture, either the ring diagrams of a load case or the system
 * sketch. The output's extension and the date are settled before the tank is loaded and
 * calculated; the final output name is then held against the input before anything is drawn. Both
 * ways end in WritePicture, which receives a drawing function instead of finished bytes, because
 * the format follows from the output name.
 */
#include "shell/plot_command.hpp"

#include <functional>
#include <ostream>
#include <string>
#include <variant>

#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "data/working_values.hpp"
#include "platform/cp437.hpp"
#include "report/pdf_document.hpp"
#include "report/ring_picture.hpp"
#include "report/system_sketch.hpp"
#include "shell/command_support.hpp"
#include "shell/report_options.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

namespace {

// Its lines of --help, around the --case codes, which come from the load-case table.
std::string Usage() {
  return std::string("  mulvorak --plot NAME[.ZUB] [-o DATEI.svg|DATEI.png|DATEI.pdf|-] [--case ") +
         OperatingCaseCodes("|") +
         "]\n"
         "           [--date TT.MM.JJJJ]     die Ringschnittgrößen eines Lastfalls (ohne --case\n"
         "                                   NB) als Bild; ohne -o in NAME-NB.svg, mit - als SVG\n"
         "                                   auf die Standardausgabe\n"
         "  mulvorak --plot NAME[.ZUB] --sketch [-o DATEI.svg|DATEI.png|DATEI.pdf|-]\n"
         "                                   die Systemskizze (Querschnitt und Längsansicht) als\n"
         "                                   Bild; ohne -o in NAME-System.svg\n";
}

// The picture's bytes in the form its name asks for (SVG on standard output) written there.
int WritePicture(const std::string& output, const std::function<std::string(PictureFormat)>& draw,
                 const BatchEnvironment& env, std::ostream& out, std::ostream& err) {
  // The fallback to SVG after an unknown extension serves devices and pipes; Run has already
  // refused any other such name.
  const PictureFormat format = output == "-"
                                   ? PictureFormat::kSvg
                                   : PictureFormatOfFile(output).value_or(PictureFormat::kSvg);
  std::string bytes;
  // The picture is drawn completely before WriteOutput is called, so a PdfError leaves the output
  // untouched and becomes an exit status.
  try {
    bytes = draw(format);
  } catch (const PdfError& e) {
    err << "mulvorak: " << e.what() << "\n";
    return kExitFileError;
  }
  return WriteOutput(bytes, output, env, out, err);
}

// The system sketch as a picture.
int PlotSketch(const CommandOptions& options, const BatchEnvironment& env, const LoadedFile& file,
               const InputChainResult& run, const std::string& date, std::ostream& out,
               std::ostream& err) {
  // Without a dot rfind gives npos and substr keeps the whole name. "TANK1.ZUB" leads to
  // "TANK1-System.svg". The name is held in code page 437 and must become UTF-8 before it names a
  // file.
  const std::string base = Cp437ToUtf8(file.name.substr(0, file.name.rfind('.')));
  const std::string output = options.output.value_or(base + "-System.svg");
  // The check takes the name finally chosen, so a default name goes through it as well as one
  // given with -o.
  if (const auto refused = RefuseOutputOverInput("-o", output, file.path, env, err))
    return *refused;
  return WritePicture(
      output,
      [&](PictureFormat format) {
        // In ground water with the uplift of the empty tank drawn over the cross-section.
        return SystemSketchFile(format, run.values, SketchTitle(file.name, file.lines[1]), date,
                                run.uplift ? &*run.uplift : nullptr);
      },
      env, out, err);
}

// The ring diagrams of one operating load case as a picture.
int Run(const CommandOptions& options, const BatchEnvironment& env, std::ostream& out,
        std::ostream& err) {
  // A device or a pipe takes the picture as SVG, whatever its name.
  if (options.output && *options.output != "-" && !PictureFormatOfFile(*options.output) &&
      !IsDeviceOrPipe(env.directory / *options.output))
    return UsageError(err, "unbekannte Bild-Endung: \"" + *options.output + "\" (" +
                               std::string(kPictureExtensions) + ")");
  const auto date = ChooseDate(options.date, env, err);
  if (const int* status = std::get_if<int>(&date)) return *status;
  const auto loaded = LoadAndRun(options.name, env, err);
  if (const int* status = std::get_if<int>(&loaded)) return *status;
  // Both references point into loaded, and the drawing functions below capture them by reference.
  // That holds because WritePicture calls the function before it returns; it must not be kept for
  // later.
  const LoadedFile& file = std::get<LoadedRun>(loaded).file;
  const InputChainResult& run = std::get<LoadedRun>(loaded).run;
  // The sketch needs no load case, so it branches off before the lookup and cannot fail over a
  // case that is not calculated.
  if (options.sketch)
    return PlotSketch(options, env, file, run, std::get<std::string>(date), out, err);

  const std::string code = options.loadCase.value_or("NB");
  const CalculationResults& r = *run.results();
  const LoadCaseRow& row = *FindLoadCase(code);  // checked with the options
  // A known code may still have no result, when the tank's inputs rule the case out; the message
  // then names the rule that is 0.
  const LoadCaseResult* result = r.operating.Get(row.id);
  if (!result) {
    err << "mulvorak: " << Cp437ToUtf8(file.name) << ": Lastfall " << code
        << " wird nicht gerechnet (" << row.rule << " = 0)\n";
    return kExitUsage;
  }
  const std::string base = Cp437ToUtf8(file.name.substr(0, file.name.rfind('.')));
  // For "TANK1.ZUB" without --case and -o this gives "TANK1-NB.svg", so pictures of different
  // cases do not overwrite each other.
  const std::string output = options.output.value_or(base + "-" + code + ".svg");
  if (const auto refused = RefuseOutputOverInput("-o", output, file.path, env, err))
    return *refused;
  return WritePicture(
      output,
      [&](PictureFormat format) {
        return RingPictureFile(format, *result, RingPictureTitle(file.name, file.lines[1], code),
                               std::get<std::string>(date));
      },
      env, out, err);
}

}  // namespace

// The usage is handed over as a function because its --case codes are joined at run time, while
// constinit requires this object to be a compile-time constant.
constinit const BatchCommand kPlotCommand{
    .name = "plot",
    .usage = Usage,
    .group = &kReportOptions,
    .run = Run,
};

}  // namespace mulvorak
