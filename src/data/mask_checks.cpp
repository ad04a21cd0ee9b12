#include "data/mask_checks.hpp"

#include <cmath>

#include "data/checks.hpp"
#include "data/number_format.hpp"
#include "data/numeric.hpp"
#include "data/parameter_table.hpp"

namespace mulvorak {
namespace {

// Second text of every limit message.
constexpr std::string_view kRightValue = " ; richtigen Wert eingeben ";

// The checks of one confirmation in their order: counts the passes (each restores the newest
// saved area) and keeps the first failure.
class CheckRun {
 public:
  // A check whose condition must hold; returns true when it fails.
  bool Require(bool holds, std::string message, int row, int startField, int boxWidth = 70) {
    if (holds) {
      ++outcome_.restores;
      return false;
    }
    outcome_.failure = MaskFailure{std::move(message), row, 11, boxWidth, startField,
                                   outcome_.restores};
    return true;
  }
  // The limit checks: mode 0, the value must not exceed the limit; otherwise it must exceed it.
  bool Limit(float value, int mode, float limit, std::string message, int row, int startField) {
    return Require(!LimitCheckFails(value, mode, limit), std::move(message), row, startField);
  }
  // The yes/no answer of field `field` (from 1), raised in place; answer 1 for "J", 0 for "N".
  bool YesNo(std::vector<std::string>& fields, int field, int row, int& answer) {
    const std::optional<int> yes = YesNoAnswer(fields[static_cast<std::size_t>(field - 1)]);
    if (Require(yes.has_value(), std::string(kYesNoMessage), row, field)) return true;
    answer = *yes;
    return false;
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

}  // namespace

MaskOutcome ConfirmW1(const std::vector<std::string>& fields, WorkingValues& v) {
  v.eI = Number(fields, 1);
  v.fYkI = Number(fields, 2);
  v.rI = Number(fields, 3);
  v.tI = Number(fields, 4);
  v.c1I = Number(fields, 5);
  v.c2I = Number(fields, 6);
  v.lA = Number(fields, 7);

  CheckRun run;
  // W-1: field i stands on row 10 + i, where its message goes.
  if (run.Limit(v.eI, 1, 0.0f, LimitMessage(" E-I <= 0", kRightValue), 11, 1)) return run.Result();
  if (run.Limit(v.fYkI, 1, 0.0f, LimitMessage(" f-y-k-I <= 0", kRightValue), 12, 2)) {
    return run.Result();
  }
  if (run.Limit(v.rI, 1, 0.0f, LimitMessage(" r-I <= 0", kRightValue), 13, 3)) return run.Result();
  // t-eff-I is kept whether or not its check passes.
  const double tEff =
      static_cast<double>(v.tI) - static_cast<double>(v.c1I) - static_cast<double>(v.c2I);
  v.tEffI = static_cast<float>(tEff);
  if (run.Limit(v.tEffI, 1, 0.0f,
                LimitMessageWithNumber(" t-eff-I <= 0 ( = ", AsShown(tEff),
                                       ") ; t-I muss entsprechend erh\x94ht werden "),
                14, 4)) {
    return run.Result();
  }
  v.d = static_cast<float>(2.0 * static_cast<double>(v.rI));
  return run.Result();
}

MaskOutcome ConfirmW2(std::vector<std::string>& fields, WorkingValues& v) {
  v.hF = Number(fields, 1);
  v.pB = Number(fields, 2);
  v.pP = Number(fields, 3);
  v.pVer = Number(fields, 4);
  v.psi = Number(fields, 5);
  v.dBeton = Number(fields, 8);
  v.gammaBeton = UnitWeight(fields, 9);
  v.sE = Number(fields, 11);
  v.sB = Number(fields, 12);
  v.sP = Number(fields, 13);

  CheckRun run;
  if (run.Limit(v.hF, 1, 999.999f, LimitMessage(" h-F < 1000", kRightValue), 11, 1)) {
    return run.Result();
  }
  // An operating overpressure needs a test pressure at least as large, an underpressure one
  // at least as negative.
  if (v.pB > 0.0f &&
      run.Require(v.pP >= v.pB,
                  " bei Betriebs\x81" "berdruck muss ein Pr\x81" "f\x81" "berdruck eingegeben werden ",
                  13, 3, 64)) {
    return run.Result();
  }
  if (v.pB < 0.0f &&
      run.Require(v.pP <= v.pB,
                  " bei Betriebsunterdruck muss ein Pr\x81" "funterdruck eingegeben werden ", 13, 3,
                  66)) {
    return run.Result();
  }
  if (v.pVer != 0.0f &&
      run.Limit(v.psi, 1, 0.99999f, LimitMessage(" psi < 1", kRightValue), 15, 5)) {
    return run.Result();
  }
  if (v.dBeton != 0.0f &&
      run.Limit(v.gammaBeton, 1, 0.0f, LimitMessage(" gamma-Bet <= 0", kRightValue), 19, 9)) {
    return run.Result();
  }

  std::string& choice = fields.at(9);
  if (choice == "f") choice = "F";
  if (choice == "u") choice = "U";
  if (choice == "s") choice = "S";
  v.nVariabel = choice.empty() ? ' ' : choice[0];
  const bool validChoice = choice == " " || choice == "F" || choice == "U" || choice == "S";
  if (!validChoice) {
    // Written directly into a 60-wide box; a pass restores nothing.
    MaskOutcome out = run.Result();
    out.failure = MaskFailure{
        " Nur Eingabe  ' '  oder  'F'  oder  'U'  oder  'S'  m\x94glich ", 20, 11, 60, 10,
        out.restores};
    return out;
  }

  // S-E, S-B, S-P: fields 11 to 13 on rows 21 to 23.
  if (run.Limit(v.sE, 1, 0.99999f, LimitMessage(" S-E < 1", kRightValue), 21, 11)) {
    return run.Result();
  }
  if (run.Limit(v.sB, 1, 0.99999f, LimitMessage(" S-B < 1", kRightValue), 22, 12)) {
    return run.Result();
  }
  run.Limit(v.sP, 1, 0.99999f, LimitMessage(" S-P < 1", kRightValue), 23, 13);
  return run.Result();
}

MaskOutcome ConfirmW3Group1(std::vector<std::string>& fields, WorkingValues& v) {
  v.hGw = Number(fields, 1);
  v.gammaBErd = UnitWeight(fields, 2);
  v.gammaBEGw = UnitWeight(fields, 3);
  v.gammaBHin = UnitWeight(fields, 4);
  v.gammaBHGw = UnitWeight(fields, 5);
  v.lambdaEinbau = Number(fields, 6);

  CheckRun run;
  // The message shows the limit h-F + D, not the value.
  // D beyond the float range (r-I above 1.7E+38 mm) is taken as 2 r-I in double, so that the
  // message shows the sum's digits instead of an infinity.
  const double d = std::isfinite(v.d) ? static_cast<double>(v.d) : 2.0 * static_cast<double>(v.rI);
  const double topExact = static_cast<double>(v.hF) + d;
  const float top = static_cast<float>(topExact);
  if (run.Limit(v.hGw, 0, top,
                LimitMessageWithNumber(" h-Gw > (h-F + D) ( =", AsShown(topExact),
                                       ") ; richtigen Wert eingeben "),
                11, 1)) {
    return run.Result();
  }
  if (run.Limit(v.gammaBErd, 1, 0.0f, LimitMessage(" gamma-B-Erd <= 0", kRightValue), 12, 2)) {
    return run.Result();
  }
  // The earth cover's unit weight under groundwater matters only when the water is above
  // the crown, the backfill's only when there is groundwater at all.
  if (v.hGw > v.d &&
      run.Limit(v.gammaBEGw, 1, 0.0f, LimitMessage(" gamma-B-E-Gw <= 0", kRightValue), 13, 3)) {
    return run.Result();
  }
  if (run.Limit(v.gammaBHin, 1, 0.0f, LimitMessage(" gamma-B-Hin <= 0", kRightValue), 14, 4)) {
    return run.Result();
  }
  if (v.hGw > 0.0f &&
      run.Limit(v.gammaBHGw, 1, 0.0f, LimitMessage(" gamma-B-H-Gw <= 0", kRightValue), 15, 5)) {
    return run.Result();
  }
  if (run.Limit(v.lambdaEinbau, 1, 0.0f, LimitMessage(" lambda-Einbau <= 0", kRightValue), 16,
                6)) {
    return run.Result();
  }
  run.YesNo(fields, 7, 17, v.jnLambdaBetr);
  return run.Result();
}

MaskOutcome ConfirmW3Group2(const std::vector<std::string>& fields, WorkingValues& v) {
  v.lambdaBetr = Number(fields, 1);
  CheckRun run;
  run.Limit(v.lambdaBetr, 1, 0.0f, LimitMessage(" lambda-Betrieb <= 0", kRightValue), 18, 1);
  return run.Result();
}

void DeriveLambdaBetr(WorkingValues& v) { v.lambdaBetr = DeriveLambdaBetrAndES(v.hF, v.d).lambdaBetr; }

MaskOutcome ConfirmW3Group3(std::vector<std::string>& fields, WorkingValues& v) {
  CheckRun run;
  run.YesNo(fields, 1, 19, v.jnES);
  return run.Result();
}

MaskOutcome ConfirmW3Group4(const std::vector<std::string>& fields, WorkingValues& v) {
  v.eS = Number(fields, 1);
  CheckRun run;
  run.Limit(v.eS, 1, 0.0f, LimitMessage(" E-S <= 0", kRightValue), 20, 1);
  return run.Result();
}

void DeriveES(WorkingValues& v) { v.eS = DeriveLambdaBetrAndES(v.hF, v.d).eS; }

W3Group5Outcome ConfirmW3Group5(std::vector<std::string>& fields, WorkingValues& v) {
  W3Group5Outcome out;
  CheckRun run;
  if (run.YesNo(fields, 1, 21, v.jnSandbett)) {
    out.outcome = run.Result();
    return out;
  }
  v.fMax = Number(fields, 2);
  v.fSetz = Number(fields, 3);
  if (v.fMax != 0.0f) {
    if (v.lA == 0.0f) {
      // Settlements need the shell length: the calculation is held at the W-3 key bar.
      out.settlementBlock = true;
      out.outcome = run.Result();
      return out;
    }
    if (run.Limit(v.fSetz, 1, 0.99999f, LimitMessage(" F-Setz < 1", kRightValue), 23, 3)) {
      out.outcome = run.Result();
      return out;
    }
  }
  if (v.fSetz < 1.0f) v.fSetz = 1.0f;
  out.outcome = run.Result();
  return out;
}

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

std::optional<BatchMaskFailure> AsBatchFailure(const MaskOutcome& outcome, const char* screen,
                                               FieldGroupId id, int group) {
  if (outcome.Passed()) return std::nullopt;
  const MaskFailure& f = *outcome.failure;
  return BatchMaskFailure{screen, group, f.startField,
                          std::string(ParameterAt(id, f.startField).label), f.row, f.message};
}

}  // namespace

std::optional<BatchMaskFailure> ConfirmAllMasks(const LineArray& lines, WorkingValues& v) {
  FieldGroups groups = FieldGroupsFromLines(lines);
  for (int id = 0; id < kFieldGroupCount; ++id) AcceptGroup(groups, static_cast<FieldGroupId>(id));
  SetCalculationConstants(v);

  if (auto f = AsBatchFailure(ConfirmW1(groups.w1, v), "W-1", FieldGroupId::kW1, 1)) return f;
  if (auto f = AsBatchFailure(ConfirmW2(groups.w2, v), "W-2", FieldGroupId::kW2, 1)) return f;
  if (auto f = AsBatchFailure(ConfirmW3Group1(groups.w3Group1, v), "W-3",
                              FieldGroupId::kW3Group1, 1)) {
    return f;
  }
  if (v.jnLambdaBetr == 1) {
    if (auto f = AsBatchFailure(ConfirmW3Group2(groups.w3Group2, v), "W-3",
                                FieldGroupId::kW3Group2, 2)) {
      return f;
    }
  } else {
    DeriveLambdaBetr(v);
  }
  if (auto f = AsBatchFailure(ConfirmW3Group3(groups.w3Group3, v), "W-3",
                              FieldGroupId::kW3Group3, 3)) {
    return f;
  }
  if (v.jnES == 1) {
    if (auto f = AsBatchFailure(ConfirmW3Group4(groups.w3Group4, v), "W-3",
                                FieldGroupId::kW3Group4, 4)) {
      return f;
    }
  } else {
    DeriveES(v);
  }
  const W3Group5Outcome last = ConfirmW3Group5(groups.w3Group5, v);
  if (auto f = AsBatchFailure(last.outcome, "W-3", FieldGroupId::kW3Group5, 5)) return f;
  if (last.settlementBlock) {
    return BatchMaskFailure{"W-3", 5, 2, "f-max", kSettlementMessageRow,
                            std::string(kSettlementMessage)};
  }
  return std::nullopt;
}

}  // namespace mulvorak
