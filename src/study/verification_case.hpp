// The verification cases that ship with the program: one case file (UTF-8 text a checking
// engineer reads) per case, naming its input file, its source, and each expected value with
// its tolerance, or the laws of the ring solution it checks, or the failure it expects.
//
//   # Lines starting with # are the case's notes (its hand calculation, the reasons).
//   Fall:     HC-01
//   Titel:    Grundwasser über dem First, Betonplatte, Verkehrslast
//   Art:      Verifikation | Gesetz | Regression
//   Quelle:   Handrechnung nach den Formeln des Verfahrens
//   Eingabe:  HC01.ZUB
//   Toleranz: ± 0.001 % | why this tolerance (the default of the value lines)
//   p-EG = 0.001970298            (the default tolerance)
//   NB fi-min-M-U = 37 ± 0 | a reason of its own
//   Gesetz:   alpha aus N ± 0.02 % | why
//   Abbruch:  alpha               (the run must stop with this check: beta, alpha, Diskriminante)
//
// A tolerance is absolute, or relative to the expected value with "%"; "+-" may stand for "±".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/failure.hpp"

namespace mulvorak {

enum class CaseKind { kVerification, kLaw, kRegression };
std::string_view CaseKindText(CaseKind kind);  // "Verifikation", "Gesetz", "Regression"

struct Tolerance {
  double amount = 0;
  bool percent = false;  // relative: amount % of the expected value
  std::string text;      // as written, e.g. "± 0.001 %"
  // The allowed deviation from `expected`.
  double Allowed(double expected) const;
};

// One value line: quantity = expected ± tolerance | note.
struct ExpectedValue {
  std::string quantity;  // a label of the quantity table (verification_quantities.hpp)
  double expected = 0;
  std::string expectedText;  // as written
  Tolerance tolerance;
  std::string note;
  int line = 0;
};

// One law line: Gesetz: name [± tolerance] | note.
struct LawLine {
  std::string law;  // a name of the law table (verification_laws.hpp)
  std::optional<Tolerance> tolerance;
  std::string note;
  int line = 0;
};

// The alphas and betas of a case of the ring solution itself ("Ring:" line).
struct RingGrid {
  std::vector<float> alphas, betas;
};

struct VerificationCase {
  std::string fileName;  // the case file's own name
  std::string id;        // Fall
  std::string title;     // Titel
  CaseKind kind = CaseKind::kVerification;
  std::string source;            // Quelle
  std::string input;             // Eingabe: the input file, beside the case file
  std::optional<RingGrid> ring;  // Ring: a case of the ring solution, without input file
  std::optional<Tolerance> defaultTolerance;
  std::string toleranceNote;                   // the reason of the default tolerance
  std::optional<FailureKind> expectedFailure;  // Abbruch
  std::vector<ExpectedValue> values;
  std::vector<LawLine> laws;
  std::vector<std::string> notes;  // the # lines, without "# "
};

// The case, or the message of its first wrong line ("HC01.case, Zeile 12: ...").
std::variant<VerificationCase, std::string> ParseVerificationCase(std::string_view text,
                                                                  std::string_view fileName);

// The check a word of an Abbruch line names: "beta", "alpha", "Diskriminante".
std::optional<FailureKind> FailureKindNamed(std::string_view word);
std::string_view FailureKindWord(FailureKind kind);

}  // namespace mulvorak
