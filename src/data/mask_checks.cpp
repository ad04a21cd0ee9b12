#include "data/mask_checks.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

#include "data/checks.hpp"
#include "data/number_format.hpp"
#include "data/numeric.hpp"
#include "data/parameter_table.hpp"

namespace mulvorak {
namespace {

// The checks of one confirmation in their order: counts the passes (each restores the newest
// saved area) and keeps the first failure.
class CheckRun {
 public:
  // A check of field p whose condition must hold; returns true when it fails.
  bool Require(bool holds, MaskMessage message, const Parameter& p, double number = 0) {
    if (holds) {
      ++outcome_.restores;
      return false;
    }
    Fail(message, p, number);
    return true;
  }
  // The limit checks: mode 0, the value must not exceed the limit; otherwise it must exceed it.
  bool Limit(float value, int mode, float limit, MaskMessage message, const Parameter& p,
             double number = 0) {
    return Require(!LimitCheckFails(value, mode, limit), message, p, number);
  }
  // The yes/no answer of field p, raised in place; answer 1 for "J", 0 for "N".
  bool YesNo(std::vector<std::string>& fields, const Parameter& p, int& answer) {
    const std::optional<int> yes = YesNoAnswer(fields[static_cast<std::size_t>(p.field - 1)]);
    if (Require(yes.has_value(), MaskMessage::kYesNo, p)) return true;
    answer = *yes;
    return false;
  }
  // A failure that does not come from a check that could have passed (and restored).
  void Fail(MaskMessage message, const Parameter& p, double number = 0) {
    outcome_.failure = MaskFailure{message, p.group, p.field, p.row, number, outcome_.restores};
  }
  MaskOutcome Result() const { return outcome_; }

 private:
  MaskOutcome outcome_;
};

const std::string& Field(const std::vector<std::string>& fields, int field) {
  return fields.at(static_cast<std::size_t>(field - 1));
}

float Number(const std::vector<std::string>& fields, int field) {
  return ReadValue(Field(fields, field));
}

float UnitWeight(const std::vector<std::string>& fields, int field) {
  return ReadUnitWeight(Field(fields, field));
}

// Every number and unit weight of the group into its working value.
void ReadNumbers(FieldGroupId group, const std::vector<std::string>& fields, WorkingValues& v) {
  for (int field = 1; field <= FieldCount(group); ++field) {
    const Parameter& p = ParameterAt(group, field);
    if (p.target.number == nullptr) continue;
    v.*p.target.number = p.kind == ValueKind::kUnitWeight ? UnitWeight(fields, field)
                                                          : Number(fields, field);
  }
}

bool Applies(LimitWhen when, const WorkingValues& v) {
  switch (when) {
    case LimitWhen::kAlways: return true;
    case LimitWhen::kWithPVer: return v.pVer != 0.0f;
    case LimitWhen::kWithDBeton: return v.dBeton != 0.0f;
    case LimitWhen::kWaterAboveCrown: return v.hGw > v.d;
    case LimitWhen::kWithWater: return v.hGw > 0.0f;
    case LimitWhen::kWithSettlement: return v.fMax != 0.0f;
  }
  return true;
}

// t-eff-I is kept whether or not its check passes.
bool CheckEffectiveWall(CheckRun& run, const Parameter& p, WorkingValues& v) {
  const double tEff =
      static_cast<double>(v.tI) - static_cast<double>(v.c1I) - static_cast<double>(v.c2I);
  v.tEffI = static_cast<float>(tEff);
  return run.Limit(v.tEffI, 1, 0.0f, MaskMessage::kNoEffectiveWall, p, AsShown(tEff));
}

// An operating overpressure needs a test pressure at least as large, an underpressure one at
// least as negative.
bool CheckPressurePair(CheckRun& run, const Parameter& p, const WorkingValues& v) {
  if (v.pB > 0.0f && run.Require(v.pP >= v.pB, MaskMessage::kOverpressurePair, p)) return true;
  return v.pB < 0.0f && run.Require(v.pP <= v.pB, MaskMessage::kUnderpressurePair, p);
}

// A lower-case choice letter raised, as the choice check does.
void RaiseChoice(std::string& choice) {
  if (choice == "f") choice = "F";
  if (choice == "u") choice = "U";
  if (choice == "s") choice = "S";
}

// Fails without a check that could have passed: a pass restores nothing.
bool CheckChoice(CheckRun& run, const Parameter& p, std::vector<std::string>& fields,
                 WorkingValues& v) {
  std::string& choice = fields.at(static_cast<std::size_t>(p.field - 1));
  RaiseChoice(choice);
  v.*p.target.choice = choice.empty() ? ' ' : choice[0];
  if (choice == " " || choice == "F" || choice == "U" || choice == "S") return false;
  run.Fail(MaskMessage::kChoice, p);
  return true;
}

// The message shows the limit h-F + D, not the value. D beyond the float range (r-I above
// 1.7E+38 mm) is taken as 2 r-I in double, so that the message shows the sum's digits
// instead of an infinity.
bool CheckWaterLevel(CheckRun& run, const Parameter& p, const WorkingValues& v) {
  const double d = std::isfinite(v.d) ? static_cast<double>(v.d) : 2.0 * static_cast<double>(v.rI);
  const double topExact = static_cast<double>(v.hF) + d;
  const float top = static_cast<float>(topExact);
  return run.Limit(v.*p.target.number, 0, top, MaskMessage::kWaterAboveCover, p, AsShown(topExact));
}

// The check of one field; true when the confirmation stops here (a failure, or the
// settlement block).
bool CheckField(CheckRun& run, const Parameter& p, std::vector<std::string>& fields,
                WorkingValues& v, bool& settlementBlock) {
  switch (p.check) {
    case FieldCheck::kNoCheck: return false;
    case FieldCheck::kLimitCheck:
      return Applies(p.limit.when, v) &&
             run.Limit(v.*p.target.number, p.limit.mode, p.limit.limit, MaskMessage::kLimit, p);
    case FieldCheck::kWallCheck: return CheckEffectiveWall(run, p, v);
    case FieldCheck::kPressureCheck: return CheckPressurePair(run, p, v);
    case FieldCheck::kChoiceCheck: return CheckChoice(run, p, fields, v);
    case FieldCheck::kAnswerCheck: return run.YesNo(fields, p, v.*p.target.answer);
    case FieldCheck::kWaterLevelCheck: return CheckWaterLevel(run, p, v);
    case FieldCheck::kSettlementCheck:
      // Settlements need the shell length: the calculation is held at the W-3 key bar.
      settlementBlock = v.*p.target.number != 0.0f && v.lA == 0.0f;
      return settlementBlock;
  }
  return false;
}

}  // namespace

GroupOutcome ConfirmGroup(FieldGroupId group, std::vector<std::string>& fields, WorkingValues& v) {
  GroupOutcome out;
  CheckRun run;
  bool numbersRead = false;
  for (int field = 1; field <= FieldCount(group); ++field) {
    const Parameter& p = ParameterAt(group, field);
    if (!numbersRead && p.check != FieldCheck::kAnswerCheck) {
      ReadNumbers(group, fields, v);
      numbersRead = true;
    }
    if (CheckField(run, p, fields, v, out.settlementBlock)) {
      out.outcome = run.Result();
      return out;
    }
  }
  if (group == FieldGroupId::kW1) v.d = static_cast<float>(2.0 * static_cast<double>(v.rI));
  if (group == FieldGroupId::kW3Group5 && v.fSetz < 1.0f) v.fSetz = 1.0f;
  out.outcome = run.Result();
  return out;
}

MaskFailure SettlementWithoutLAFailure() {
  const Parameter& fMax = FindParameter("f-max");
  return {MaskMessage::kSettlementWithoutLA, fMax.group, fMax.field, fMax.row, 0, 0};
}

void DeriveLambdaBetr(WorkingValues& v) {
  v.lambdaBetr = DeriveLambdaBetrAndES(v.hF, v.d).lambdaBetr;
}

void DeriveES(WorkingValues& v) { v.eS = DeriveLambdaBetrAndES(v.hF, v.d).eS; }

std::string AcceptedFieldText(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  for (char& c : out) {
    if (c == ',') c = '.';
  }
  return out;
}

namespace {

void AcceptGroup(FieldGroups& groups, FieldGroupId id) {
  auto& fields = GroupFields(groups, id);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i] = AcceptedFieldText(fields[i], ParameterAt(id, static_cast<int>(i) + 1).width);
  }
}

}  // namespace

LineArray AsTheMasksAccept(const LineArray& lines) {
  FieldGroups groups = FieldGroupsFromLines(lines);
  for (int id = 0; id < kFieldGroupCount; ++id) AcceptGroup(groups, static_cast<FieldGroupId>(id));
  for (const Parameter& p : kParameters) {
    if (p.fileLine == 0) continue;
    std::string& field = GroupFields(groups, p.group)[static_cast<std::size_t>(p.field - 1)];
    // The letter alone: the accepted field is padded to its width of one.
    if (p.check == FieldCheck::kChoiceCheck) RaiseChoice(field);
    if (p.check == FieldCheck::kAnswerCheck) (void)YesNoAnswer(field);
  }
  LineArray accepted = lines;
  FieldGroupsToLines(groups, accepted);
  return accepted;
}

std::optional<MaskFailure> ConfirmAllMasks(const LineArray& lines, WorkingValues& v) {
  FieldGroups groups = FieldGroupsFromLines(lines);
  for (int id = 0; id < kFieldGroupCount; ++id) AcceptGroup(groups, static_cast<FieldGroupId>(id));
  SetCalculationConstants(v);

  const auto confirm = [&](FieldGroupId id) {
    return ConfirmGroup(id, GroupFields(groups, id), v);
  };
  if (auto f = confirm(FieldGroupId::kW1).outcome.failure) return f;
  if (auto f = confirm(FieldGroupId::kW2).outcome.failure) return f;
  for (const W3Step& step : kW3Steps) {
    if (!StepShown(step, v)) {
      step.derive(v);
      continue;
    }
    const GroupOutcome out = confirm(step.group);
    if (out.outcome.failure) return out.outcome.failure;
    if (out.settlementBlock) return SettlementWithoutLAFailure();
  }
  return std::nullopt;
}

}  // namespace mulvorak
