#include "screens/mask_w2.hpp"

#include "data/mask_checks.hpp"
#include "screens/mask_layout.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

// Rows 16 and 17 hold the two unlabelled fields and nothing else.
constexpr MaskLine kLines[] = {
    {11, "mm", "h-F", 42},
    {12, "N/mm²", "p-B", 44},
    {13, "N/mm²", "p-P", 45},
    {14, "N/mm²", "p-Ver", 47},
    {15, "", "psi", 49},
    {18, "mm", "d-Beton", 54},
    {19, "kN/m^3", "gamma-Beton", 55},
    {20, "", "leer; F, U, S", 56, 23},
    {21, "", "S-E", 57},
    {22, "", "S-B", 58},
    {23, "", "S-P", 59},
};

}  // namespace

void DrawMaskW2(Screen& screen, TextTable& texts, std::string_view fileName) {
  DrawMaskHeader(screen, texts, "Menü W-2", 21, 41, 22, 40, fileName);
  for (const MaskLine& line : kLines) WriteMaskLine(screen, texts, line);
  // The initials of "First", "Ulme" and "Sohle" in explanation 56: the letters of N-variabel.
  SetColours(screen, kInputEmphasis);
  screen.Write(20, 54, "F");
  screen.Write(20, 61, "U");
  screen.Write(20, 71, "S");
  SetColours(screen, kInputColours);
}

bool RunMaskW2(Console& console, TextTable& texts, std::string_view fileName,
               FieldGroups& groups, WorkingValues& values) {
  DrawMaskW2(console.screen, texts, fileName);
  MaskMessages messages(console.screen);
  return EditUntilChecksPass(console, FieldGroupId::kW2, groups.w2, messages,
                             [&] { return ConfirmW2(groups.w2, values); });
}

}  // namespace mulvorak
