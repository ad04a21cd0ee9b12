/*
 * Draws the geometry and material mask and runs its single field group through the shared editing
 * loop. The failure of an earlier computation, if there is one, is written over the freshly drawn
 * mask before editing starts.
 */
#include "screens/mask_w1.hpp"

#include "data/mask_checks.hpp"
#include "screens/mask_layout.hpp"
#include "study/failure_notice.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {

void DrawMaskW1(Screen& screen, TextTable& texts, std::string_view fileName,
                const std::optional<CalcFailure>& geometry) {
  DrawMaskHeader(screen, texts, "Menü W-1", 22, 38, 23, 10, fileName);
  WriteGroupLines(screen, texts, FieldGroupId::kW1);
  // Why the last computation came back here (beta, alpha, discriminant, no convergence,
  // division by zero), with its numbers.
  if (geometry) {
    const FailureNotice notice = NoticeOf(*geometry);
    SetColours(screen, kInputEmphasis);
    screen.Write(notice.row, kMaskMessageColumn, notice.message);
    SetColours(screen, kInputColours);
  }
}

bool RunMaskW1(Console& console, TextTable& texts, std::string_view fileName, FieldGroups& groups,
               WorkingValues& values, const std::optional<CalcFailure>& geometry) {
  DrawMaskW1(console.screen, texts, fileName, geometry);
  // Created after the drawing and unaware of the geometry message, which was written straight to
  // the screen; closing the boxes of failed checks therefore does not count it.
  MaskMessages messages(console.screen);
  return EditUntilChecksPass(console, FieldGroupId::kW1, groups, values, messages).has_value();
}

}  // namespace mulvorak
