// The section-force screen of an operating load case ("Menü W-5" normal operation, "Menü W-6"
// pressure-less operation, "Menü W-7" recurring pressure test): alpha, load, moment and
// normal force at crown, bottom and springline, with the normal-force components above.
#pragma once

#include <string_view>

#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "data/text_table.hpp"
#include "platform/screen.hpp"
#include "screens/case_places.hpp"

namespace mulvorak {

// Title, subtitle and the column of the subtitle on row 6 (each subtitle ends in column 80).
struct LoadCaseHeading {
  const char* title;     // UTF-8
  const char* subtitle;  // UTF-8
  int column;
};
// The heading of an operating case, as its row of the load-case table holds it.
constexpr LoadCaseHeading HeadingOf(LoadCase c) {
  return {CaseRow(c).screenTitle, CaseRow(c).screenSubtitle, PlaceOf(c).subtitleColumn};
}

// Draws the whole screen of one load case; sets text entry 1 to the title.
void DrawSectionForceScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const LoadCaseHeading& heading, const LoadCaseResult& result);

}  // namespace mulvorak
