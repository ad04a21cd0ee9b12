// The summary of the verification as the PDF report's second page: the verdict of the one
// judgement in large type, the table of the computed ratios (label, explanation, load case,
// location, ratio, limit, erfüllt / nicht erfüllt) with the governing row marked, and what the
// verdict covers and what it does not. Set in DejaVu Sans from the summary's model
// (summary_page.hpp), which the printer's summary page prints as lines.
#pragma once

#include "report/pdf_document.hpp"
#include "report/summary_page.hpp"

namespace mulvorak {

PdfPage SummaryPdfPage(const VerdictSummary& summary);

}  // namespace mulvorak
