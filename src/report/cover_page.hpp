// The cover of the PDF report ("Statische Berechnung"): what was verified and by which
// method, project and position, the input file with its last change and digest, program and
// report date, the contents with their pages, and the fields "Aufgestellt", "Geprüft" and
// "Index" to sign.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/pdf_document.hpp"
#include "report/report.hpp"

namespace mulvorak {

struct ContentsEntry {
  std::string title;  // UTF-8
  int page = 0;       // its first page, from 1 (the cover)
};

// The digest as the cover shows it: its first 16 hex digits.
inline constexpr std::size_t kCoverDigestDigits = 16;

PdfPage CoverPage(const ReportInput& input, const std::vector<ContentsEntry>& contents);

}  // namespace mulvorak
