#include "screens/mask_w1.hpp"

#include "data/mask_checks.hpp"
#include "screens/mask_layout.hpp"
#include "study/failure_notice.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

constexpr MaskLine kLines[] = {
    {11, "N/mm²", "E-I", 12},  {12, "N/mm²", "f-y-k-I", 13}, {13, "mm", "r-I", 14},
    {14, "mm", "t-I", 15},     {15, "mm", "c-1-I", 16},       {16, "mm", "c-2-I", 17},
    {17, "mm", "L-A", 18},
};

}  // namespace

void DrawMaskW1(Screen& screen, TextTable& texts, std::string_view fileName,
                const std::optional<CalcFailure>& geometry) {
  DrawMaskHeader(screen, texts, "Menü W-1", 22, 38, 23, 10, fileName);
  for (const MaskLine& line : kLines) WriteMaskLine(screen, texts, line);
  // Why the last computation came back here (beta, alpha, discriminant, no convergence,
  // division by zero), with its numbers.
  if (geometry) {
    const FailureNotice notice = NoticeOf(*geometry);
    SetColours(screen, kInputEmphasis);
    screen.Write(notice.row, 11, notice.message);
    SetColours(screen, kInputColours);
  }
}

bool RunMaskW1(Console& console, TextTable& texts, std::string_view fileName,
               FieldGroups& groups, WorkingValues& values,
               const std::optional<CalcFailure>& geometry) {
  DrawMaskW1(console.screen, texts, fileName, geometry);
  MaskMessages messages(console.screen);
  return EditUntilChecksPass(console, FieldGroupId::kW1, groups.w1, messages,
                             [&] { return ConfirmW1(groups.w1, values); });
}

}  // namespace mulvorak
