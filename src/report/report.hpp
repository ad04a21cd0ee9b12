// The printed report of one finished calculation: all inputs, the intermediate results, the
// section forces, the stress table and the comparison stresses, and last the summary of the
// verification with its verdict (summary_page.hpp), as pages of lines; its forms
// (report_forms.hpp) render those pages for a printer, a text file or a PDF.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/results.hpp"
#include "data/data_file.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "study/fe_comparison.hpp"

namespace mulvorak {

inline constexpr int kReportPageLength = 64;  // printed lines per page
// The program's date, as the page line of the report and --version write it.
inline constexpr const char* kProgramDate = "Stand: 12.10.2006";

// Who made the report and who checks it, and what it was made from and with: the cover,
// the running header and footer and the document info of the PDF form (the code page 437
// and text forms do not print them). Texts are UTF-8; an empty name, date or index leaves
// its field blank, to be filled in by hand.
struct ReportDocument {
  std::string author;          // "Aufgestellt"
  std::string checker;         // "Geprüft"
  std::string revision;        // "Index"
  std::string programVersion;  // "1.0.0"
  std::string fileChanged;     // the input file's last change, "dd.mm.yyyy hh:mm"
  std::string fileDigest;      // SHA-256 of the input file's bytes, 64 hex digits
  std::string fileNote;        // why there is no digest (the inputs differ from the file)
  std::string verification;    // "Verifikation: N Fälle bestanden (mulvorak --selftest)"
};

// Everything the report prints from. Texts are code page 437.
struct ReportInput {
  WorkingValues values;               // the working values of the finished calculation
  CalculationResults results;         // what the computation stored
  std::string projectText;            // "Projekt   :  " line (59 characters as typed)
  std::string positionText;           // "Position  :  " line
  std::string dataFileName;           // current data-file name, e.g. "TANK1.ZUB"
  std::string date;                   // dd.mm.yyyy
  TextTable texts = MakeTextTable();  // the report uses the entries without umlauts
  int pageLength = kReportPageLength;
  ReportDocument document;
  // --print --fe: the continuum comparison, a page before the summary.
  std::optional<FeComparison> fe;
};

// The report of an input file's calculation: project and position texts from the file's lines
// 1 and 2, the file's name, the report date (the texts, page length and document as default).
ReportInput FileReportInput(const WorkingValues& values, CalculationResults results,
                            const LineArray& lines, std::string fileName, std::string date);

// One printed page: its lines in code page 437, without line ends, at most pageLength.
using ReportPage = std::vector<std::string>;
using ReportPages = std::vector<ReportPage>;

// The whole report, from "Seite 1" to the summary page, which is always the last. Pure: the
// same input gives the same pages. A result that the working values call for but the results
// do not hold (a broken calling convention, not a user's error) throws std::logic_error.
ReportPages BuildReportPages(const ReportInput& input);

// The report as the line printer takes it: the code page 437 form of BuildReportPages
// (lines ended by CR LF, a form-feed line after every page).
std::string BuildReport(const ReportInput& input);

}  // namespace mulvorak
