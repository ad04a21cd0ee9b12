#include "report/report.hpp"

#include "report/input_listing.hpp"
#include "report/page_layout.hpp"
#include "report/result_tables.hpp"

namespace mulvorak {

std::string BuildReport(const ReportInput& input) {
  report::PageLayout page(input);
  page.FirstPage();
  report::PrintInputListing(page);
  report::PrintResultTables(page);
  page.End();
  return page.Take();
}

}  // namespace mulvorak
