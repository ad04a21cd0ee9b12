// The result screen "Auftriebssicherheit": the uplift of the empty tank in ground water, in
// the table of the result screens, reached from the W10 bar by F11 and left by any key.
#pragma once

#include <string_view>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"

namespace mulvorak {

inline constexpr std::string_view kUpliftScreenName = "Auftriebssicherheit";
// Row 2 of W10 for a tank with ground water: F10 as before, and F11 for the uplift.
inline constexpr std::string_view kVerificationUpliftHint =
    " F10 Bemessung der Wanddicke t-I \xFA F11 Auftriebssicherheit ";
inline constexpr std::string_view kUpliftHint =
    " zur\x81"
    "ck zu W10: beliebige Taste ";

// Draws the screen; the tank must have ground water (results.uplift).
void DrawUpliftScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                      const WorkingValues& values, const CalculationResults& results);

}  // namespace mulvorak
