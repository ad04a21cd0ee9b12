// The self-test's cases and runner: the shipped cases pass on this build, a value outside its
// tolerance (or a quantity not computed, a law with nothing to check, a missing expected
// failure) fails its case with the case and the quantity named, and a case file with a wrong
// line is refused with the file and the line.
#include "study/selftest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "common/temp_dir.hpp"
#include "platform/process.hpp"

namespace mulvorak {
namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(MULVORAK_TESTS_DIR) / ".." / "verification";

TEST(SelfTest, EveryShippedCasePassesWithItsSourceAndTolerance) {
  const SelfTestRun run = RunSelfTestCases(kShipped);
  ASSERT_TRUE(run.problem.empty()) << run.problem;
  std::set<CaseKind> kinds;
  const bool ccx = FindProgram("ccx").has_value();
  for (const CaseOutcome& c : run.cases) {
    // Only the finite-element path's cases may be skipped, and only without the solver.
    if (!ccx && c.fileName.starts_with("FE")) {
      EXPECT_EQ(c.skipped, "übersprungen: ccx nicht installiert") << c.fileName;
      continue;
    }
    EXPECT_TRUE(c.skipped.empty()) << c.fileName;
    EXPECT_TRUE(c.Passed()) << c.fileName << ": " << c.problem;
    for (const QuantityCheck& q : c.checks)
      EXPECT_TRUE(q.passed) << c.fileName << ", " << q.quantity << ": Soll " << q.expected
                            << ", Ist " << q.got;
    ASSERT_TRUE(c.definition) << c.fileName;
    EXPECT_FALSE(c.definition->source.empty()) << c.fileName;
    for (const ExpectedValue& v : c.definition->values)
      EXPECT_FALSE(v.tolerance.text.empty()) << c.fileName;
    kinds.insert(c.definition->kind);
  }
  EXPECT_EQ(kinds.size(), 3u);  // verification, laws and regression all ship
  EXPECT_TRUE(run.AllPassed());
  const SelfTestSummary summary = RunSelfTest(kShipped);
  EXPECT_EQ(summary.passed, run.Passed());
  EXPECT_EQ(summary.failed, 0);
  EXPECT_TRUE(summary.ok);
}

// A case of the finite-element path without the solver on PATH is skipped: neither passed
// nor failed, and a run of only such cases has not passed; with the solver it runs.
TEST(SelfTest, FiniteElementCaseIsSkippedWithoutTheSolver) {
  testing::TempDir dir{"selftest-fe"};
  std::filesystem::copy_file(kShipped / "VB01.ZUB", dir.path() / "VB01.ZUB");
  std::ofstream(dir.path() / "T1.case")
      << "Fall: T-1\nArt: Verifikation\nQuelle: Test\nEingabe: VB01.ZUB\n"
         "Gesetz: FE: Ring auf Federn ± 2 %\n";
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ::setenv("PATH", dir.path().c_str(), 1);
  const SelfTestRun without = RunSelfTestCases(dir.path());
  ::setenv("PATH", saved.c_str(), 1);
  ASSERT_EQ(without.cases.size(), 1u);
  EXPECT_EQ(without.cases[0].skipped, "übersprungen: ccx nicht installiert");
  EXPECT_FALSE(without.cases[0].Passed());
  EXPECT_EQ(without.Passed(), 0);
  EXPECT_EQ(without.Failed(), 0);
  EXPECT_EQ(without.Skipped(), 1);
  EXPECT_FALSE(without.AllPassed());
  if (!FindProgram("ccx")) GTEST_SKIP() << "ccx nicht installiert";
  const SelfTestRun with = RunSelfTestCases(dir.path());
  ASSERT_EQ(with.cases.size(), 1u);
  EXPECT_TRUE(with.cases[0].Passed()) << with.cases[0].problem;
  EXPECT_EQ(with.cases[0].checks.size(), 6u);
}

// A folder with the worked example's input and one case file.
class OneCase : public ::testing::Test {
 protected:
  CaseOutcome Run(const std::string& body, const std::string& input = "VB01.ZUB") {
    std::filesystem::copy_file(kShipped / input, dir.path() / input,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string text =
        "Fall: T-1\nArt: Verifikation\nQuelle: Test\nEingabe: " + input + "\n" + body;
    std::ofstream(dir.path() / "T1.case") << text;
    const SelfTestRun run = RunSelfTestCases(dir.path());
    EXPECT_EQ(run.cases.size(), 1u);
    return run.cases.empty() ? CaseOutcome{} : run.cases.front();
  }
  testing::TempDir dir{"selftest"};
};

TEST_F(OneCase, ToleranceIsTheLargestDeviationThatPasses) {
  // fi-min-M-U of the worked example is 37 degrees; M-F 461.82196 Nmm/mm.
  struct Row {
    const char* line;
    bool passes;
  };
  const Row rows[] = {
      {"NB fi-min-M-U = 37 ± 0", true},     {"NB fi-min-M-U = 38 ± 0", false},
      {"NB fi-min-M-U = 36 ± 1", true},  // |37 - 36| = 1 is within ± 1
      {"NB fi-min-M-U = 36 +- 0.5", false}, {"NB M-F = 462 ± 0.5", true},  // 0.5 allowed, 0.178 off
      {"NB M-F = 462 ± 0.01 %", false},                                    // 0.0462 allowed
  };
  for (const Row& row : rows) {
    const CaseOutcome c = Run(std::string(row.line) + "\n");
    ASSERT_EQ(c.checks.size(), 1u) << row.line << ": " << c.problem;
    EXPECT_EQ(c.checks[0].passed, row.passes) << row.line << ", Ist " << c.checks[0].got;
    EXPECT_EQ(c.Passed(), row.passes) << row.line;
  }
}

TEST_F(OneCase, AToleranceWiderThanItsClassFailsTheCaseByName) {
  struct Row {
    const char* lines;
    const char* problem;  // nullptr: the case passes
  };
  const Row rows[] = {
      {"NB M-F = 462 ± 0.5\n", nullptr},  // half a unit of the last digit written
      {"NB M-F = 462 ± 0.6\n", "T1.case: NB M-F: Toleranz ± 0.6 weiter als ihre Klasse"},
      {"NB M-F = 461.82 ± 0.01 %\n", nullptr},  // the iteration's end
      {"NB M-F = 461.82 ± 99999 %\n", "T1.case: NB M-F: Toleranz ± 99999 % weiter als ihre Klasse"},
      {"Toleranz: ± 99999\nNB M-F = 462\n",
       "T1.case: NB M-F: Toleranz ± 99999 weiter als ihre Klasse"},
      {"Gesetz: alpha aus N ± 0.01 %\n", nullptr},
      {"Gesetz: alpha aus N ± 0.02 %\n",
       "T1.case: alpha aus N: Toleranz ± 0.02 % weiter als ihre Klasse (± 0.01 %)"},
  };
  for (const Row& row : rows) {
    const CaseOutcome c = Run(row.lines);
    if (row.problem == nullptr) {
      EXPECT_TRUE(c.Passed()) << row.lines << c.problem;
    } else {
      EXPECT_FALSE(c.Passed()) << row.lines;
      EXPECT_EQ(c.problem.rfind(row.problem, 0), 0u) << c.problem;
    }
  }
}

TEST(SelfTest, ACopyOfTheShippedFolderFailsByNameWithoutOneOfItsCases) {
  testing::TempDir dir{"copy"};
  std::filesystem::copy(kShipped, dir.path(), std::filesystem::copy_options::recursive);
  ASSERT_FALSE(ShippedCases().empty());
  EXPECT_TRUE(RunSelfTestCases(dir.path(), ShippedCases()).AllPassed());
  const ShippedCase gone = ShippedCases().front();
  std::filesystem::remove(dir.path() / gone.fileName);
  // A user's own case beside the shipped ones is reported as such.
  std::filesystem::copy_file(kShipped / ShippedCases().back().fileName, dir.path() / "EIGEN.case");
  const SelfTestRun run = RunSelfTestCases(dir.path(), ShippedCases());
  EXPECT_FALSE(run.AllPassed());
  const auto missing = std::find_if(run.cases.begin(), run.cases.end(), [&](const CaseOutcome& c) {
    return c.fileName == gone.fileName;
  });
  ASSERT_NE(missing, run.cases.end());
  EXPECT_EQ(missing->problem, "Fall " + std::string(gone.id) + " (" + std::string(gone.fileName) +
                                  ") fehlt im Ordner " + dir.path().string());
  int own = 0;
  for (const CaseOutcome& c : run.cases) own += c.own;
  EXPECT_EQ(own, 1);
}

TEST_F(OneCase, TheDefaultToleranceAppliesWhereALineHasNone) {
  const CaseOutcome c =
      Run("Toleranz: ± 0.5 | eine halbe Einheit\nNB M-F = 462\nNB N-F = -24.8 ± 0.05\n");
  ASSERT_EQ(c.checks.size(), 2u) << c.problem;
  EXPECT_EQ(c.checks[0].tolerance, "± 0.5");
  EXPECT_EQ(c.checks[0].note, "eine halbe Einheit");
  EXPECT_EQ(c.checks[1].tolerance, "± 0.05");
  EXPECT_TRUE(c.Passed());
}

TEST_F(OneCase, AQuantityTheTankDoesNotHaveFails) {
  // The worked example has no operating pressure: no pressure-less case, no settlement.
  const CaseOutcome c = Run("DB M-F = 0 ± 0.5\nalpha-axial = 0 ± 0.5\nNB max-M-U = 0 ± 0.5\n");
  ASSERT_EQ(c.checks.size(), 3u) << c.problem;
  for (const QuantityCheck& q : c.checks) {
    EXPECT_FALSE(q.passed) << q.quantity;
    EXPECT_EQ(q.got, "nicht berechnet");
  }
  EXPECT_FALSE(c.Passed());
}

TEST_F(OneCase, ALawWithNothingToCheckFailsAndALawThatHoldsPasses) {
  const CaseOutcome none = Run("Gesetz: Innendruck hebt die Ringkraft\n");  // p-B = 0: no DB
  ASSERT_EQ(none.checks.size(), 1u);
  EXPECT_FALSE(none.Passed());
  const CaseOutcome holds = Run("Gesetz: alpha aus N ± 0.01 %\nGesetz: Vorzeichen der Biegung\n");
  EXPECT_TRUE(holds.Passed()) << holds.problem;
  EXPECT_EQ(holds.checks.size(), 2u + 3u);  // alpha-U and alpha-F; M-F, min-M-U and w-F
}

TEST_F(OneCase, AnExpectedFailureMustHappenAsNamed) {
  EXPECT_TRUE(Run("Abbruch: alpha\n", "VB03.ZUB").Passed());
  EXPECT_FALSE(Run("Abbruch: beta\n", "VB03.ZUB").Passed());
  const CaseOutcome none = Run("Abbruch: alpha\n");
  ASSERT_EQ(none.checks.size(), 1u);
  EXPECT_EQ(none.checks[0].got, "kein Abbruch");
  EXPECT_FALSE(none.Passed());
  // A run that stops where values were expected fails as a whole, with the reason.
  const CaseOutcome stopped = Run("NB M-F = 462 ± 0.5\n", "VB03.ZUB");
  EXPECT_FALSE(stopped.Passed());
  EXPECT_NE(stopped.problem.find("bricht ab (alpha"), std::string::npos) << stopped.problem;
}

TEST(ParseVerificationCase, AWrongLineIsNamedWithItsFileAndLine) {
  const std::string head = "Fall: X-1\nArt: Verifikation\nQuelle: Q\nEingabe: A.ZUB\n";
  const std::string ring = "Fall: X-1\nArt: Verifikation\nQuelle: Q\n";
  struct Row {
    std::string text;
    std::string message;
  };
  const Row rows[] = {
      {head + "p-EG = 0.1\n",
       "X.case, Zeile 5: Wert ohne Toleranz, und keine Zeile \"Toleranz:\" davor"},
      {head + "p-XY = 0.1 ± 0\n", "X.case, Zeile 5: unbekannte Größe \"p-XY\""},
      {head + "p-EG = 0,1 ± 0\n", "X.case, Zeile 5: Sollwert ist keine Zahl: \"0,1\""},
      {head + "p-EG = 0.1 ± -1\n", "X.case, Zeile 5: Toleranz ist keine Zahl: \"-1\""},
      {head + "Gesetz: Schwerkraft\n", "X.case, Zeile 5: unbekanntes Gesetz \"Schwerkraft\""},
      {head + "Gesetz: alpha aus N\n",
       "X.case, Zeile 5: das Gesetz \"alpha aus N\" braucht eine Toleranz"},
      {head + "Abbruch: Überlauf\n",
       "X.case, Zeile 5: Abbruch nennt beta, alpha oder Diskriminante, nicht \"Überlauf\""},
      {head + "Farbe: blau\n", "X.case, Zeile 5: unbekannte Angabe \"Farbe:\""},
      {"Art: Test\n",
       "X.case, Zeile 1: Art ist Verifikation, Gesetz oder Regression, nicht \"Test\""},
      {"Eingabe: ../A.ZUB\n",
       "X.case, Zeile 1: Eingabe braucht den Namen einer Datei neben der Falldatei"},
      {"Art: Regression\nQuelle: Q\nEingabe: A.ZUB\np-EG = 1 ± 0\n",
       "X.case: die Angabe \"Fall:\" fehlt"},
      {head, "X.case: kein Sollwert, kein Gesetz und kein Abbruch"},
      {head + "Abbruch: beta\np-EG = 1 ± 0\n",
       "X.case: ein Fall mit Abbruch hat keine Sollwerte und keine Gesetze"},
      // A case of the ring solution itself: its grid, no input file, its own quantities.
      {ring + "Ring: alpha 0 1\n",
       "X.case, Zeile 4: Ring braucht \"alpha A1 A2 ...; beta B1 B2 ...\" (Zahlen, beta über 0)"},
      {ring + "Ring: alpha 0; beta 0\n",
       "X.case, Zeile 4: Ring braucht \"alpha A1 A2 ...; beta B1 B2 ...\" (Zahlen, beta über 0)"},
      {ring + "Ring: alpha 0; beta 50\nGesetz: zweite Lösung\n",
       "X.case, Zeile 5: das Gesetz \"zweite Lösung\" braucht eine Toleranz"},
      {ring + "Ring: alpha 0; beta 50\nEingabe: A.ZUB\nX1 = 1 ± 0\n",
       "X.case: ein Fall der Ringlösung (Ring:) hat keine Eingabe und keinen Abbruch"},
      {ring + "Ring: alpha 0; beta 50\np-EG = 1 ± 0\n",
       "X.case: die Größe \"p-EG\" gehört zu einem Tank, nicht zur Ringlösung"},
      {head + "X1 = 1 ± 0\n", "X.case: die Größe \"X1\" gehört zur Ringlösung (Ring:)"},
      {head + "Gesetz: zweite Lösung ± 1 %\n",
       "X.case: das Gesetz \"zweite Lösung\" gehört zur Ringlösung (Ring:)"},
  };
  for (const Row& row : rows) {
    const auto parsed = ParseVerificationCase(row.text, "X.case");
    const std::string* message = std::get_if<std::string>(&parsed);
    ASSERT_NE(message, nullptr) << row.text;
    EXPECT_EQ(*message, row.message);
  }
}

TEST(ParseVerificationCase, ReadsNotesValuesAndLaws) {
  const auto parsed = ParseVerificationCase(
      "# Handrechnung: p-EG = ...\n#\nFall: X-1\nTitel: T\nArt: Gesetz\nQuelle: Q\nEingabe: A.ZUB\n"
      "p (First/Ulme) = 0.018536 ± 0.0000005 | gedruckt\n"
      "Gesetz: Stetigkeit bei 45° ± 0.01 % | Grund\nGesetz: Vorzeichen der Biegung\n",
      "X.case");
  const VerificationCase* c = std::get_if<VerificationCase>(&parsed);
  ASSERT_NE(c, nullptr) << std::get<std::string>(parsed);
  EXPECT_EQ(c->notes, (std::vector<std::string>{"Handrechnung: p-EG = ...", ""}));
  EXPECT_EQ(c->kind, CaseKind::kLaw);
  ASSERT_EQ(c->values.size(), 1u);
  EXPECT_EQ(c->values[0].quantity, "p (First/Ulme)");
  EXPECT_EQ(c->values[0].expected, 0.018536);
  EXPECT_EQ(c->values[0].tolerance.Allowed(c->values[0].expected), 0.0000005);
  EXPECT_EQ(c->values[0].note, "gedruckt");
  ASSERT_EQ(c->laws.size(), 2u);
  EXPECT_DOUBLE_EQ(c->laws[0].tolerance->Allowed(200), 0.02);
  EXPECT_FALSE(c->laws[1].tolerance);
}

// A case of the ring solution runs without an input file: its values at the grid's first
// alpha and beta (the worked example), its laws at every pair of the grid; a value beside
// the worked example's fails, and so does a tolerance below the second solution's mesh error.
TEST(SelfTest, ARingCaseChecksTheRingSolutionWithoutATank) {
  testing::TempDir dir{"ringcase"};
  const auto run = [&](const std::string& body) {
    std::ofstream(dir.path() / "R1.case") << "Fall: R-1\nArt: Verifikation\nQuelle: Test\n" + body;
    const SelfTestRun r = RunSelfTestCases(dir.path());
    EXPECT_EQ(r.cases.size(), 1u);
    return r.cases.empty() ? CaseOutcome{} : r.cases.front();
  };
  const CaseOutcome example =
      run("Ring: alpha 0; beta 50\nX1 = -0.19697 ± 0.000005\nm(45°) zweite Lösung = 0.0035245 ± "
          "0.000001\nn(45°) gebettet = 0.0139289 ± 0.0000005\n");
  EXPECT_TRUE(example.Passed()) << example.problem;
  EXPECT_EQ(example.checks.size(), 3u);
  const CaseOutcome wrong = run("Ring: alpha 0; beta 50\nX1 = -0.19 ± 0.000005\n");
  EXPECT_FALSE(wrong.Passed());

  // alpha 20 with beta 50 fails the discriminant check: one row fewer than the grid.
  const CaseOutcome grid = run("Ring: alpha 0 20; beta 50 1000\nGesetz: zweite Lösung ± 0.15 %\n");
  EXPECT_TRUE(grid.Passed()) << grid.problem;
  EXPECT_EQ(grid.checks.size(), 3u);
  const CaseOutcome tight =
      run("Ring: alpha 0 20; beta 50 1000\nGesetz: zweite Lösung ± 0.0001 %\n");
  EXPECT_FALSE(tight.Passed());
  const CaseOutcome joints =
      run("Ring: alpha 2; beta 150\nGesetz: Übergang m, n, n' bei 45° ± 0.05 %\n");
  EXPECT_TRUE(joints.Passed()) << joints.problem;
  EXPECT_EQ(joints.checks.size(), 3u);  // m, n and n'
}

TEST(SelfTest, AFolderWithoutCasesOrABrokenCaseFileDoesNotPass) {
  testing::TempDir dir("selftest-empty");
  SelfTestRun run = RunSelfTestCases(dir.path());
  EXPECT_FALSE(run.AllPassed());
  EXPECT_NE(run.problem.find("keine Falldatei"), std::string::npos);
  EXPECT_FALSE(RunSelfTest(dir.path() / "fehlt").ok);
  std::ofstream(dir.path() / "B.case") << "Fall: B\n";
  run = RunSelfTestCases(dir.path());
  ASSERT_EQ(run.cases.size(), 1u);
  EXPECT_EQ(run.Failed(), 1);
  EXPECT_EQ(run.cases[0].problem, "B.case: die Angabe \"Art:\" fehlt");
}

}  // namespace
}  // namespace mulvorak
