#include "study/verification_quantities.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/load_cases.hpp"

namespace mulvorak {

namespace {

using Value = std::optional<double>;
using Accessor = OutputAccessor;
using Quantity = OutputField;

// Members of a struct as quantities of the table.
template <class F>
Accessor Of(F f) {
  return [f](const WorkingValues& in, const CalculationResults& r) -> Value { return f(in, r); };
}

// The rows of one operating load case, its code before each label.
void AddOperatingCase(std::vector<Quantity>& table, const std::string& code,
                      std::function<const LoadCaseResult*(const CalculationResults&)> pick) {
  struct Member {
    std::string_view label, unit;
    std::function<Value(const LoadCaseResult&)> get;
  };
  const Member members[] = {
      {"p-i", "N/mm²", [](const LoadCaseResult& c) { return c.pI; }},
      {"alpha-F", "", [](const LoadCaseResult& c) { return c.alphaF; }},
      {"alpha-S", "", [](const LoadCaseResult& c) { return c.alphaS; }},
      {"alpha-U", "", [](const LoadCaseResult& c) { return c.alphaU; }},
      {"M-F", "Nmm/mm", [](const LoadCaseResult& c) { return c.mF; }},
      {"N-F", "N/mm", [](const LoadCaseResult& c) { return c.nF; }},
      {"N0-F", "N/mm", [](const LoadCaseResult& c) { return c.n0F; }},
      {"Nt-F", "N/mm", [](const LoadCaseResult& c) { return c.ntF; }},
      {"Nr-F", "N/mm", [](const LoadCaseResult& c) { return c.nrF; }},
      {"M-S", "Nmm/mm", [](const LoadCaseResult& c) { return c.mS; }},
      {"N-S", "N/mm", [](const LoadCaseResult& c) { return c.nS; }},
      {"N0-S", "N/mm", [](const LoadCaseResult& c) { return c.n0S; }},
      {"Nt-S", "N/mm", [](const LoadCaseResult& c) { return c.ntS; }},
      {"Nr-S", "N/mm", [](const LoadCaseResult& c) { return c.nrS; }},
      {"min-M-U", "Nmm/mm", [](const LoadCaseResult& c) { return c.mUIsMin ? Value(c.mU) : Value(); }},
      {"max-M-U", "Nmm/mm", [](const LoadCaseResult& c) { return c.mUIsMin ? Value() : Value(c.mU); }},
      {"fi-min-M-U", "°", [](const LoadCaseResult& c) { return c.mUIsMin ? Value(c.fiMU) : Value(); }},
      {"fi-max-M-U", "°", [](const LoadCaseResult& c) { return c.mUIsMin ? Value() : Value(c.fiMU); }},
      {"zugeh-N-U", "N/mm", [](const LoadCaseResult& c) { return c.zugehNU; }},
      {"N0-U", "N/mm", [](const LoadCaseResult& c) { return c.n0U; }},
      {"Nt-U", "N/mm", [](const LoadCaseResult& c) { return c.ntU; }},
      {"Nr-U", "N/mm", [](const LoadCaseResult& c) { return c.nrU; }},
      {"w-F", "mm", [](const LoadCaseResult& c) { return c.wF; }},
  };
  for (const Member& m : members) {
    table.push_back({code + " " + std::string(m.label), m.unit,
                     [pick, get = m.get](const WorkingValues&, const CalculationResults& r) -> Value {
                       const LoadCaseResult* c = pick(r);
                       return c ? get(*c) : Value();
                     }});
  }
}

// The rows of an assembly state (ED, EZ): its set, the springline moment by its kind.
void AddAssemblyCase(std::vector<Quantity>& table, const std::string& code, std::string_view mU,
                     std::function<std::optional<SectionForceSet>(const CalculationResults&)> pick) {
  struct Member {
    std::string_view label, unit;
    float SectionForceSet::*field;
  };
  const Member members[] = {
      {"M-F", "Nmm/mm", &SectionForceSet::mF}, {"N-F", "N/mm", &SectionForceSet::nF},
      {"M-S", "Nmm/mm", &SectionForceSet::mS}, {"N-S", "N/mm", &SectionForceSet::nS},
      {mU, "Nmm/mm", &SectionForceSet::mU},    {"zugeh-N-U", "N/mm", &SectionForceSet::zugehNU},
  };
  for (const Member& m : members)
    table.push_back({code + " " + std::string(m.label), m.unit,
                     [pick, field = m.field](const WorkingValues&, const CalculationResults& r) -> Value {
                       const std::optional<SectionForceSet> s = pick(r);
                       return s ? Value(*s.*field) : Value();
                     }});
}

// The stress verification of one load case: hoop stresses with the code before the label,
// the ratios alpha-XX-m and alpha-XX-mb, and the settlement comparison stresses of an
// operating case (the suffix of its code, nB).
void AddVerification(std::vector<Quantity>& table, const std::string& code, std::string_view suffix,
                     std::function<const CaseVerification*(const CalculationResults&)> pick) {
  struct Member {
    std::string label;
    std::string_view unit;
    std::function<Value(const CaseVerification&)> get;
  };
  std::vector<Member> members = {
      {code + " S-m-F", "N/mm²", [](const CaseVerification& v) { return v.sMF; }},
      {code + " S-mb-F", "N/mm²", [](const CaseVerification& v) { return v.sMbF; }},
      {code + " S-m-S", "N/mm²", [](const CaseVerification& v) { return v.sMS; }},
      {code + " S-mb-S", "N/mm²", [](const CaseVerification& v) { return v.sMbS; }},
      {code + " S-m-U", "N/mm²", [](const CaseVerification& v) { return v.sMU; }},
      {code + " S-mb-U", "N/mm²", [](const CaseVerification& v) { return v.sMbU; }},
      {"alpha-" + code + "-m", "", [](const CaseVerification& v) { return v.alphaM; }},
      {"alpha-" + code + "-mb", "", [](const CaseVerification& v) { return v.alphaMb; }},
  };
  if (!suffix.empty()) {
    members.push_back({"max-Sigma-v-m-" + std::string(suffix), "N/mm²", [](const CaseVerification& v) {
                         return v.comparison ? Value(v.comparison->m.value) : Value();
                       }});
    members.push_back({"max-Sigma-v-mb-" + std::string(suffix), "N/mm²", [](const CaseVerification& v) {
                         return v.comparison ? Value(v.comparison->mb.value) : Value();
                       }});
  }
  for (Member& m : members)
    table.push_back({std::move(m.label), m.unit,
                     [pick, get = m.get](const WorkingValues&, const CalculationResults& r) -> Value {
                       const CaseVerification* v = pick(r);
                       return v ? get(*v) : Value();
                     }});
}

std::vector<Quantity> MakeTable() {
  std::vector<Quantity> t;
  // Each section's rows take the stage they belong to when the section closes.
  std::size_t from = 0;
  const auto close = [&t, &from](OutputStage stage) {
    for (std::size_t i = from; i < t.size(); ++i) t[i].stage = stage;
    from = t.size();
  };
  // Menü W-4: the derived quantities of normal operation (the same in every load case).
  struct Pressure {
    std::string_view label, unit;
    float Pressures::*field;
  };
  const Pressure pressures[] = {
      {"p-EG", "N/mm²", &Pressures::pEG},     {"p-Erd", "N/mm²", &Pressures::pErd},
      {"p-w-F", "N/mm²", &Pressures::pWF},    {"p-w-U", "N/mm²", &Pressures::pWU},
      {"p-w-45", "N/mm²", &Pressures::pW45},  {"p-Gw-S", "N/mm²", &Pressures::pGwS},
      {"p-F", "N/mm²", &Pressures::pF},       {"p-S", "N/mm²", &Pressures::pS},
      {"p-U", "N/mm²", &Pressures::pU},       {"p-v", "N/mm²", &Pressures::pV},
      {"p-h", "N/mm²", &Pressures::pH},       {"p-t1", "N/mm²", &Pressures::pT1},
      {"p-r0-FU", "N/mm²", &Pressures::pR0FU}, {"p-r1-FU", "N/mm²", &Pressures::pR1FU},
      {"p-r0-SU", "N/mm²", &Pressures::pR0SU}, {"p-r1-SU", "N/mm²", &Pressures::pR1SU},
      {"p (First/Ulme)", "N/mm²", &Pressures::pFirstUlme}, {"p (Sohle)", "N/mm²", &Pressures::pSohle},
      {"p-a-B", "N/mm²", &Pressures::pAB},    {"p-a-P", "N/mm²", &Pressures::pAP},
      {"I-Tank", "mm^4/mm", &Pressures::iTank}, {"beta", "", &Pressures::beta},
      {"alpha-grenz", "", &Pressures::alphaGrenz},
  };
  for (const Pressure& p : pressures)
    t.push_back({std::string(p.label), p.unit, [field = p.field](const WorkingValues&, const CalculationResults& r) -> Value {
                   return r.Normal().pressures.*field;
                 }});
  t.push_back({"lambda-Betr.", "", Of([](const WorkingValues& in, const CalculationResults&) -> Value { return in.lambdaBetr; })});
  t.push_back({"E-S", "N/mm²", Of([](const WorkingValues& in, const CalculationResults&) -> Value { return in.eS; })});
  t.push_back({"t-eff-I", "mm", Of([](const WorkingValues& in, const CalculationResults&) -> Value { return in.tEffI; })});

  close(OutputStage::kIntermediate);
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.operating) continue;
    AddOperatingCase(t, std::string(row.code),
                     [id = row.id](const CalculationResults& r) { return r.operating.Get(id); });
  }

  close(OutputStage::kOperatingCases);

  // Menü W-8: the assembly states.
  t.push_back({"G-T", "N/mm", Of([](const WorkingValues&, const CalculationResults& r) -> Value { return r.assembly.gT; })});
  t.push_back({"G-W", "N/mm", Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                 return r.assembly.ed ? Value(r.assembly.gW) : Value();
               })});
  t.push_back({"Q-E", "N/mm", Of([](const WorkingValues&, const CalculationResults& r) -> Value { return r.assembly.qE; })});
  for (const LoadCaseRow& row : kLoadCases) {
    if (row.operating) continue;
    AddAssemblyCase(t, std::string(row.code), row.springlineMoment,
                    [id = row.id](const CalculationResults& r) { return CaseForces(r, id); });
  }

  close(OutputStage::kAssembly);

  // Menü W-9: allowable stresses, section values, deflections, longitudinal bending.
  struct Allowable {
    std::string_view label, unit;
    float AllowableResult::*field;
  };
  const Allowable allowable[] = {
      {"zul-Sigma-m-B", "N/mm²", &AllowableResult::zulSigmaMB}, {"zul-Sigma-mb-B", "N/mm²", &AllowableResult::zulSigmaMbB},
      {"zul-Sigma-m-E", "N/mm²", &AllowableResult::zulSigmaME}, {"zul-Sigma-mb-E", "N/mm²", &AllowableResult::zulSigmaMbE},
      {"zul-Sigma-m-P", "N/mm²", &AllowableResult::zulSigmaMP}, {"zul-Sigma-mb-P", "N/mm²", &AllowableResult::zulSigmaMbP},
      {"A-Tank", "mm²/mm", &AllowableResult::aTank},            {"W-Tank", "mm³/mm", &AllowableResult::wTank},
  };
  for (const Allowable& a : allowable)
    t.push_back({std::string(a.label), a.unit, [field = a.field](const WorkingValues&, const CalculationResults& r) -> Value {
                   return r.allowable.*field;
                 }});
  t.push_back({"w-F-nB", "mm", Of([](const WorkingValues&, const CalculationResults& r) -> Value { return r.Normal().wF; })});
  t.push_back({"w-F-dB", "mm", Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                 const LoadCaseResult* db = r.operating.Get(LoadCase::DB);
                 return db ? Value(db->wF) : Value();
               })});
  close(OutputStage::kAllowable);
  t.push_back({"I-L-Tank", "mm^4", Of([](const WorkingValues&, const CalculationResults& r) -> Value { return r.longitudinal.iLTank; })});
  t.push_back({"W-L-Tank", "mm³", Of([](const WorkingValues&, const CalculationResults& r) -> Value { return r.longitudinal.wLTank; })});
  t.push_back({"max-M-L", "Nmm", Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                 return r.longitudinal.maxML ? Value(*r.longitudinal.maxML) : Value();
               })});
  t.push_back({"Sigma-m-L", "N/mm²", Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                 return r.longitudinal.sigmaML ? Value(*r.longitudinal.sigmaML) : Value();
               })});

  close(OutputStage::kLongitudinal);

  // Menü W10: the stress verification of every load case, and the buckling check.
  for (const LoadCaseRow& row : kLoadCases) {
    AddVerification(t, std::string(row.code), row.suffix, [id = row.id](const CalculationResults& r) {
      return r.verification.cases.Get(id);
    });
  }
  close(OutputStage::kVerification);
  struct Buckling {
    std::string_view label, unit;
    float BucklingResult::*field;
  };
  const Buckling buckling[] = {
      {"C", "", &BucklingResult::c},                   {"sigma-i", "N/mm²", &BucklingResult::sigmaI},
      {"lambda", "", &BucklingResult::lambda},         {"kappa", "", &BucklingResult::kappa},
      {"sigma-k", "N/mm²", &BucklingResult::sigmaK},   {"gamma-M", "", &BucklingResult::gammaM},
      {"Sigma-xS-R-d", "N/mm²", &BucklingResult::sigmaXSRd}, {"Sigma-x-d", "N/mm²", &BucklingResult::sigmaXd},
      {"alpha-axial", "", &BucklingResult::alphaAxial},
  };
  for (const Buckling& b : buckling)
    t.push_back({std::string(b.label), b.unit, [field = b.field](const WorkingValues&, const CalculationResults& r) -> Value {
                   return r.verification.buckling ? Value((*r.verification.buckling).*field) : Value();
                 }});
  close(OutputStage::kBuckling);
  return t;
}

const std::vector<Quantity>& Table() {
  static const std::vector<Quantity> table = MakeTable();
  return table;
}

const Quantity* Find(std::string_view label) {
  for (const Quantity& q : Table())
    if (q.label == label) return &q;
  return nullptr;
}

}  // namespace

const std::vector<OutputField>& OutputFields() { return Table(); }

bool IsKnownQuantity(std::string_view label) { return Find(label) != nullptr; }

std::string_view QuantityUnit(std::string_view label) {
  const Quantity* q = Find(label);
  return q ? q->unit : std::string_view();
}

std::optional<double> QuantityValue(std::string_view label, const WorkingValues& in,
                                    const CalculationResults& results) {
  const Quantity* q = Find(label);
  return q ? q->value(in, results) : std::nullopt;
}

}  // namespace mulvorak
