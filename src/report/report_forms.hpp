// The forms of the report, all rendered from the same pages (never a layout of their own):
// cp437 for the line printer, text (UTF-8) for pagers, mail, diff and text print queues, and
// PDF, which any printer queue takes and which is handed to the checking engineer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/results.hpp"
#include "report/pdf_document.hpp"
#include "report/report.hpp"

namespace mulvorak {

enum class ReportFormat { kCp437, kText, kPdf };

// The format of a name as the command line and MULVORAK_PRINT_FORMAT write it: "cp437",
// "text" or "pdf". Nothing for any other name.
std::optional<ReportFormat> ReportFormatNamed(std::string_view name);
inline constexpr std::string_view kReportFormatNames = "cp437, text, pdf";

// The format a file name asks for by its extension: .pdf, .txt (any case).
std::optional<ReportFormat> ReportFormatOfFile(std::string_view fileName);

// Code page 437 lines ended by CR LF, a form-feed line (FF CR LF) after every page.
std::string Cp437Form(const ReportPages& pages);

// UTF-8 lines ended by LF, a form feed between pages.
std::string TextForm(const ReportPages& pages);

// The document info of a report's PDF: its title names the program, the data file and the
// project; the creation date is the report's date, the author the "Aufgestellt" name, the
// creator the program with its version.
inline constexpr const char* kReportSubject =
    "Tragsicherheits- und Stabilitätsnachweise eines erdgedeckten Stahltanks nach Windels";
PdfInfo ReportPdfInfo(const ReportInput& input);

// The pages of the PDF form in their order: the cover, the summary set as a table (in place
// of the printer's last page), the system sketch, one text page (UTF-8) per report page
// before the summary, one page of ring diagrams per operating load case that is
// computed, the derivation; every page with the running header and the footer
// "Seite x von y".
std::vector<PdfPage> ReportPdfPages(const ReportInput& input, const ReportPages& pages);

// A page of ring diagrams: the picture of the load case above, its table from text row
// kRingTableRow on.
inline constexpr int kRingTableRow = 52;
PdfPage RingDiagramPage(const ReportInput& input, std::string_view caseCode,
                        const LoadCaseResult& result);

// The report in one of its forms. The PDF form throws PdfError when it cannot be made.
std::string RenderReport(const ReportInput& input, ReportFormat format);

}  // namespace mulvorak
