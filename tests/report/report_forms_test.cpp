// The forms of the report: the text form is the code page 437 form in UTF-8 with LF, page for
// page; the format names and file extensions the command line and the dialogue take.
#include "report/report_forms.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "report/report_fixtures.hpp"

namespace mulvorak {
namespace {

const std::function<ReportInput()> kTanks[] = {testing::PlainTank, testing::SettledTank,
                                               testing::FullTank};

// The text form split at its form feeds into pages of LF-ended lines.
std::vector<std::vector<std::string>> TextPages(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::size_t start = 0;
  while (start < text.size()) {
    if (text[start] == '\f') {
      pages.emplace_back();
      ++start;
      continue;
    }
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text after the last LF: " << text.substr(start);
      break;
    }
    pages.back().push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}

// The code page 437 form (pinned by the golden files) converted to UTF-8 and LF.
TEST(TextForm, IsTheCp437FormInUtf8PageForPage) {
  for (const auto& tank : kTanks) {
    const ReportInput input = tank();
    const std::string text = RenderReport(input, ReportFormat::kText);
    std::vector<std::vector<std::string>> expected;
    for (const auto& page : testing::PrinterPages(BuildReport(input))) {
      expected.emplace_back();
      for (const std::string& line : page) expected.back().push_back(Cp437ToUtf8(line));
    }
    EXPECT_EQ(TextPages(text), expected);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // Form feeds stand between pages only: the text ends with the last line's LF.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
  }
  // The byte a plain print queue stumbles over is the degree sign of the sand bed.
  EXPECT_NE(RenderReport(testing::FullTank(), ReportFormat::kText)
                .find("Die erstmalige Druckpruefung erfolgt im Sandbett (120\u00b0)\n"),
            std::string::npos);
}

TEST(ReportFormat, NamesAndFileExtensions) {
  EXPECT_EQ(ReportFormatNamed("cp437"), ReportFormat::kCp437);
  EXPECT_EQ(ReportFormatNamed("text"), ReportFormat::kText);
  EXPECT_EQ(ReportFormatNamed("pdf"), ReportFormat::kPdf);
  for (const char* unknown : {"", "PDF", "txt", "cp850", "pdf "})
    EXPECT_EQ(ReportFormatNamed(unknown), std::nullopt) << '"' << unknown << '"';

  struct Case {
    const char* file;
    std::optional<ReportFormat> format;
  };
  const Case cases[] = {
      {"bericht.pdf", ReportFormat::kPdf}, {"BERICHT.PDF", ReportFormat::kPdf},
      {"a/b.txt", ReportFormat::kText},    {"x.Txt", ReportFormat::kText},
      {"bericht.prn", std::nullopt},       {"pdf", std::nullopt},
      {"bericht.pdf.bak", std::nullopt},   {"-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportFormatOfFile(c.file), c.format) << c.file;
}

}  // namespace
}  // namespace mulvorak
