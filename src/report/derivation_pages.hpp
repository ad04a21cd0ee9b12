// The derivation (derivation.hpp) typeset as pages of the PDF report, "Nachvollziehbarkeit
// der maßgebenden Werte", in DejaVu Sans: each section a heading, its notes and its lines, the
// equation number at the right; a line too wide for the page is wrapped, never cut.
#pragma once

#include <string>
#include <vector>

#include "report/derivation.hpp"

#include "report/pdf_document.hpp"
#include "report/report.hpp"

namespace mulvorak {

inline constexpr const char* kDerivationTitle = "Nachvollziehbarkeit der maßgebenden Werte";

std::vector<PdfPage> DerivationPages(const ReportInput& input);

// One row of a derivation line on the page: its text and how far it is indented (points).
struct DerivationRow {
  std::string text;
  double indent = 0;
};
// The rows of a line in the derivation's font for rows of `width` points: the whole line
// when it fits; else each "= …" part where it fits, a continued row indented under the first
// "=", a part too wide for a row of its own filled word by word under its first word. Every
// row fits; the rows' words are the line's words, none cut off.
std::vector<DerivationRow> LayOutDerivationLine(const DerivationLine& line, double width);
// The width the derivation's pages give a line (left of the equation numbers).
double DerivationLineWidth();

}  // namespace mulvorak
