/*
 * Turns the text of one case file into a VerificationCase, or into a German message about the
 * first thing that does not fit. ParseVerificationCase walks the text line by line; small helpers
 * cut a line at the colon, the equals sign, the bar and the plus-minus sign and mostly hand back
 * views into that text, which are copied into strings where the case keeps them. A Toleranz line
 * acts only on the value lines below it. Rules that span several lines are checked after the last
 * line, so the other entries may come in any order.
 */
#include "study/verification_case.hpp"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "study/ring_cases.hpp"
#include "study/verification_laws.hpp"
#include "study/verification_quantities.hpp"

namespace mulvorak {

namespace {

// The carriage return is here because lines are split at the newline alone: a file with CRLF
// endings leaves one at the end of each line.
constexpr std::string_view kSpace = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // Once a first non-blank character exists a last one does too, so the subtraction cannot meet
  // npos. For " ab " first is 1 and last is 2, giving length 2.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A whole number text as written ("0.001648", "-24.8", "2.5e-05"); nothing for anything else.
std::optional<double> Number(std::string_view text) {
  double v = 0;
  const char* first = text.data();
  // from_chars accepts a minus but no leading plus, so the plus is stepped over by hand.
  if (!text.empty() && text.front() == '+') ++first;
  const auto res = std::from_chars(first, text.data() + text.size(), v);
  // The end pointer must reach the end of the text, or "0.5 mm" and "0,5" would pass as 0.5 and 0.
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
      !std::isfinite(v))
    return std::nullopt;
  return v;
}

// "± 0.5", "± 0.001 %", "+- 0" (the sign already found; `rest` follows it).
std::optional<Tolerance> ParseTolerance(std::string_view rest) {
  Tolerance t;
  rest = Trimmed(rest);
  if (rest.ends_with('%')) {
    t.percent = true;
    rest = Trimmed(rest.substr(0, rest.size() - 1));
  }
  const auto amount = Number(rest);
  // Zero is allowed and asks for an exact match; a negative amount could never be met.
  if (!amount || *amount < 0) return std::nullopt;
  t.amount = *amount;
  // The text is rebuilt in one form, so "+- 0.5%" is kept as "± 0.5 %".
  t.text = "± " + std::string(rest) + (t.percent ? " %" : "");
  return t;
}

// Splits "text ± tolerance" at the sign; nothing before the sign when there is none.
struct Split {
  // Both views point into the text that was passed in and must not outlive it.
  std::string_view before;
  std::optional<std::string_view> tolerance;
};
Split AtPlusMinus(std::string_view text) {
  for (std::string_view sign : {std::string_view("±"), std::string_view("+-")}) {
    const auto at = text.find(sign);
    if (at != std::string_view::npos)
      return {Trimmed(text.substr(0, at)), text.substr(at + sign.size())};
  }
  return {Trimmed(text), std::nullopt};
}

// The note after "|", and what stands before it.
std::pair<std::string_view, std::string> AtBar(std::string_view text) {
  // The first bar counts, so a note may itself contain further bars.
  const auto bar = text.find('|');
  if (bar == std::string_view::npos) return {Trimmed(text), {}};
  return {Trimmed(text.substr(0, bar)), std::string(Trimmed(text.substr(bar + 1)))};
}

// "Schlüssel:" at the start of a line: a word of letters, then the colon.
std::optional<std::pair<std::string_view, std::string_view>> HeaderLine(std::string_view line) {
  // Cutting at the first colon leaves later ones in the value: "Gesetz: FE: Ring auf Federn" gives
  // the key "Gesetz" and the value "FE: Ring auf Federn".
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (const char c : line.substr(0, colon)) {
    // Bytes with the high bit set belong to UTF-8 letters such as "ü". Blanks, hyphens and digits
    // are no letters, so a value line like "p-EG = 1 | note: x" is not taken for a header.
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80);
    if (!letter) return std::nullopt;
  }
  return std::pair{line.substr(0, colon), Trimmed(line.substr(colon + 1))};
}

}  // namespace

// The parser's Art branch spells out the same three words, so a new or renamed kind has to be
// changed in both places.
std::string_view CaseKindText(CaseKind kind) {
  switch (kind) {
    case CaseKind::kVerification: return "Verifikation";
    case CaseKind::kLaw: return "Gesetz";
    case CaseKind::kRegression: return "Regression";
  }
  return "";
}

double Tolerance::Allowed(double expected) const {
  // The absolute value keeps the result from going negative: 0.5 % of -24.8 allows 0.124. A
  // relative tolerance on an expected 0 allows no deviation.
  return percent ? amount / 100 * std::fabs(expected) : amount;
}

namespace {

struct CheckWord {
  std::string_view word;
  FailureKind kind;
};
// Read in both directions, word to kind and kind to word, so one entry here serves parsing and
// display.
constexpr CheckWord kCheckWords[] = {
    {"beta", FailureKind::Beta},
    {"alpha", FailureKind::Alpha},
    {"Diskriminante", FailureKind::Discriminant},
};

// "alpha 0 0.5 2; beta 50 150": both lists, each at least one number, beta above 0.
std::optional<RingGrid> ParseRingGrid(std::string_view text) {
  RingGrid grid;
  const auto semicolon = text.find(';');
  if (semicolon == std::string_view::npos) return std::nullopt;
  const auto list = [](std::string_view part, std::string_view name, std::vector<float>& into) {
    part = Trimmed(part);
    if (!part.starts_with(name)) return false;
    part.remove_prefix(name.size());
    while (!(part = Trimmed(part)).empty()) {
      // The blank stays at the front of the remainder and is trimmed in the next round: "0 0.5 2"
      // yields 0, then " 0.5 2", and so on until nothing is left.
      const auto blank = part.find(' ');
      const auto number = Number(part.substr(0, blank));
      if (!number) return false;
      into.push_back(static_cast<float>(*number));
      part = blank == std::string_view::npos ? std::string_view() : part.substr(blank);
    }
    return !into.empty();
  };
  if (!list(text.substr(0, semicolon), "alpha", grid.alphas) ||
      !list(text.substr(semicolon + 1), "beta", grid.betas))
    return std::nullopt;
  // The limits are tested on the stored floats, so a beta like 1e-60, which becomes 0 in float, is
  // refused too.
  for (float a : grid.alphas)
    if (!(a >= 0)) return std::nullopt;
  for (float b : grid.betas)
    if (!(b > 0)) return std::nullopt;
  return grid;
}

}  // namespace

std::optional<FailureKind> FailureKindNamed(std::string_view word) {
  for (const CheckWord& w : kCheckWords)
    if (w.word == word) return w.kind;
  return std::nullopt;
}

std::string_view FailureKindWord(FailureKind kind) {
  for (const CheckWord& w : kCheckWords)
    if (w.kind == kind) return w.word;
  // Reached for kinds without an entry in the table; this word cannot be read back by
  // FailureKindNamed.
  return "Rechenfehler";
}

std::variant<VerificationCase, std::string> ParseVerificationCase(std::string_view text,
                                                                  std::string_view fileName) {
  VerificationCase c;
  c.fileName = fileName;
  bool kindSeen = false;
  int lineNumber = 0;
  // Captures the line number by reference, so the message names the line being read when it is
  // called.
  const auto wrong = [&](const std::string& what) {
    return std::string(fileName) + ", Zeile " + std::to_string(lineNumber) + ": " + what;
  };
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and notes are skipped, so the number matches what an editor
    // shows.
    ++lineNumber;
    const std::string_view line = Trimmed(raw);
    if (line.empty()) continue;
    if (line.front() == '#') {
      std::string_view note = line.substr(1);
      // One blank is dropped at most, which keeps the deeper indentation of a hand calculation. A
      // bare "#" is kept as an empty note.
      if (note.starts_with(' ')) note.remove_prefix(1);
      c.notes.emplace_back(note);
      continue;
    }
    if (const auto header = HeaderLine(line)) {
      const auto [key, value] = *header;
      if (key == "Fall") {
        c.id = value;
      } else if (key == "Titel") {
        c.title = value;
      } else if (key == "Quelle") {
        c.source = value;
      } else if (key == "Eingabe") {
        if (value.empty() || value.find('/') != std::string_view::npos)
          return wrong("Eingabe braucht den Namen einer Datei neben der Falldatei");
        c.input = value;
      } else if (key == "Art") {
        // c.kind already starts as kVerification, so only this flag can tell a missing Art line
        // from a given one.
        kindSeen = true;
        if (value == "Verifikation") c.kind = CaseKind::kVerification;
        else if (value == "Gesetz") c.kind = CaseKind::kLaw;
        else if (value == "Regression") c.kind = CaseKind::kRegression;
        else
          return wrong("Art ist Verifikation, Gesetz oder Regression, nicht \"" +
                       std::string(value) + "\"");
      } else if (key == "Toleranz") {
        const auto [tol, note] = AtBar(value);
        const Split split = AtPlusMinus(tol);
        // Text before the sign is refused: "5 ± 0.1" is a value with a tolerance, not a default.
        const auto parsed = split.tolerance && split.before.empty()
                                ? ParseTolerance(*split.tolerance)
                                : std::nullopt;
        if (!parsed) return wrong("Toleranz braucht \"± Betrag\" oder \"± Prozent %\"");
        c.defaultTolerance = parsed;
        c.toleranceNote = note;
      } else if (key == "Ring") {
        c.ring = ParseRingGrid(value);
        if (!c.ring)
          return wrong("Ring braucht \"alpha A1 A2 ...; beta B1 B2 ...\" (Zahlen, beta über 0)");
      } else if (key == "Abbruch") {
        const auto kind = FailureKindNamed(value);
        if (!kind)
          return wrong("Abbruch nennt beta, alpha oder Diskriminante, nicht \"" +
                       std::string(value) + "\"");
        c.expectedFailure = kind;
      } else if (key == "Gesetz") {
        const auto [body, note] = AtBar(value);
        const Split split = AtPlusMinus(body);
        LawLine law{std::string(split.before), std::nullopt, note, lineNumber};
        if (!IsKnownLaw(law.law) && !IsRingLaw(law.law))
          return wrong("unbekanntes Gesetz \"" + law.law + "\"");
        if (split.tolerance) {
          law.tolerance = ParseTolerance(*split.tolerance);
          if (!law.tolerance) return wrong("Toleranz des Gesetzes ist keine Zahl");
        }
        // The file's default tolerance does not carry over to laws; one that needs a tolerance
        // must state it on its own line.
        if ((LawNeedsTolerance(law.law) || IsRingLaw(law.law)) && !law.tolerance)
          return wrong("das Gesetz \"" + law.law + "\" braucht eine Toleranz");
        c.laws.push_back(std::move(law));
      } else {
        return wrong("unbekannte Angabe \"" + std::string(key) + ":\"");
      }
      continue;
    }
    // A value line: quantity = expected [± tolerance] [| note].
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
      return wrong("weder Angabe (Schlüssel:) noch Wert (Größe = Sollwert)");
    ExpectedValue v;
    v.line = lineNumber;
    v.quantity = Trimmed(line.substr(0, eq));
    if (!IsKnownQuantity(v.quantity) && !IsRingQuantity(v.quantity))
      return wrong("unbekannte Größe \"" + v.quantity + "\"");
    const auto [body, note] = AtBar(line.substr(eq + 1));
    v.note = note;
    const Split split = AtPlusMinus(body);
    const auto expected = Number(split.before);
    if (!expected) return wrong("Sollwert ist keine Zahl: \"" + std::string(split.before) + "\"");
    v.expected = *expected;
    v.expectedText = split.before;
    if (split.tolerance) {
      const auto tol = ParseTolerance(*split.tolerance);
      if (!tol)
        return wrong("Toleranz ist keine Zahl: \"" + std::string(Trimmed(*split.tolerance)) + "\"");
      v.tolerance = *tol;
    } else if (c.defaultTolerance) {
      // Copied at this point, so a later Toleranz line changes only the values after it.
      v.tolerance = *c.defaultTolerance;
    } else {
      return wrong("Wert ohne Toleranz, und keine Zeile \"Toleranz:\" davor");
    }
    c.values.push_back(std::move(v));
  }
  const auto incomplete = [&](const std::string& what) {
    return std::string(fileName) + ": " + what;
  };
  if (c.id.empty()) return incomplete("die Angabe \"Fall:\" fehlt");
  if (!kindSeen) return incomplete("die Angabe \"Art:\" fehlt");
  if (c.source.empty()) return incomplete("die Angabe \"Quelle:\" fehlt");
  if (c.input.empty() && !c.ring) return incomplete("die Angabe \"Eingabe:\" fehlt");
  // Together with the check above, a case has either an input file or a ring grid, never both and
  // never neither.
  if (c.ring && (!c.input.empty() || c.expectedFailure))
    return incomplete("ein Fall der Ringlösung (Ring:) hat keine Eingabe und keinen Abbruch");
  for (const ExpectedValue& v : c.values) {
    // Compares two yes/no answers: a ring quantity without a Ring line fails, and so does a tank
    // quantity with one. It waits until here because the Ring line may stand below the values.
    if (IsRingQuantity(v.quantity) != c.ring.has_value())
      return incomplete("die Größe \"" + v.quantity + "\" gehört " +
                        (c.ring ? "zu einem Tank, nicht zur Ringlösung"
                                : "zur Ringlösung (Ring:)"));
  }
  for (const LawLine& law : c.laws) {
    if (IsRingLaw(law.law) != c.ring.has_value())
      return incomplete("das Gesetz \"" + law.law + "\" gehört " +
                        (c.ring ? "zu einem Tank, nicht zur Ringlösung"
                                : "zur Ringlösung (Ring:)"));
  }
  if (c.values.empty() && c.laws.empty() && !c.expectedFailure)
    return incomplete("kein Sollwert, kein Gesetz und kein Abbruch");
  // An expected failure stands alone, while other cases need at least one value or law.
  if (c.expectedFailure && (!c.values.empty() || !c.laws.empty()))
    return incomplete("ein Fall mit Abbruch hat keine Sollwerte und keine Gesetze");
  return c;
}

}  // namespace mulvorak
