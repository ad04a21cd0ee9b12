/*
 * Turns the outcome of a self-test run into a German verification manual and a short text for
 * standard output. The functions that add chapters build blocks of UTF-8 lines and hand them to
 * one shared Pages object, which decides the page breaks and puts three header lines on top of
 * each page. Once cover, method, cases, optional limits and summary are laid out in that order,
 * WithContents finds headings by the rule lines below them, puts the contents behind the cover and
 * numbers the pages again. The finished pages are the input of both the text form and the PDF
 * form.
 */
#include "report/selftest_report.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <utility>

#include "report/page_furniture.hpp"
#include "report/pdf_document.hpp"
#include "report/report.hpp"
#include "study/ring_cases.hpp"

namespace mulvorak {

namespace {

constexpr int kWidth = kTextColumns;
constexpr int kPageLines = kReportPageLength;

// Width is counted in code points: a UTF-8 continuation byte has the bits 10xxxxxx, so masking it
// with 0xC0 gives 0x80 and it adds nothing. "Größe" has 7 bytes but counts as 5. Padding and
// wrapping build on this count; with size() instead, lines with umlauts would come out too short.
std::size_t Columns(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The text padded with blanks to `width` columns (a longer text stays whole).
std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  for (std::size_t n = Columns(text); n < width; ++n) out += ' ';
  return out;
}

// A text that already has `width` columns or more is returned whole, so it pushes what follows to
// the right instead of being cut.
std::string RightAligned(std::string_view text, std::size_t width) {
  std::string out;
  for (std::size_t n = Columns(text); n < width; ++n) out += ' ';
  return out + std::string(text);
}

// A text broken into lines of at most `width` columns at blanks, each after `indent`.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width,
                                 std::string_view indent) {
  std::vector<std::string> lines;
  std::string line;
  // The indent must be narrower than the width, since the subtraction is unsigned and would wrap
  // round to a huge room.
  const std::size_t room = width - Columns(indent);
  while (!text.empty()) {
    const auto blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // The case without a further blank needs its own branch: npos + 1 wraps to 0, so substr would
    // return the same text again and the loop would not end.
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    // Two blanks in a row give an empty word, which is dropped. Runs of blanks therefore shrink to
    // one, and text lined up with blanks loses its columns here.
    if (word.empty()) continue;
    // The 1 is the blank that would join the word to the line. With a room of 62, a line of 55
    // columns takes a word of 6 (55 + 1 + 6 = 62) but not one of 7. A word longer than the room is
    // not split; it gets a line of its own that runs past the width.
    if (!line.empty() && Columns(line) + 1 + Columns(word) > room) {
      lines.push_back(std::string(indent) + line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
  }
  // An empty text still gives one line that holds just the indent. The field helpers call front()
  // on the result and rely on this when a value is empty.
  if (!line.empty() || lines.empty()) lines.push_back(std::string(indent) + line);
  return lines;
}

// WithContents recognises headings by such a line and compares its byte length with kWidth, so a
// rule must stay ASCII and span the full width.
std::string Rule(char c) { return std::string(kWidth, c); }

std::string_view StatusWord(bool passed) { return passed ? "bestanden" : "NICHT BESTANDEN"; }
// A case's status: passed, failed, or skipped (a case that needs the solver, without it).
std::string_view StatusWord(const CaseOutcome& c) {
  // The reason for skipping is tested first, so a skipped case is shown as skipped whatever
  // Passed() returns for it.
  return !c.skipped.empty() ? "übersprungen" : StatusWord(c.Passed());
}

// The table of a case: quantity, unit, expected, result, tolerance, status.
constexpr std::size_t kQuantityWidth = 27, kUnitWidth = 7, kValueWidth = 12, kToleranceWidth = 13;

// The widths add up to 27 + 7 + 12 + 1 + 12 + 2 + 13 = 74 columns, which leaves 6 of an 80-column
// line for "Status" or "FEHLER". TableRow uses the same widths and gaps, so a change of the gaps
// here needs the same change there.
std::string TableHead() {
  return Padded("Größe", kQuantityWidth) + Padded("Einh.", kUnitWidth) +
         RightAligned("Soll", kValueWidth) + " " + RightAligned("Ist", kValueWidth) + "  " +
         Padded("Toleranz", kToleranceWidth) + "Status";
}

std::vector<std::string> TableRow(const QuantityCheck& c) {
  std::vector<std::string> lines;
  std::string quantity = c.quantity;
  // A quantity of 27 columns or more would leave no blank before the unit. It gets a line to
  // itself, and the values follow on the next line behind an empty first column. One of 26 columns
  // still fits into the row.
  if (Columns(quantity) >= kQuantityWidth) {
    lines.push_back(quantity);
    quantity.clear();
  }
  lines.push_back(Padded(quantity, kQuantityWidth) + Padded(c.unit, kUnitWidth) +
                  RightAligned(c.expected, kValueWidth) + " " + RightAligned(c.got, kValueWidth) +
                  "  " + Padded(c.tolerance, kToleranceWidth) + (c.passed ? "ok" : "FEHLER"));
  return lines;
}

// Lines that belong together, kept on one page where they fit.
using Block = std::vector<std::string>;

// Collects lines into pages and keeps the rule that Add never lets a page grow past kPageLines.
// Each page starts with three lines: header, rule and blank. The limit in Add and the search in
// WithContents, which starts at index 3, both count on that number.
class Pages {
 public:
  explicit Pages(std::string header) : header_(std::move(header)) {}
  void NewPage() {
    pages_.emplace_back();
    // The page has already been appended, so size() is its number counted from 1. The number is
    // provisional, because WithContents writes the first line of each page again.
    pages_.back().push_back(Padded(header_, kWidth - 10) +
                            RightAligned("Seite " + std::to_string(pages_.size()), 10));
    pages_.back().push_back(Rule('-'));
    pages_.back().push_back("");
  }
  void Add(const Block& block) {
    if (pages_.empty()) NewPage();
    // This cannot wrap below zero, because the loop below opens a new page before it would add a
    // line to a full one.
    const std::size_t room = kPageLines - pages_.back().size();
    // With 64-line pages, a fresh page has 61 free lines. A block of 20 lines that meets 15 free
    // ones moves to a new page as a whole. A block of 70 fits on no page, so it starts where the
    // current page stands and is broken by the loop.
    if (block.size() > room && block.size() <= kPageLines - 3u) NewPage();
    for (const std::string& line : block) {
      if (pages_.back().size() >= static_cast<std::size_t>(kPageLines)) NewPage();
      pages_.back().push_back(line);
    }
  }
  // Moves the pages out of the object, so this has to be the last call on it.
  SelfTestPages Take() { return std::move(pages_); }

 private:
  std::string header_;
  SelfTestPages pages_;
};

// "Fall " is also a marker: over a rule of '-', WithContents takes a heading into the contents
// only when it begins with this word. A case without a definition goes by its file name and has no
// title.
std::string CaseHeading(const CaseOutcome& c) {
  const std::string id = c.definition ? c.definition->id : c.fileName;
  const std::string title = c.definition ? c.definition->title : "";
  return "Fall " + id + (title.empty() ? "" : ": " + title);
}

void AddCover(Pages& pages, const SelfTestRun& run, const SelfTestContext& ctx) {
  Block cover;
  for (int i = 0; i < 6; ++i) cover.push_back("");
  cover.push_back(Rule('='));
  cover.push_back("");
  // The number is the column in which the text ends, chosen for each line so that it stands about
  // centred: 41 columns ending at 61 leave 20 blanks on the left and 19 on the right of an
  // 80-column line.
  cover.push_back(RightAligned("V e r i f i k a t i o n s h a n d b u c h", 61));
  cover.push_back("");
  cover.push_back(RightAligned("Tragsicherheits- und Stabilitätsnachweise für erdgedeckte Tanks",
                               71));
  cover.push_back(RightAligned("nach dem Verfahren von Windels", 55));
  cover.push_back("");
  cover.push_back(Rule('='));
  for (int i = 0; i < 4; ++i) cover.push_back("");
  const auto field = [&](std::string_view label, const std::string& value) {
    // The value is wrapped behind 18 blanks, then those of the first line give way to the label,
    // padded to 16 columns, and ": ". replace() counts bytes, which works because the part taken
    // out is plain blanks; the label itself may hold umlauts. With an empty label the blanks stay,
    // so the text lines up under the value before it.
    Block lines = Wrapped(value, kWidth, Padded("", 18));
    if (!label.empty()) lines.front().replace(0, 18, Padded(label, 16) + ": ");
    cover.insert(cover.end(), lines.begin(), lines.end());
  };
  field("Programm", ctx.program);
  field("Datum", ctx.date);
  field("Rechner", ctx.cpu.empty() ? "unbekannt" : ctx.cpu);
  if (!ctx.author.empty()) field("Ausgeführt von", ctx.author);
  field("Übersetzer", ctx.compiler);
  field("Übersetzt mit", ctx.flags);
  field("Fälle aus", run.folder.string());
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", ctx.seconds);
  field("Dauer", seconds);
  cover.push_back("");
  field("Ergebnis", SelfTestClosingLine(run) +
                        (run.AllPassed() ? " - alle Fälle bestanden" : " - NICHT BESTANDEN"));
  if (!run.problem.empty()) field("", run.problem);
  cover.push_back("");
  cover.push_back("");
  for (const std::string& line :
       Wrapped("Dieser Bericht ist mit mulvorak --selftest auf dem oben genannten Rechner von "
               "dem Programm erstellt worden, das auch die Berechnung erstellt. Er wird mit der "
               "Berechnung abgelegt; er belegt, dass dieses Programm auf diesem Rechner die "
               "Fälle des Handbuchs innerhalb der genannten Toleranzen nachrechnet.",
               kWidth, ""))
    cover.push_back(line);
  pages.Add(cover);
}

// Each paragraph wrapped to the page's width, a blank line after it.
template <std::size_t N>
void AppendParagraphs(Block& block, const char* const (&paragraphs)[N]) {
  for (const char* p : paragraphs) {
    Block wrapped = Wrapped(p, kWidth, "");
    wrapped.push_back("");
    block.insert(block.end(), wrapped.begin(), wrapped.end());
  }
}

// What the curvature of the bedded zone as m'' changes against the method's original
// formula, at alpha 0 over beta 50 .. 1000, and why.
void AddCurvaturePage(Pages& pages) {
  pages.NewPage();
  // The rule of '-' under a heading that does not begin with "Fall " keeps this page out of the
  // contents.
  Block page = {"Krümmung im gebetteten Bereich", Rule('-'), ""};
  const char* paragraphs[] = {
      "Jedes Moment ist M = -(n + m) p r², n die Krümmung der Verformung m. Im oberen "
      "Bereich ist n genau m''. Im gebetteten Bereich und an der Sohle gibt die "
      "ursprüngliche Formel des Verfahrens zwei Vorzeichen der Sinus-Glieder anders: mit "
      "F'' = (b² - a²) F + 2 a b G und G'' = (b² - a²) G - 2 a b F ist die Krümmung "
      "n = -X4 ((a² - b²) F - 2 a b G) - X5 (2 a b F + (a² - b²) G) - 8 cos 2phi / ((9 - 3 "
      "alpha + beta) 4), die Formel schreibt + 2 a b G und - (a² - b²) G (an der Sohle + 2 a "
      "b G im X4-Glied). Das System K ist richtig; seine Zeile 4 (Krümmung stetig bei 45°) "
      "nimmt das wahre F''. Das Programm rechnet mit n = m''; die ursprüngliche Formel nur "
      "auf Verlangen (--original-curvature), und jede Ausgabe sagt es.",
      "Die Folge: bei kleinen, steifen Tanks (kleines beta) kommt das Ulmenmoment viel zu "
      "klein heraus, mit dem Kennzeichen eines maßgebenden Winkels von genau 45° und eines "
      "Knicks der Ringschnittgrößen zwischen 45° und 46°. Die Tabelle gibt -(n + m) bei "
      "alpha = 0 (der Faktor von p r²), aus beiden Formeln gerechnet:",
  };
  AppendParagraphs(page, paragraphs);
  page.push_back(
      "  beta   Ulme min, ursprünglich   Ulme min, n = m''   Faktor   Sohle urspr.   Sohle");
  const auto number = [](double v, int width) {
    char buf[32];
    // The `*` takes the column width from the argument, so one helper serves the columns of 13, 14
    // and 10.
    std::snprintf(buf, sizeof buf, "%*.5f", width, v);
    return std::string(buf);
  };
  for (const CurvatureComparisonRow& row : CurvatureComparison()) {
    char head[16];
    std::snprintf(head, sizeof head, "%6.0f", row.beta);
    char factor[16];
    // A divisor of zero prints 0.00 instead of an infinite or undefined quotient. Otherwise -0.02
    // against -0.01 prints 2.00.
    std::snprintf(factor, sizeof factor, "%6.2f",
                  row.minOriginal != 0 ? row.minTrue / row.minOriginal : 0.0);
    page.push_back(std::string(head) + number(row.minOriginal, 13) + " bei " +
                   std::to_string(row.angleOriginal) + "°" + number(row.minTrue, 13) + " bei " +
                   std::to_string(row.angleTrue) + "°  " + factor + number(row.bottomOriginal, 14) +
                   number(row.bottomTrue, 10));
  }
  page.push_back("");
  for (const std::string& line :
       Wrapped("Ab beta = 1000 ändern sich die Werte nicht mehr merklich. Die Fälle RF-01 bis "
               "RF-03 prüfen die Krümmung n = m'' gegen eine zweite Lösung des Rings und die "
               "Übergänge bei 45°.",
               kWidth, ""))
    page.push_back(line);
  pages.Add(page);
}

void AddMethod(Pages& pages) {
  pages.NewPage();
  Block intro = {"1  Was geprüft wird und wie", Rule('='), ""};
  const char* paragraphs[] = {
      "Jeder Fall besteht aus einer Eingabe-Datei (*.ZUB, im Dialog ladbar) und einer "
      "Falldatei (*.case) mit den Sollwerten, ihrer Quelle und ihrer Toleranz. Die "
      "Selbstprüfung rechnet jede Eingabe im laufenden Programm auf demselben Weg wie "
      "--print und --json (Prüfungen der Masken W-1 bis W-3, alle Lastfälle) und vergleicht "
      "jede genannte Größe mit ihrem Sollwert. Eine Größe besteht, wenn |Ist - Soll| nicht "
      "größer als die Toleranz ist; ein Fall besteht, wenn jede seiner Größen besteht.",
      "Verifikation, Rechenbeispiel: die Zahlen, die das Rechenbeispiel des Verfahrens für "
      "seinen Tank angibt, so viele Stellen wie gedruckt; die Toleranz ist eine halbe Einheit "
      "der letzten gedruckten Stelle (0 für ganze Zahlen wie den Winkel).",
      "Verifikation, Handrechnung: die geschlossenen Teile der Rechnung (Erddrücke mit und "
      "ohne Grundwasser, Verkehrslast mit Stoßfaktor, zulässige Spannungen aus den "
      "Sicherheitsbeiwerten, Montagezustände, Setzungsbiegung, Beulnachweis) für weitere "
      "Tanks, in doppelter Genauigkeit nach den Formeln des Verfahrens gerechnet und in der "
      "Falldatei Schritt für Schritt ausgeschrieben, so dass ein Leser sie nachrechnen kann.",
      "Gesetz: Eigenschaften, die jede richtige Ringlösung hat und die sich aus ihren "
      "Ergebnissen prüfen lassen, auf Tanks über den ganzen Eingabebereich (alle Arten von "
      "N-variabel, Grundwasser, Über- und Unterdruck):",
  };
  AppendParagraphs(intro, paragraphs);
  pages.Add(intro);
  for (std::string_view law : LawNames()) {
    // Each law is a block of its own, so a page break falls between two laws and not inside one
    // that fits on a page. The four blanks of the first line give way to the dash, which leaves
    // the later lines aligned with the text.
    Block block = Wrapped(std::string(law) + ": " + std::string(LawStatement(law)), kWidth, "    ");
    block.front().replace(0, 4, "  - ");
    block.push_back("");
    pages.Add(block);
  }
  // The laws of the cases of the ring solution itself (RF-..), which need no tank.
  for (std::string_view law : RingLawNames()) {
    Block block =
        Wrapped(std::string(law) + ": " + std::string(RingLawStatement(law)), kWidth, "    ");
    block.front().replace(0, 4, "  - ");
    block.push_back("");
    pages.Add(block);
  }
  Block last = Wrapped(
      "Regression: Werte dieses Programmstands für Tanks über den Eingabebereich (jede Art von "
      "N-variabel, Grundwasser über und unter der Ulme, Sandbett, Setzung, Zug und Unterdruck). "
      "Sie sind keine Verifikation: sie zeigen nur, dass das Programm auf diesem Rechner "
      "dieselben Zahlen gibt wie bei seiner Freigabe.",
      kWidth, "");
  last.push_back("");
  last.push_back(
      "Die Spalten der Tabellen: Soll wie in der Falldatei geschrieben, Ist der Wert des");
  last.push_back(
      "Programms (kürzeste Dezimalzahl seines Werts in einfacher Genauigkeit), Toleranz");
  last.push_back("absolut oder in % des Sollwerts. Zahlen in N und mm.");
  pages.Add(last);
  AddCurvaturePage(pages);
}

void AddCase(Pages& pages, const CaseOutcome& c) {
  // The blank first line sets the case apart from what stands above it, as a case does not start a
  // new page of its own.
  Block head = {"", CaseHeading(c), Rule('-')};
  const auto field = [&](std::string_view label, const std::string& value) {
    // The label takes 9 columns and ": " another 2, which makes up the 11 blanks the later lines
    // are indented by.
    Block lines = Wrapped(value, kWidth, Padded("", 11));
    lines.front().replace(0, 11, Padded(label, 9) + ": ");
    head.insert(head.end(), lines.begin(), lines.end());
  };
  field("Datei", c.fileName + (c.definition && !c.definition->input.empty()
                                   ? ", Eingabe " + c.definition->input
                                   : ""));
  if (c.definition) {
    field("Art", std::string(CaseKindText(c.definition->kind)));
    field("Quelle", c.definition->source);
    if (c.definition->defaultTolerance)
      field("Toleranz",
            c.definition->defaultTolerance->text +
                (c.definition->toleranceNote.empty() ? "" : ": " + c.definition->toleranceNote));
  }
  field("Ergebnis", std::string(StatusWord(c)) + (c.problem.empty() ? "" : " - " + c.problem) +
                        (c.skipped.empty() ? "" : " - " + c.skipped));
  pages.Add(head);
  if (c.definition && !c.definition->notes.empty()) {
    Block notes{""};
    for (const std::string& note : c.definition->notes) {
      // A note that fits behind two blanks is kept as written, because wrapping would squeeze runs
      // of blanks that may line up its figures. On an 80-column page this holds up to 78 columns.
      if (Columns(note) <= static_cast<std::size_t>(kWidth - 2)) {
        notes.push_back("  " + note);
      } else {
        for (const std::string& line : Wrapped(note, kWidth, "    ")) notes.push_back(line);
      }
    }
    // Pieces of 40 lines are shorter than a page, so Add keeps each of them whole: 100 lines go as
    // 40, 40 and 20. std::min stops the last piece at the end of the notes.
    for (std::size_t i = 0; i < notes.size(); i += 40)
      pages.Add(Block(notes.begin() + static_cast<long>(i),
                      notes.begin() + static_cast<long>(std::min(notes.size(), i + 40))));
  }
  if (!c.checks.empty()) {
    // The head is written once per case; rows that go on to a later page follow there without it.
    pages.Add({"", TableHead(), Rule('-')});
    for (const QuantityCheck& check : c.checks) {
      Block row = TableRow(check);
      // A note equal to the case's tolerance note is left out, as it could otherwise repeat under
      // row after row. Other notes join the block of their row, so that both stay on one page.
      if (!check.note.empty() && (!c.definition || check.note != c.definition->toleranceNote))
        for (const std::string& line : Wrapped(check.note, kWidth, "    ")) row.push_back(line);
      pages.Add(row);
    }
  }
}

// The ratios Windels / FE of normal operation for the example and its variants, what they
// mean, and where the shipped deck lies.
void AddLimits(Pages& pages, const MethodLimits& limits) {
  pages.NewPage();
  Block head = {"Grenzen des Verfahrens", Rule('='), ""};
  for (const std::string& line :
       Wrapped("Das Verfahren nach Windels idealisiert den Boden: keine Bettung über 45°, "
               "radiale Federn E-S / r darunter, die Erddrücke als gegebene Lasten. Wie weit "
               "dieses Modell von einem elastischen Boden-Kontinuum abliegt, zeigt der "
               "FE-Vergleich (mulvorak --fe): der Ring mit dem Boden verbunden, Eigengewicht "
               "und Flächenlasten, linear, ohne Einbauvorgang. Die Tabelle nennt das "
               "Verhältnis Windels / FE im normalen Betrieb (NB) für das Rechenbeispiel und "
               "typische Abwandlungen; über 1 liegt das Verfahren für den Wert auf der sicheren "
               "Seite, unter 1 gibt das Kontinuum den größeren Wert, negativ heißt verschiedene "
               "Vorzeichen. Das Verhältnis wird berichtet, nicht geprüft.",
               kWidth, ""))
    head.push_back(line);
  pages.Add(head);
  // Without results the page ends with the reason given. Past this return limits.tanks must hold
  // at least one entry, because the result of max_element is dereferenced.
  if (!limits.missing.empty()) {
    pages.Add({"", limits.missing});
    return;
  }
  Block table = {
      "",
      "Kontinuum gerechnet mit " + limits.solver + ", " +
          std::to_string(std::max_element(limits.tanks.begin(), limits.tanks.end(),
                                          [](const MethodLimitTank& a, const MethodLimitTank& b) {
                                            return a.elements < b.elements;
                                          })
                             ->elements) +
          " Elemente je Tank.",
      "", Padded("Tank", 36) + "    M-F    M-S    M-U    N-F    N-S    N-U", Rule('-')};
  for (const MethodLimitTank& t : limits.tanks) {
    std::string row = Padded(t.label, 36);
    // A tank that could not be calculated shows its failure text in place of the six ratios, and
    // the table goes on with the next one.
    if (!t.failure.empty()) {
      table.push_back(row + t.failure);
      continue;
    }
    const FePoints& w = t.normal.windels;
    const FePoints& f = t.normal.fe;
    for (const auto& [a, b] :
         {std::pair{w.mF, f.mF}, std::pair{w.mS, f.mS}, std::pair{w.mU, f.mU},
          std::pair{w.nF, f.nF}, std::pair{w.nS, f.nS}, std::pair{w.nU, f.nU}}) {
      char cell[32];
      // An FE value of zero has no ratio, so its cell shows a dash. Both formats are 7 columns
      // wide to stand under the heading, which gives rows of 36 + 6 * 7 = 78 columns. 120 against
      // 100 prints 1.20, and values of opposite sign print a negative ratio.
      if (b != 0) std::snprintf(cell, sizeof cell, "%7.2f", a / b);
      else std::snprintf(cell, sizeof cell, "%7s", "-");
      row += cell;
    }
    table.push_back(row);
  }
  pages.Add(table);
  Block deck = {""};
  for (const std::string& line : Wrapped(
           "Die Eingabe des Kontinuums des Rechenbeispiels (normaler Betrieb, Netz h) liegt "
           "als " +
               std::string(kShippedDeckName) +
               " neben den Fällen; ein prüfender "
               "Ingenieur rechnet sie mit \"ccx -i FE-BEISPIEL\" nach und findet die Spannungen "
               "und Koordinaten der Integrationspunkte des Rings in FE-BEISPIEL.dat.",
           kWidth, ""))
    deck.push_back(line);
  pages.Add(deck);
}

void AddSummary(Pages& pages, const SelfTestRun& run) {
  pages.NewPage();
  Block summary = {"3  Zusammenfassung", Rule('='), ""};
  for (const CaseOutcome& c : run.cases) {
    const std::string id = c.definition ? c.definition->id : c.fileName;
    const std::string kind = c.definition ? std::string(CaseKindText(c.definition->kind)) : "";
    // Nine passing checks out of twelve read "9 von 12". A case without checks reads "0 von 0", so
    // only the status word tells what became of it.
    const int passed =
        static_cast<int>(std::count_if(c.checks.begin(), c.checks.end(),
                                       [](const QuantityCheck& q) { return q.passed; }));
    summary.push_back(Padded(id, 8) + Padded(kind, 14) +
                      RightAligned(std::to_string(passed) + " von " +
                                       std::to_string(c.checks.size()),
                                   12) +
                      " Größen  " + std::string(StatusWord(c)));
  }
  if (!run.problem.empty()) {
    summary.push_back("");
    for (const std::string& line : Wrapped(run.problem, kWidth, "")) summary.push_back(line);
  }
  summary.push_back("");
  summary.push_back(SelfTestClosingLine(run));
  pages.Add(summary);
}

}  // namespace

std::string SelfTestClosingLine(const SelfTestRun& run) {
  // Skipped cases are mentioned only when there are some: "12 passed, 0 failed" becomes "12
  // passed, 0 failed, 2 skipped". Cover, summary and standard output share this wording.
  const int skipped = run.Skipped();
  return std::to_string(run.Passed()) + " passed, " + std::to_string(run.Failed()) + " failed" +
         (skipped > 0 ? ", " + std::to_string(skipped) + " skipped" : "");
}

std::string SelfTestSummaryText(const SelfTestRun& run) {
  std::string out;
  for (const CaseOutcome& c : run.cases) {
    const std::string id = c.definition ? c.definition->id : c.fileName;
    // The longest status, "NICHT BESTANDEN", has 15 columns, so a width of 16 leaves one blank
    // before the id.
    out += Padded(std::string(StatusWord(c)), 16) + Padded(id, 7) + " " +
           (c.definition ? c.definition->title : c.fileName) + (c.own ? " (eigener Fall)" : "") +
           "\n";
    if (!c.skipped.empty()) out += "    " + c.skipped + "\n";
    // Only failed cases get past this line. A skipped case has just given its reason, and none of
    // its checks are listed as failures.
    if (c.Passed() || !c.skipped.empty()) continue;
    if (!c.problem.empty()) out += "    " + c.problem + "\n";
    for (const QuantityCheck& q : c.checks) {
      if (q.passed) continue;
      out += "    " + id + ", " + q.quantity + ": Soll " + q.expected +
             (q.tolerance.empty() ? "" : " " + q.tolerance) + ", Ist " + q.got + "\n";
    }
  }
  if (!run.problem.empty()) out += run.problem + "\n";
  return out + SelfTestClosingLine(run) + "\n";
}

// The contents after the cover: every heading (a line over a rule of '=' or '-' that spans
// the page) with the page it stands on, on as many pages as they take; every page's header
// then counts the pages anew.
SelfTestPages WithContents(SelfTestPages pages, const std::string& header) {
  struct Entry {
    std::string heading;
    std::size_t page;  // index in `pages`
  };
  std::vector<Entry> entries;
  // The length test is needed besides the search for other characters: in an empty line
  // find_first_not_of returns npos too, and it would pass as a rule.
  const auto isRule = [](const std::string& line) {
    return line.size() == static_cast<std::size_t>(kWidth) &&
           (line.find_first_not_of('=') == std::string::npos ||
            line.find_first_not_of('-') == std::string::npos);
  };
  // The search starts behind the cover and below the header lines of each page. Any text over a
  // rule of '=' counts as a heading, but over '-' only a case does, which leaves out the heads of
  // tables. Heading and rule must stand on the same page to be found.
  for (std::size_t p = 1; p < pages.size(); ++p)
    for (std::size_t i = 3; i + 1 < pages[p].size(); ++i)
      if (!pages[p][i].empty() && !isRule(pages[p][i]) && isRule(pages[p][i + 1]) &&
          (pages[p][i + 1][0] == '=' || pages[p][i].rfind("Fall ", 0) == 0))
        entries.push_back({pages[p][i], p});
  // Each entry on its rows (a long heading goes on, indented, below), the page at the right
  // of its last row.
  constexpr int kNumber = 6;
  std::vector<std::pair<Block, std::size_t>> rows;  // an entry's rows and its page index
  std::size_t lines = 0;
  for (const Entry& e : entries) {
    // Of 80 columns, 6 are kept for the page number and 4 for the indent of later rows, so the
    // text is wrapped at 70. Wrapped would indent the first row as well, which is why the later
    // ones get their blanks in the loop below.
    Block b = Wrapped(e.heading, kWidth - kNumber - 4, "");
    for (std::size_t i = 1; i < b.size(); ++i) b[i] = "    " + b[i];
    lines += b.size();
    rows.emplace_back(std::move(b), e.page);
  }
  const std::size_t perPage = static_cast<std::size_t>(kPageLines) - 6;
  const std::size_t contentsPages = std::max<std::size_t>(1, (lines + perPage - 1) / perPage);
  // The empty first line holds the place of the page header, which the loop at the end of the
  // function fills in.
  SelfTestPages contents(1, Block{"", Rule('-'), "", "Inhalt", Rule('='), ""});
  for (auto& [block, page] : rows) {
    // The rows of one entry are not divided: when they do not all fit, the whole entry moves to a
    // new contents page.
    if (contents.back().size() + block.size() > static_cast<std::size_t>(kPageLines))
      contents.push_back({"", Rule('-'), ""});
    block.back() = Padded(block.back(), kWidth - kNumber) +
                   RightAligned(std::to_string(page + 1 + contentsPages), kNumber);
    contents.back().insert(contents.back().end(), block.begin(), block.end());
  }
  // `pages` must hold at least the cover, since begin() + 1 is no valid position in an empty
  // vector.
  pages.insert(pages.begin() + 1, contents.begin(), contents.end());
  // This has to follow the insertion, which shifts all pages behind the cover. It replaces only
  // the first line of a page and passes over a page without lines, which has none to replace.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (pages[p].empty()) continue;
    pages[p][0] = Padded(header, kWidth - 10) + RightAligned("Seite " + std::to_string(p + 1), 10);
  }
  return pages;
}

SelfTestPages SelfTestManualPages(const SelfTestRun& run, const SelfTestContext& context) {
  // WithContents below gets the same text and overwrites the header lines with it, so a change
  // made only here would not show in the result.
  Pages pages(context.program + " - Verifikation - " + context.date);
  // The order of the calls is the order of the manual. The cover must come first, because the
  // contents are inserted behind page index 0 and that page is not searched for headings.
  AddCover(pages, run, context);
  AddMethod(pages);
  pages.NewPage();
  pages.Add({"2  Die Fälle", Rule('=')});
  for (const CaseOutcome& c : run.cases) AddCase(pages, c);
  if (context.limits) AddLimits(pages, *context.limits);
  AddSummary(pages, run);
  return WithContents(pages.Take(), context.program + " - Verifikation - " + context.date);
}

std::string SelfTestTextForm(const SelfTestPages& pages) {
  std::string out;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The form feed goes before each page but the first, so none follows the last page.
    if (i > 0) out += "\f";
    for (const std::string& line : pages[i]) out += line + "\n";
  }
  return out;
}

std::string SelfTestPdfForm(const SelfTestPages& pages, const SelfTestContext& context) {
  PdfInfo info;
  info.title = context.program + " - Verifikationshandbuch";
  info.date = context.date;
  PdfDocument document(info);
  PageFurniture furniture;
  furniture.header = context.program + " \u00b7 Verifikationshandbuch";
  furniture.file = context.cpu;
  furniture.footer = context.date + (context.author.empty() ? "" : " \u00b7 " + context.author);
  const int total = static_cast<int>(pages.size());
  for (int i = 0; i < total; ++i) {
    // The callback holds its own copies of the furniture, the index and the total, so it does not
    // depend on the loop variable at the time it is called.
    document.AddPage({pages[static_cast<std::size_t>(i)],
                      [furniture, i, total](cairo_t* cr, double, double) {
                        DrawPageFurniture(cr, furniture, i + 1, total);
                      }});
  }
  return document.Finish();
}

}  // namespace mulvorak
