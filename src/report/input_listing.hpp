// The first page of the report: the sentences on the choices of the calculation and every
// input, grouped like the masks W-1, W-2 and W-3, with the soil block moved to a
// continuation page when it does not fit.
#pragma once

#include "report/page_layout.hpp"

namespace mulvorak::report {

// Prints the listing after the page header of page 1.
void PrintInputListing(PageLayout& page);

}  // namespace mulvorak::report
