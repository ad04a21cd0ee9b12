#include "screens/mask_w3.hpp"

#include <optional>

#include "data/mask_checks.hpp"
#include "screens/mask_layout.hpp"
#include "study/failure_notice.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {

void DrawMaskW3(Screen& screen, TextTable& texts, std::string_view fileName) {
  DrawMaskHeader(screen, texts, "Menü W-3", 29, 25, 30, 70, fileName);
  WriteGroupLines(screen, texts, kW3Steps[0].group);
}

MaskW3Exit RunMaskW3(Console& console, TextTable& texts, std::string_view fileName,
                     FieldGroups& groups, WorkingValues& values) {
  Screen& screen = console.screen;
  DrawMaskW3(screen, texts, fileName);
  MaskMessages messages(screen);
  for (const W3Step& step : kW3Steps) {
    // A group whose value is derived is not shown; its field keeps its text.
    if (!StepShown(step, values)) {
      step.derive(values);
      continue;
    }
    // The lines of a later group appear in the input colours before its editor runs (the
    // first group, always shown, was drawn with the mask).
    if (&step != &kW3Steps[0]) {
      SetColours(screen, kInputColours);
      WriteGroupLines(screen, texts, step.group);
    }
    const std::optional<GroupOutcome> confirmed =
        EditUntilChecksPass(console, step.group, groups, values, messages);
    if (!confirmed) return MaskW3Exit::kEscaped;
    if (confirmed->settlementBlock) {
      // Settlements need the shell length of W-1; the message stays until W-3 is drawn again.
      const FailureNotice hold = NoticeOf(SettlementWithoutLAFailure());
      SetColours(screen, kInputEmphasis);
      screen.Write(hold.row, kMaskMessageColumn, hold.message);
      return MaskW3Exit::kSettlementBlocked;
    }
  }
  return MaskW3Exit::kAccepted;
}

}  // namespace mulvorak
