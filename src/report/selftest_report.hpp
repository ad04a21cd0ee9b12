// The self-test's report, laid out as a verification manual: a cover with the program, the
// machine and the result, what is verified and how, each case with its source, its notes
// (the hand calculation) and every quantity with expected value, result, tolerance and
// status, and the summary ending in "N passed, M failed". Its forms are the text (UTF-8)
// and the PDF of the report's pages, in the report's typography.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "study/method_limits.hpp"
#include "study/selftest.hpp"

namespace mulvorak {

// What the report says of the program and the machine it ran on.
struct SelfTestContext {
  std::string program;   // "Mulvorak 1.0.0 - Stand: 12.10.2006"
  std::string date;      // dd.mm.yyyy
  std::string cpu;       // the processor's model name
  std::string compiler;  // compiler and version
  std::string flags;     // compiler flags of the build
  double seconds = 0;    // how long the cases ran
  std::string author;    // who ran it (--author); empty: not named
  // The page "Grenzen des Verfahrens" before the summary, when the manual is written.
  std::optional<MethodLimits> limits;
};

// The closing line: "N passed, M failed".
std::string SelfTestClosingLine(const SelfTestRun& run);

// The short account for standard output: one line per case, the failing quantities of a
// failing case named below it, and the closing line.
std::string SelfTestSummaryText(const SelfTestRun& run);

// The manual as pages of at most 64 lines of at most 80 columns (UTF-8).
using SelfTestPages = std::vector<std::vector<std::string>>;
SelfTestPages SelfTestManualPages(const SelfTestRun& run, const SelfTestContext& context);

// Lines ended by LF, a form feed between pages.
std::string SelfTestTextForm(const SelfTestPages& pages);
// The PDF form, each page under the report's header and footer (the program and the
// machine, the date and who ran it, "Seite x von y"); throws PdfError when it cannot be made.
std::string SelfTestPdfForm(const SelfTestPages& pages, const SelfTestContext& context);

}  // namespace mulvorak
