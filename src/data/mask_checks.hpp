// The confirmation of masks W-1, W-2 and W-3 without a screen: the fields of one field group
// are read into the working values and checked in the mask's order, as the parameter table
// says, and the first failure comes back as a value: which message, its numbers, the field
// and its row. The masks show it, the batch mode runs the whole chain and reports it, both in
// the words of the message catalogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.hpp"
#include "data/parameter_table.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// Which message a failed check shows. Its id and numbers are given by NoticeOf in
// study/failure_notice, its words by the message catalogue, its place and box by the masks.
enum class MaskMessage {
  kLimit,                // the limit text of the field's row, then " ; richtigen Wert eingeben "
  kNoEffectiveWall,      // t-eff-I <= 0, showing t-eff-I
  kOverpressurePair,     // an operating overpressure without a test overpressure as large
  kUnderpressurePair,    // an operating underpressure without a test underpressure as negative
  kChoice,               // N-variabel neither blank nor F, U or S
  kYesNo,                // an answer neither J nor N
  kWaterAboveCover,      // h-Gw above h-F + D, showing h-F + D
  kSettlementWithoutLA,  // settlements without the shell length L-A (the calculation is held)
};

// A failed check: which message, the field it concerns (the editor starts again there) with
// its screen row from the parameter table, and the number the message shows, kept as the
// message prints it.
struct MaskFailure {
  MaskMessage message = MaskMessage::kLimit;
  FieldGroupId group = FieldGroupId::kW1;
  int startField = 1;
  int row = 0;
  double number = 0;       // kNoEffectiveWall: t-eff-I; kWaterAboveCover: h-F + D
  int restoresBefore = 0;  // checks that passed before this one (each restored an area)
  bool operator==(const MaskFailure&) const = default;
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

// The hold of W-3 group 5 when settlements are given without a shell length L-A: at the row
// of f-max, which the mask writes without a box.
MaskFailure SettlementWithoutLAFailure();

// The confirmation of one field group.
struct GroupOutcome {
  MaskOutcome outcome;
  // W-3 group 5: f-max is not 0 but L-A is: no failure, no further check, F-Setz as read.
  bool settlementBlock = false;
};

// Reads the group's fields into their working values and runs each field's check in the
// fields' order (the parameter table's FieldCheck and limit rule), returning the first
// failure. Numbers and unit weights are read before the first check that is not an answer
// (so group 5 reads f-max and F-Setz only after its answer); answers and the choice are
// raised in place by their checks. After every check of a group passed: W-1 sets D := 2 r-I,
// group 5 raises an F-Setz below 1 to 1. The checks of W-3 need h-F of W-2 and D of W-1.
GroupOutcome ConfirmGroup(FieldGroupId group, std::vector<std::string>& fields, WorkingValues& v);

// When lambda-Betr. or E-S is not typed (its answer "N"): the value derived from h-F and D
// (the field keeps its text).
void DeriveLambdaBetr(WorkingValues& v);
void DeriveES(WorkingValues& v);

// The groups of W-3 in their order: a group with an answer that decides it is shown only
// when that answer is 1 ("J"), else its value is derived. The mask and the batch chain both
// walk this table; the last group can hold the calculation (the settlement block).
struct W3Step {
  FieldGroupId group;
  int WorkingValues::*shownWhen;   // nullptr: always shown
  void (*derive)(WorkingValues&);  // when not shown
};
inline constexpr W3Step kW3Steps[] = {
    {FieldGroupId::kW3Group1, nullptr, nullptr},
    {FieldGroupId::kW3Group2, &WorkingValues::jnLambdaBetr, DeriveLambdaBetr},
    {FieldGroupId::kW3Group3, nullptr, nullptr},
    {FieldGroupId::kW3Group4, &WorkingValues::jnES, DeriveES},
    {FieldGroupId::kW3Group5, nullptr, nullptr},
};

// True when the step's group is edited (and confirmed) rather than derived.
inline bool StepShown(const W3Step& step, const WorkingValues& v) {
  return step.shownWhen == nullptr || v.*step.shownWhen == 1;
}

// What the field editor does to a field on acceptance, for callers without an editor (the
// batch mode): cut to the width or padded with blanks to it, every comma turned into a point.
std::string AcceptedFieldText(std::string_view text, int width);

// Lines 11-63 as the masks hold them once accepted: every field accepted as the editor would,
// a choice or answer letter raised as its check raises it (u -> U, j -> J). The same inputs
// typed or read give the same lines, which is what "changed" compares.
LineArray AsTheMasksAccept(const LineArray& lines);

// Fills the field groups from lines 11-63 as a calculation on loaded data does, accepts every
// field as the editor would, sets gamma-W and gamma-St, and confirms W-1, W-2 and W-3 (groups
// 1 to 5, with the derivations for an "N" answer) in the masks' order. Returns the first
// failure, for the batch mode; the settlement block is the failure SettlementWithoutLAFailure.
std::optional<MaskFailure> ConfirmAllMasks(const LineArray& lines, WorkingValues& v);

}  // namespace mulvorak
