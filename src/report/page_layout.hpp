// The pages of the printed report: its lines page by page, the line counter of the current
// page, the page header, the three ways to start a new page and the fitting of a block to the
// rest of the page. Used by the input listing and the result tables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "report/report.hpp"

namespace mulvorak::report {

inline constexpr std::string_view kMargin = "      ";  // the 6-blank left margin

// The heading lines (each printed after the margin, 72 characters).
inline constexpr std::string_view kHeading1 =
    "========================================================================";
inline constexpr std::string_view kHeading2 =
    " Eingaben   Dimen. Bezeichnung               Erlaeuterungen             ";
inline constexpr std::string_view kHeading3 =
    "----------  -----  -----------  ----------------------------------------";
inline constexpr std::string_view kHeading4 =
    "E r g e b n i s s e   m i t   v i e l e n   Z w i s c h e n w e r t e n ";
inline constexpr std::string_view kHeading5 =
    " Ergebnis   Dimen.    Bezeichnung     Gl.         Erlaeuterungen        ";
inline constexpr std::string_view kHeading6 =
    "----------  -----  -----------------  --  ------------------------------";
inline constexpr std::string_view kHeading7 =
    "Ergebnis   Ort      Bezeichnung      Gl.          Erlaeuterungen        ";
inline constexpr std::string_view kHeading8 =
    "--------  -----  -----------------  ----  ------------------------------";

class PageLayout {
 public:
  explicit PageLayout(const ReportInput& input) : in_(input) {}

  // One line of the current page; it counts on the page.
  void Line(std::string_view text);
  void Empty() { Line({}); }
  void Margin(std::string_view text);                // margin + text
  void Indented(int blanks, std::string_view text);  // n blanks + text
  // Margin + the template filled with the value, the template followed by text entry `entry`.
  void Value(std::string_view templ, int entry, double value);

  // Page 1: page number 1, line counter 0, then the page header.
  void FirstPage();
  // The continuation page of the input listing (page 2, counter 18 after its heads).
  void ContinuationPage();
  // A results page: next page number, header, heading 4 and heading 1 (counter 15).
  void ResultsPage();
  // A page with the page header only, the next page number (the summary page).
  void HeaderPage();
  // True when a block of `need` lines still fits: the counter may not exceed the page
  // length minus the need (a block that exactly fills the page stays).
  bool Fits(int need) const { return counter_ <= in_.pageLength - need; }

  const ReportInput& In() const { return in_; }
  const std::string& Text(int entry) const { return in_.texts.at(static_cast<std::size_t>(entry)); }
  int Counter() const { return counter_; }
  ReportPages Take() { return std::move(pages_); }

 private:
  void NewPage();
  void Header();

  const ReportInput& in_;
  ReportPages pages_{1};
  int counter_ = 0;
  int page_ = 1;
};

}  // namespace mulvorak::report
