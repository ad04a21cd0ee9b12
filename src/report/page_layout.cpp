#include "report/page_layout.hpp"

#include "data/number_format.hpp"

namespace mulvorak::report {

namespace {

// The program's name in the page line (its date is kProgramDate).
constexpr std::string_view kProgramNameLine = "Programm-Name: Mulvorak";

constexpr std::string_view kContinuationHead =
    "Auflistung aller Eingabe-Daten                   Fortsetzung von Seite 1";

}  // namespace

void PageLayout::Line(std::string_view text) {
  pages_.back().emplace_back(text);
  ++counter_;
}

void PageLayout::Margin(std::string_view text) {
  std::string line(kMargin);
  line += text;
  Line(line);
}

void PageLayout::Indented(int blanks, std::string_view text) {
  std::string line(static_cast<std::size_t>(blanks), ' ');
  line += text;
  Line(line);
}

void PageLayout::Value(std::string_view templ, int entry, double value) {
  std::string filled(templ);
  filled += Text(entry);
  Margin(FormatPicture(filled, value));
}

void PageLayout::FirstPage() {
  page_ = 1;
  counter_ = 0;
  Header();
}

void PageLayout::ContinuationPage() {
  page_ = 2;
  NewPage();
  Header();
  Margin(kContinuationHead);
  Margin(kHeading1);
  Empty();
  Margin(kHeading2);
  Margin(kHeading3);
}

void PageLayout::ResultsPage() {
  ++page_;
  NewPage();
  Header();
  Margin(kHeading4);
  Margin(kHeading1);
}

void PageLayout::HeaderPage() {
  ++page_;
  NewPage();
  Header();
}

// The counter of the new page starts from 0 (on paper, the form feed that ejects the old page
// belongs to no page).
void PageLayout::NewPage() {
  pages_.emplace_back();
  counter_ = 0;
}

void PageLayout::Header() {
  // The page line; only "Seite #" is a picture (the date holds points of its own).
  std::string pageLine(kMargin);
  pageLine += in_.date;
  pageLine += kMargin;
  pageLine += kProgramNameLine;
  pageLine += " - ";
  pageLine += kProgramDate;
  pageLine += kMargin;
  pageLine += FormatPicture("Seite #", static_cast<float>(page_));
  Line(pageLine);
  Empty();
  Indented(10, Text(5));
  Indented(10, Text(7));
  Empty();
  Empty();
  Empty();
  Margin("Projekt   :  " + in_.projectText);
  Margin("Position  :  " + in_.positionText);
  Empty();
  Indented(11, Text(8));
  Indented(11, Text(9));
  Empty();
}

}  // namespace mulvorak::report
