// The derivation (derivation.hpp) typeset as pages of the PDF report, "Nachvollziehbarkeit
// der maßgebenden Werte", in DejaVu Sans: each section a heading, its notes and its lines, the
// equation number at the right; a line too wide for the page goes on below its formula.
#pragma once

#include <vector>

#include "report/pdf_document.hpp"
#include "report/report.hpp"

namespace mulvorak {

inline constexpr const char* kDerivationTitle = "Nachvollziehbarkeit der maßgebenden Werte";

std::vector<PdfPage> DerivationPages(const ReportInput& input);

}  // namespace mulvorak
