// The last page of every report, "Zusammenfassung der Nachweise": a row per computed
// utilisation ratio in the order of "Menü W10", the verdict of the one judgement and two
// lines on what that verdict covers and what it does not. The summary is a plain model that
// any form can set (a typesetter reads it directly); the printer's lines are made from it here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "report/page_layout.hpp"
#include "study/judgement.hpp"

namespace mulvorak {

inline constexpr std::string_view kSummaryTitle = "Zusammenfassung der Nachweise";
inline constexpr float kRatioLimit = 1.0f;  // the limit every ratio is judged against

// One computed ratio. Texts are code page 437.
struct SummaryRow {
  std::string_view label;     // "alpha-EZ-mb"
  std::string_view equation;  // "7-25", "(14)"
  std::string explanation;    // its explanation of the text table, "Einbauzustand Membran+Biegung"
  std::string_view caseCode;  // "EZ"; "" for alpha-axial
  Location location = Location::First;
  bool located = true;  // the uplift's ratios hold for the whole tank: no location
  float ratio = 0;
  float limit = kRatioLimit;
  bool passes = false;     // the judgement of this ratio alone
  bool governing = false;  // the largest ratio, which the verdict names
};

struct VerdictSummary {
  std::vector<SummaryRow> rows;  // in the order of W10, only those computed
  Judgement judgement;
  std::string verdict;   // "Nachweis erfüllt: größte Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)"
  std::string covers;    // "Erfasst: Ringspannungen (EZ, NB), Axialbeulen aus Setzung"
  std::string excludes;  // "Nicht erfasst: u.a. Auftrieb im Grundwasser, Böden, Stutzen, ..."
  // Information on the scope, no verdict: "Durchmesser außerhalb 800–3000 mm (EN 12285-1)".
  std::vector<std::string> notes;
  std::string curvature;  // the note of the original curvature, when the calculation used it
};

// The summary of a calculation that ran through.
VerdictSummary SummariseVerdict(const WorkingValues& values, const CalculationResults& results,
                                const TextTable& texts);

// The location of a row as the summary writes it ("Sohle", "-" for the uplift).
std::string_view RowLocation(const SummaryRow& row);

// "erfüllt" or "nicht erfüllt" (code page 437).
std::string_view PassText(bool passes);

}  // namespace mulvorak

namespace mulvorak::report {

// A page of its own (the page header, then the summary); the last page of the report.
void PrintSummaryPage(PageLayout& page);

// The lines of the summary after the page header, as PrintSummaryPage prints them.
std::vector<std::string> SummaryLines(const VerdictSummary& summary);

}  // namespace mulvorak::report
