// The confirmation of masks W-1, W-2 and W-3 without a screen: each function reads the
// fields of one mask (or W-3 group) into the working values and runs its checks in the
// mask's order, returning the first failure with its message, row, box and field. The masks
// show these outcomes; the batch mode runs the whole chain and reports the same words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// A failed check: the message (code page 437) goes from (row, column) into a saved area
// boxWidth wide and one row high, and the editor starts again on startField.
struct MaskFailure {
  std::string message;
  int row = 0;
  int column = 11;
  int boxWidth = 70;
  int startField = 1;
  int restoresBefore = 0;  // checks that passed before this one (each restored an area)
};

// The result of confirming a mask or group. Every applicable check that passes restores the
// newest saved area on screen (which removes a message an earlier failure left), so the
// screens restore `restores` times, in order, before showing the failure, if any. A check
// that does not apply (for example the psi check when p-Ver is 0) neither passes nor fails.
struct MaskOutcome {
  std::optional<MaskFailure> failure;
  int restores = 0;  // equal to failure->restoresBefore when there is a failure

  bool Passed() const { return !failure.has_value(); }
};

// W-1: reads fields 1-7 into E-I ... L-A, checks E-I, f-y-k-I and r-I (> 0), computes
// t-eff-I (kept even when its check fails) and checks it (> 0); then D := 2 r-I.
MaskOutcome ConfirmW1(const std::vector<std::string>& fields, WorkingValues& v);

// W-2: reads fields 1-5, 8, 9 (unit weight), 11-13; checks h-F, the pressure pair, psi,
// gamma-Beton, then raises field 10 in place ("f" -> "F", "u" -> "U", "s" -> "S"), takes it
// as N-variabel and checks it, then S-E, S-B, S-P. The N-variabel check restores nothing
// when it passes: only the limit checks and the two pressure checks do.
MaskOutcome ConfirmW2(std::vector<std::string>& fields, WorkingValues& v);

// W-3 group 1: h-Gw, the four unit weights, lambda-Einbau, and the answer field 7 (raised in
// place) into j/n-lambda-Betr. Needs h-F and D of W-2 and W-1.
MaskOutcome ConfirmW3Group1(std::vector<std::string>& fields, WorkingValues& v);
// Group 2, shown only when j/n-lambda-Betr. is 1: the typed lambda-Betr. (> 0).
MaskOutcome ConfirmW3Group2(const std::vector<std::string>& fields, WorkingValues& v);
// When j/n-lambda-Betr. is 0: lambda-Betr. derived from h-F and D (the field keeps its text).
void DeriveLambdaBetr(WorkingValues& v);
// Group 3: the answer j/n-E-S (raised in place).
MaskOutcome ConfirmW3Group3(std::vector<std::string>& fields, WorkingValues& v);
// Group 4, shown only when j/n-E-S is 1: the typed E-S (> 0).
MaskOutcome ConfirmW3Group4(const std::vector<std::string>& fields, WorkingValues& v);
// When j/n-E-S is 0: E-S derived from h-F and D (the field keeps its text).
void DeriveES(WorkingValues& v);

// Written at row 22, column 11 in the input emphasis without a box when settlements are given
// without a shell length L-A; the calculation then stays at the W-3 key bar.
inline constexpr std::string_view kSettlementMessage =
    " Bei Setzungen muss im Men\x81 W-1 die Mantell\x84nge L-A angegeben sein ";
inline constexpr int kSettlementMessageRow = 22;

// Group 5: the answer j/n-Sandbett (raised in place), f-max and F-Setz. With f-max not 0 and
// L-A 0 the settlement block is set: no failure, no further check, F-Setz as read. Otherwise
// F-Setz must exceed 0.99999 when f-max is not 0, and an F-Setz below 1 becomes 1.
struct W3Group5Outcome {
  MaskOutcome outcome;
  bool settlementBlock = false;
};
W3Group5Outcome ConfirmW3Group5(std::vector<std::string>& fields, WorkingValues& v);

// What the field editor does to a field on acceptance, for callers without an editor (the
// batch mode): cut to the width or padded with blanks to it, every comma turned into a point.
std::string AcceptedFieldText(std::string_view text, int width);

// The first failing check of the whole chain, for the batch mode.
struct BatchMaskFailure {
  std::string screen;     // "W-1", "W-2" or "W-3"
  int group = 1;          // W-3: group 1 to 5; W-1 and W-2 have one group
  int field = 1;          // the field concerned within its group (the editor's start field)
  std::string label;      // the parameter label of that field, e.g. "r-I"
  int row = 0;            // the screen row of the message
  std::string message;    // code page 437, as the mask shows it
};

// Fills the field groups from lines 11-63 as a calculation on loaded data does, accepts every
// field as the editor would, sets gamma-W and gamma-St, and confirms W-1, W-2 and W-3 (groups
// 1 to 5, with the derivations for an "N" answer) in the masks' order. Returns the first
// failure; the settlement block is a failure at row 22 of W-3 (group 5, field 2, f-max).
std::optional<BatchMaskFailure> ConfirmAllMasks(const LineArray& lines, WorkingValues& v);

}  // namespace mulvorak
