/*
 * Runs verification cases and reduces them to counts. RunSelfTestCases lists the folder, hands
 * each readable file to RunCase, adds failed entries for shipped cases that are absent and puts
 * everything in the manual's order; RunSelfTest keeps just the totals. RunCase parses, decides
 * whether the case can run, computes, and compares. Its result is carried by three fields of
 * CaseOutcome: a problem, a reason for skipping, or rows of checks, and the counting methods
 * derive passed, skipped and failed from them.
 */
#include "study/selftest.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <variant>

#include "data/data_file.hpp"
#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "study/failure_notice.hpp"
#include "study/input_chain.hpp"
#include "study/ring_cases.hpp"
#include "study/tolerance_class.hpp"
#include "study/verification_quantities.hpp"

namespace mulvorak {

bool CaseOutcome::Passed() const {
  // The test for an empty list matters because all_of is true for no elements: a case that checked
  // nothing must not count as passed.
  return definition && problem.empty() && skipped.empty() && !checks.empty() &&
         std::all_of(checks.begin(), checks.end(), [](const QuantityCheck& c) { return c.passed; });
}

int SelfTestRun::Passed() const {
  return static_cast<int>(std::count_if(cases.begin(), cases.end(),
                                        [](const CaseOutcome& c) { return c.Passed(); }));
}

// Failed is what remains. Passed requires an empty skipped text, so no case is subtracted twice:
// of 30 cases with 27 passed and 2 skipped, 1 failed.
int SelfTestRun::Failed() const { return static_cast<int>(cases.size()) - Passed() - Skipped(); }

int SelfTestRun::Skipped() const {
  return static_cast<int>(std::count_if(cases.begin(), cases.end(),
                                        [](const CaseOutcome& c) { return !c.skipped.empty(); }));
}

namespace {

std::string MaskFailureText(const MaskFailure& f) {
  const FailureNotice notice = NoticeOf(f);
  // The notice's message is in code page 437 and is converted, as the rest of the text is UTF-8.
  return "die Eingabe besteht die Prüfung von Menü " + std::string(notice.screen) +
         " nicht (Feld " + std::string(notice.label) + "): " + Cp437ToUtf8(notice.message);
}

std::string CalcFailureText(const CalcFailure& f) {
  return "die Rechnung bricht ab (" + std::string(FailureKindWord(f.kind)) + ", Wert " +
         FloatText(f.value) + ")";
}

QuantityCheck CheckValue(const ExpectedValue& v, const WorkingValues& in,
                         const CalculationResults& results, const VerificationCase& c) {
  QuantityCheck row;
  row.quantity = v.quantity;
  row.unit = QuantityUnit(v.quantity);
  row.expected = v.expectedText;
  row.tolerance = v.tolerance.text;
  row.note = v.note.empty() ? c.toleranceNote : v.note;
  const std::optional<double> got = QuantityValue(v.quantity, in, results);
  if (!got) {
    row.got = "nicht berechnet";
    return row;
  }
  row.got = FloatText(*got);
  // A deviation equal to the tolerance still passes. A NaN result fails, because a comparison with
  // NaN is false.
  row.passed = std::fabs(*got - v.expected) <= v.tolerance.Allowed(v.expected);
  return row;
}

}  // namespace

// The steps run from cheap to costly, and the first that fails returns with its reason in problem.
// A case can thus fail as a whole before a single row exists.
CaseOutcome RunCase(const std::filesystem::path& folder, const std::string& fileName,
                    std::string_view text) {
  CaseOutcome out;
  out.fileName = fileName;
  auto parsed = ParseVerificationCase(text, fileName);
  if (const std::string* wrong = std::get_if<std::string>(&parsed)) {
    out.problem = *wrong;
    return out;
  }
  out.definition = std::get<VerificationCase>(std::move(parsed));
  // c refers into out.definition, so the definition must not be replaced or reset while the rest
  // of the function runs.
  const VerificationCase& c = *out.definition;
  // A tolerance wider than the case's class allows fails the case before anything is computed, so
  // a generous tolerance cannot make it pass.
  if (const auto wider = WiderThanItsClass(c)) {
    out.problem = fileName + ": " + *wider;
    return out;
  }
  // The cases of the finite-element path need the solver, which the program does not.
  if (std::any_of(c.laws.begin(), c.laws.end(),
                  [](const LawLine& law) { return LawNeedsSolver(law.law); }) &&
      !FindProgram("ccx")) {
    // One law that needs the solver skips the whole case, including its values and other laws.
    out.skipped = "übersprungen: ccx nicht installiert";
    return out;
  }
  if (c.ring) {  // a case of the ring solution itself: no input file
    out.checks = RunRingCase(c);
    return out;
  }

  const FileRead read = ReadWholeFile(folder / c.input);
  if (read.error != FileError::None) {
    out.problem = c.input + ": " + Cp437ToUtf8(FileErrorReason(read.error));
    return out;
  }
  LineArray lines;
  if (ReadDataFile(read.bytes, lines) == 0) {
    out.problem = c.input + ": Datei enthält keine Eingaben";
    return out;
  }
  const InputChainResult run = RunInputChain(lines);
  // Comes before the expected failure: a case that expects the calculation to break off must still
  // pass the masks, and a mask failure does not count as the expected one.
  if (run.maskFailure()) {
    out.problem = c.input + ": " + MaskFailureText(*run.maskFailure());
    return out;
  }
  if (c.expectedFailure) {
    QuantityCheck row;
    row.quantity = "Abbruch der Rechnung";
    row.expected = FailureKindWord(*c.expectedFailure);
    row.got = run.calcFailure() ? std::string(FailureKindWord(run.calcFailure()->kind))
                                : "kein Abbruch";
    // Only the kind of failure is compared, not the value at which it occurred. A calculation that
    // runs through gives "kein Abbruch" and fails the row. Values and laws of such a case are not
    // evaluated.
    row.passed = run.calcFailure() && run.calcFailure()->kind == *c.expectedFailure;
    row.note = c.source;
    out.checks.push_back(std::move(row));
    return out;
  }
  if (run.calcFailure()) {
    out.problem = c.input + ": " + CalcFailureText(*run.calcFailure());
    return out;
  }
  // Both kinds of failure have returned by now, so the results can be dereferenced here and in the
  // laws below.
  for (const ExpectedValue& v : c.values)
    out.checks.push_back(CheckValue(v, run.values, *run.results(), c));
  for (const LawLine& law : c.laws) {
    std::vector<QuantityCheck> rows = CheckLaw(law, run.values, *run.results());
    // A law that finds nothing to check becomes a failed row; without it the law would vanish and
    // the case could pass on its other rows.
    if (rows.empty())
      rows.push_back({law.law, "", "anwendbar", "nichts zu prüfen", "", false,
                      "der Tank dieses Falls bietet dem Gesetz keine Stelle"});
    for (QuantityCheck& row : rows) out.checks.push_back(std::move(row));
  }
  return out;
}

SelfTestRun RunSelfTestCases(const std::filesystem::path& casesFolder,
                             std::span<const ShippedCase> shipped) {
  SelfTestRun run;
  run.folder = casesFolder;
  std::vector<std::string> names;
  std::error_code error;
  // The error code form reports a failure instead of throwing. An error on opening or on advancing
  // ends the loop, and the names gathered so far are then dropped, so a half-read folder is not
  // run as if it were complete.
  for (std::filesystem::directory_iterator it(casesFolder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.ends_with(kCaseFileExtension)) names.push_back(name);
  }
  if (error) {
    run.problem = casesFolder.string() + ": Ordner nicht lesbar (" + error.message() + ")";
    return run;
  }
  // Directory order is unspecified; sorting by name makes runs repeatable and sets the order that
  // the stable sort below keeps within each kind.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const FileRead read = ReadWholeFile(casesFolder / name);
    if (read.error != FileError::None) {
      // An unreadable file counts as one failed case and the others still run.
      CaseOutcome unreadable;
      unreadable.fileName = name;
      unreadable.problem = name + ": " + Cp437ToUtf8(FileErrorReason(read.error));
      run.cases.push_back(std::move(unreadable));
      continue;
    }
    run.cases.push_back(RunCase(casesFolder, name, read.bytes));
  }
  // Without a shipped list no case is marked as the user's own and none is reported missing.
  if (!shipped.empty()) {
    for (CaseOutcome& c : run.cases)
      c.own = std::none_of(shipped.begin(), shipped.end(),
                           [&](const ShippedCase& s) { return s.fileName == c.fileName; });
    // Added after the marking loop, so a missing case keeps own at false. It has no definition and
    // therefore sorts to the end.
    for (const ShippedCase& s : shipped) {
      if (std::find(names.begin(), names.end(), s.fileName) != names.end()) continue;
      CaseOutcome missing;
      missing.fileName = std::string(s.fileName);
      missing.problem = "Fall " + std::string(s.id) + " (" + std::string(s.fileName) +
                        ") fehlt im Ordner " + casesFolder.string();
      run.cases.push_back(std::move(missing));
    }
  }
  // The manual's order: verification (worked example, hand calculations), laws, regression;
  // a case file that cannot be read comes last.
  std::stable_sort(run.cases.begin(), run.cases.end(),
                   [](const CaseOutcome& a, const CaseOutcome& b) {
                     // The rank is the enumerator's number, so reordering the kinds reorders the
                     // report. The 3 for a case without definition comes last as long as the kinds
                     // stay below it.
                     const auto rank = [](const CaseOutcome& c) {
                       return c.definition ? static_cast<int>(c.definition->kind) : 3;
                     };
                     return rank(a) < rank(b);
                   });
  // With a shipped list an empty folder does not get here: its missing cases already fill the
  // list.
  if (run.cases.empty()) run.problem = casesFolder.string() + ": keine Falldatei (*.case)";
  return run;
}

SelfTestSummary RunSelfTest(const std::filesystem::path& casesFolder,
                            std::span<const ShippedCase> shipped) {
  const SelfTestRun run = RunSelfTestCases(casesFolder, shipped);
  // Skipped cases are not in the summary and do not prevent ok: 27 passed, 2 skipped and 0 failed
  // still give true.
  return {run.Passed(), run.Failed(), run.AllPassed()};
}

std::optional<std::filesystem::path> FindVerificationFolder() {
  std::error_code error;
  // A set variable wins without a look at the folder; one set to an empty text is ignored.
  if (const char* chosen = std::getenv("MULVORAK_VERIFICATION"); chosen && *chosen)
    return std::filesystem::path(chosen);  // a folder that is none fails the run by name
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Two levels up from the program: /usr/bin/mulvorak leads to /usr/share/mulvorak/verification.
    // If the link cannot be read or that folder does not exist, the search goes on.
    const auto installed = self.parent_path().parent_path() / "share" / "mulvorak" / "verification";
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
#ifdef MULVORAK_SOURCE_VERIFICATION
  const std::filesystem::path source = MULVORAK_SOURCE_VERIFICATION;
  if (std::filesystem::is_directory(source, error)) return source;
#endif
  return std::nullopt;
}

}  // namespace mulvorak
