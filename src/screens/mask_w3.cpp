#include "screens/mask_w3.hpp"

#include "data/mask_checks.hpp"
#include "screens/mask_layout.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

constexpr MaskLine kGroup1Lines[] = {
    {11, "mm", "h-Gw", 72},
    {12, "kN/m^3", "gamma-B-Erd", 73},
    {13, "kN/m^3", "gamma-B-E-Gw", 74},
    {14, "kN/m^3", "gamma-B-Hin", 75},
    {15, "kN/m^3", "gamma-B-H-Gw", 77},
    {16, "", "lambda-Einbau", 78, 23},
    {17, "", "j/J od. n/N", 79},
};
constexpr MaskLine kGroup2Line{18, "", "lambda-Betr.", 80};
constexpr MaskLine kGroup3Line{19, "", "j/J od. n/N", 81};
constexpr MaskLine kGroup4Line{20, "N/mm²", "E-S", 82};
constexpr MaskLine kGroup5Lines[] = {
    {21, "", "j/J od. n/N", 83},
    {22, "mm", "f-max", 84},
    {23, "", "F-Setz", 85},
};

// Draws the line of a later group in the input colours, before its editor runs.
void DrawStage(Screen& screen, const TextTable& texts, const MaskLine& line) {
  SetColours(screen, kInputColours);
  WriteMaskLine(screen, texts, line);
}

}  // namespace

void DrawMaskW3(Screen& screen, TextTable& texts, std::string_view fileName) {
  DrawMaskHeader(screen, texts, "Menü W-3", 29, 25, 30, 70, fileName);
  for (const MaskLine& line : kGroup1Lines) WriteMaskLine(screen, texts, line);
}

MaskW3Exit RunMaskW3(Console& console, TextTable& texts, std::string_view fileName,
                     FieldGroups& groups, WorkingValues& values) {
  Screen& screen = console.screen;
  DrawMaskW3(screen, texts, fileName);
  MaskMessages messages(screen);
  const auto edit = [&](FieldGroupId group, std::vector<std::string>& fields, auto check) {
    return EditUntilChecksPass(console, group, fields, messages, check);
  };

  if (!edit(FieldGroupId::kW3Group1, groups.w3Group1,
            [&] { return ConfirmW3Group1(groups.w3Group1, values); })) {
    return MaskW3Exit::kEscaped;
  }

  // lambda-Betr. from the soil report, or derived from the earth cover (its field keeps its
  // text and is not shown).
  if (values.jnLambdaBetr == 1) {
    DrawStage(screen, texts, kGroup2Line);
    if (!edit(FieldGroupId::kW3Group2, groups.w3Group2,
              [&] { return ConfirmW3Group2(groups.w3Group2, values); })) {
      return MaskW3Exit::kEscaped;
    }
  } else {
    DeriveLambdaBetr(values);
  }

  DrawStage(screen, texts, kGroup3Line);
  if (!edit(FieldGroupId::kW3Group3, groups.w3Group3,
            [&] { return ConfirmW3Group3(groups.w3Group3, values); })) {
    return MaskW3Exit::kEscaped;
  }

  if (values.jnES == 1) {
    DrawStage(screen, texts, kGroup4Line);
    if (!edit(FieldGroupId::kW3Group4, groups.w3Group4,
              [&] { return ConfirmW3Group4(groups.w3Group4, values); })) {
      return MaskW3Exit::kEscaped;
    }
  } else {
    DeriveES(values);
  }

  SetColours(screen, kInputColours);
  for (const MaskLine& line : kGroup5Lines) WriteMaskLine(screen, texts, line);
  bool blocked = false;
  if (!edit(FieldGroupId::kW3Group5, groups.w3Group5, [&] {
        const W3Group5Outcome group5 = ConfirmW3Group5(groups.w3Group5, values);
        blocked = group5.settlementBlock;
        return group5.outcome;
      })) {
    return MaskW3Exit::kEscaped;
  }
  if (blocked) {
    // Settlements need the shell length of W-1; the message stays until W-3 is drawn again.
    SetColours(screen, kInputEmphasis);
    screen.Write(kSettlementMessageRow, 11, kSettlementMessage);
    return MaskW3Exit::kSettlementBlocked;
  }
  return MaskW3Exit::kAccepted;
}

}  // namespace mulvorak
