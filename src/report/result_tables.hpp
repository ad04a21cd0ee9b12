// What the report prints after the inputs: the results page with the intermediate results, the
// buckling check and the section forces, then the stress table and the comparison stresses,
// each fitted to the page.
#pragma once

#include "report/page_layout.hpp"

namespace mulvorak::report {

// Starts the results page and prints everything after the input listing (not the final
// form feed).
void PrintResultTables(PageLayout& page);

}  // namespace mulvorak::report
