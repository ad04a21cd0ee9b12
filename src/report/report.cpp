/*
 * Gathers the values, results and texts of one calculation into a ReportInput and prints them
 * through a single PageLayout that collects the lines as pages. The print calls share that layout,
 * so their order is the order of the report, and Take hands the pages over at the end. BuildReport
 * gives the same pages as line printer bytes.
 */
#include "report/report.hpp"

#include <utility>

#include "platform/cp437.hpp"
#include "report/fe_report.hpp"
#include "report/input_listing.hpp"
#include "report/page_layout.hpp"
#include "report/report_forms.hpp"
#include "report/result_tables.hpp"
#include "report/summary_page.hpp"
#include "report/uplift_page.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

ReportInput FileReportInput(const WorkingValues& values, CalculationResults results,
                            const LineArray& lines, std::string fileName, std::string date) {
  ReportInput input;
  input.values = values;
  input.results = std::move(results);
  input.projectText = PrintableCp437(lines[1]);  // a control code never reaches the printer
  input.positionText = PrintableCp437(lines[2]);
  input.dataFileName = std::move(fileName);
  input.date = std::move(date);
  return input;
}

ReportPages BuildReportPages(const ReportInput& input) {
  report::PageLayout page(input);
  page.FirstPage();
  if (input.values.originalCurvature) {
    page.Margin(Utf8ToCp437(kOriginalCurvatureNote));
    page.Empty();
  }
  report::PrintInputListing(page);
  report::PrintResultTables(page);
  report::PrintUpliftPage(page);
  if (input.fe) {
    page.HeaderPage();
    for (const std::string& line : FeComparisonLines(*input.fe, false)) {
      // Asked before each line, so a long comparison runs on over further header pages.
      if (!page.Fits(1)) page.HeaderPage();
      page.Margin(Utf8ToCp437(line));
    }
  }
  // Must stay last: ReportPdfPages leaves out the final page and sets its own summary instead.
  report::PrintSummaryPage(page);
  return page.Take();
}

std::string BuildReport(const ReportInput& input) { return Cp437Form(BuildReportPages(input)); }

}  // namespace mulvorak
