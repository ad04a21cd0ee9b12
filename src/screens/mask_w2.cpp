#include "screens/mask_w2.hpp"

#include "data/mask_checks.hpp"
#include "screens/mask_layout.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {

void DrawMaskW2(Screen& screen, TextTable& texts, std::string_view fileName) {
  DrawMaskHeader(screen, texts, "Menü W-2", 21, 41, 22, 40, fileName);
  WriteGroupLines(screen, texts, FieldGroupId::kW2);  // rows 16, 17: the unlabelled fields
  // The initials of "First", "Ulme" and "Sohle" in explanation 56: the letters of N-variabel.
  SetColours(screen, kInputEmphasis);
  screen.Write(20, 54, "F");
  screen.Write(20, 61, "U");
  screen.Write(20, 71, "S");
  SetColours(screen, kInputColours);
}

bool RunMaskW2(Console& console, TextTable& texts, std::string_view fileName, FieldGroups& groups,
               WorkingValues& values) {
  DrawMaskW2(console.screen, texts, fileName);
  MaskMessages messages(console.screen);
  return EditUntilChecksPass(console, FieldGroupId::kW2, groups, values, messages).has_value();
}

}  // namespace mulvorak
