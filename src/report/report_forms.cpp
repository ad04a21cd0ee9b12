#include "report/report_forms.hpp"

#include "data/blanks.hpp"
#include "data/load_cases.hpp"
#include "platform/cp437.hpp"
#include "report/ring_picture.hpp"

namespace mulvorak {

namespace {

struct NamedFormat {
  std::string_view name;
  ReportFormat format;
};
constexpr NamedFormat kFormats[] = {
    {"cp437", ReportFormat::kCp437},
    {"text", ReportFormat::kText},
    {"pdf", ReportFormat::kPdf},
};
constexpr NamedFormat kExtensions[] = {
    {".pdf", ReportFormat::kPdf},
    {".txt", ReportFormat::kText},
};

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<ReportFormat> ReportFormatNamed(std::string_view name) {
  for (const NamedFormat& f : kFormats)
    if (f.name == name) return f.format;
  return std::nullopt;
}

std::optional<ReportFormat> ReportFormatOfFile(std::string_view fileName) {
  for (const NamedFormat& f : kExtensions)
    if (EndsWithIgnoringCase(fileName, f.name)) return f.format;
  return std::nullopt;
}

std::string Cp437Form(const ReportPages& pages) {
  std::string out;
  for (const ReportPage& page : pages) {
    for (const std::string& line : page) {
      out += line;
      out += "\r\n";
    }
    out += "\f\r\n";
  }
  return out;
}

std::string TextForm(const ReportPages& pages) {
  std::string out;
  for (const ReportPage& page : pages) {
    if (&page != &pages.front()) out += '\f';
    for (const std::string& line : page) {
      out += Cp437ToUtf8(line);
      out += '\n';
    }
  }
  return out;
}

PdfInfo ReportPdfInfo(const ReportInput& input) {
  std::string title = "Mulvorak " + Cp437ToUtf8(input.dataFileName);
  const std::string project(WithoutFramingBlanks(input.projectText));
  if (!project.empty()) title += " - " + Cp437ToUtf8(project);
  return {title, input.date};
}

PdfPage RingDiagramPage(const ReportInput& input, std::string_view caseCode,
                        const LoadCaseResult& result) {
  PdfPage page;
  page.lines.assign(kRingTableRow, std::string());
  for (const std::string& line : RingTableLines(result)) page.lines.push_back(line);
  const PictureBox box{kTextLeft, TextRowTop(0), kTextColumns * kTextColumnWidth,
                       TextRowTop(kRingTableRow - 1) - TextRowTop(0)};
  const std::string title = RingPictureTitle(input.dataFileName, input.projectText, caseCode);
  page.draw = [box, title, result](cairo_t* cr, double, double) {
    DrawRingPicture(cr, box, result, title);
  };
  return page;
}

std::vector<PdfPage> ReportPdfPages(const ReportInput& input, const ReportPages& pages) {
  std::vector<PdfPage> out;
  const auto text = [&out](const ReportPage& page) {
    PdfPage& pdfPage = out.emplace_back();
    for (const std::string& line : page) pdfPage.lines.push_back(Cp437ToUtf8(line));
  };
  // The summary, the last page of the report, stays the last page of the document.
  for (std::size_t p = 0; p + 1 < pages.size(); ++p) text(pages[p]);
  const CalculationResults& r = input.results;
  for (const LoadCaseRow& row : kLoadCases) {
    if (const LoadCaseResult* c = r.operating.Get(row.id))
      out.push_back(RingDiagramPage(input, row.code, *c));
  }
  if (!pages.empty()) text(pages.back());
  return out;
}

std::string RenderReport(const ReportInput& input, ReportFormat format) {
  const ReportPages pages = BuildReportPages(input);
  switch (format) {
    case ReportFormat::kCp437: return Cp437Form(pages);
    case ReportFormat::kText: return TextForm(pages);
    case ReportFormat::kPdf: break;
  }
  PdfDocument pdf(ReportPdfInfo(input));
  for (const PdfPage& page : ReportPdfPages(input, pages)) pdf.AddPage(page);
  return pdf.Finish();
}

}  // namespace mulvorak
