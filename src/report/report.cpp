#include "report/report.hpp"

#include "report/input_listing.hpp"
#include "report/page_layout.hpp"
#include "report/report_forms.hpp"
#include "report/result_tables.hpp"
#include "report/summary_page.hpp"

namespace mulvorak {

ReportPages BuildReportPages(const ReportInput& input) {
  report::PageLayout page(input);
  page.FirstPage();
  report::PrintInputListing(page);
  report::PrintResultTables(page);
  report::PrintSummaryPage(page);
  return page.Take();
}

std::string BuildReport(const ReportInput& input) { return Cp437Form(BuildReportPages(input)); }

}  // namespace mulvorak
