// The design search of the wall t-I, shown from the verification screen W10 with F10: the
// candidates around the answer (the answer's row in the result emphasis), the answer itself
// in the result emphasis, and what Enter does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/text_table.hpp"
#include "platform/screen.hpp"
#include "study/design_search.hpp"

namespace mulvorak {

// Rows of candidates the screen shows, and the first row they take.
inline constexpr std::size_t kDesignRows = 11;
inline constexpr int kDesignFirstRow = 11;

// The first candidate shown: the answer in the middle where the list allows, otherwise (no
// answer) the largest candidates.
std::size_t FirstShownCandidate(const DesignSearch& search);

// A failed check in the table, from the column "maßgebend" to one blank before the frame:
// the check's name and its message, as in the batch table but without the mask's name
// ("t-I: alpha > alphagr ( ... )"). Where that is wider than `width`, the message drops its closing advice clauses
// (from the last "; " on) and, if still too wide, its last words, never half a number.
std::string FailedCheckCell(std::string_view check, std::string_view message, std::size_t width);

// Draws the whole screen; text entry 1 keeps the title of W10.
void DrawDesignScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                      const DesignSearch& search);

}  // namespace mulvorak
