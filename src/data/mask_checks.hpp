// The confirmation of masks W-1, W-2 and W-3 without a screen: the fields of one field group
// are read into the working values and checked in the mask's order, as the parameter table
// says, and the first failure comes back with its message, row, box and field. The masks
// show these outcomes; the batch mode runs the whole chain and reports the same words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.hpp"
#include "data/parameter_table.hpp"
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

// Written at row 22, column 11 in the input emphasis without a box when settlements are given
// without a shell length L-A; the calculation then stays at the W-3 key bar.
inline constexpr std::string_view kSettlementMessage =
    " Bei Setzungen muss im Men\x81 W-1 die Mantell\x84nge L-A angegeben sein ";
inline constexpr int kSettlementMessageRow = 22;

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
GroupOutcome ConfirmGroup(FieldGroupId group, std::vector<std::string>& fields,
                          WorkingValues& v);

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
