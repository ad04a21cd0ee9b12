// The section-force screen of an operating load case ("Menü W-5" normal operation, "Menü W-6"
// pressure-less operation, "Menü W-7" recurring pressure test): alpha, load, moment and
// normal force at crown, bottom and springline, with the normal-force components above.
#pragma once

#include <string_view>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "platform/screen.hpp"

namespace mulvorak {

// Title, subtitle and the column of the subtitle on row 6 (each subtitle ends in column 80).
struct LoadCaseHeading {
  const char* title;     // UTF-8
  const char* subtitle;  // UTF-8
  int column;
};
inline constexpr LoadCaseHeading kNormalOperation{"Menü W-5", " Normaler Betrieb ", 63};
inline constexpr LoadCaseHeading kPressurelessOperation{"Menü W-6", " Druckloser Betrieb ", 61};
inline constexpr LoadCaseHeading kRecurringPressureTest{"Menü W-7", " Wiederkehrende Druckprüfung ",
                                                        52};

// Draws the whole screen of one load case; sets text entry 1 to the title.
void DrawSectionForceScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const LoadCaseHeading& heading, const LoadCaseResult& result);

}  // namespace mulvorak
