#include "study/verification_quantities.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// The pictures of the result screens: pressures, coefficients and lengths, section forces;
// none for the free format.
constexpr std::string_view kPressure = "#.######";
constexpr std::string_view kCoefficient = "###.####";
constexpr std::string_view kForce = "#####.##";
constexpr std::string_view kFree = "";

// A field of an operating case: its label on the screens, which the table writes after the
// case's code ("" for a field only JSON writes), and its member in the case's JSON object
// ("" where JSON leaves it out).
template <class T>
struct Member {
  std::string_view label, key, unit, picture;
  std::function<Value(const T&)> get;
  JsonForm form = JsonForm::kNumber;
  std::function<OutputDetail(const T&)> detail = {};
};

// The rows of one operating load case, its code before each label.
void AddOperatingCase(std::vector<Quantity>& table, const LoadCaseRow& row) {
  using C = LoadCaseResult;
  const Member<C> members[] = {
      {"p-i", "p-i", "N/mm²", kFree, [](const C& c) { return c.pI; }},
      {"alpha-F", "alpha-F", "", kCoefficient, [](const C& c) { return c.alphaF; }},
      {"alpha-S", "alpha-S", "", kCoefficient, [](const C& c) { return c.alphaS; }},
      {"alpha-U", "alpha-U", "", kCoefficient, [](const C& c) { return c.alphaU; }},
      {"M-F", "M-F", "Nmm/mm", kForce, [](const C& c) { return c.mF; }},
      {"N-F", "N-F", "N/mm", kForce, [](const C& c) { return c.nF; }},
      {"N0-F", "N0-F", "N/mm", kFree, [](const C& c) { return c.n0F; }},
      {"Nt-F", "Nt-F", "N/mm", kFree, [](const C& c) { return c.ntF; }},
      {"Nr-F", "Nr-F", "N/mm", kFree, [](const C& c) { return c.nrF; }},
      {"M-S", "M-S", "Nmm/mm", kForce, [](const C& c) { return c.mS; }},
      {"N-S", "N-S", "N/mm", kForce, [](const C& c) { return c.nS; }},
      {"N0-S", "N0-S", "N/mm", kFree, [](const C& c) { return c.n0S; }},
      {"Nt-S", "Nt-S", "N/mm", kFree, [](const C& c) { return c.ntS; }},
      {"Nr-S", "Nr-S", "N/mm", kFree, [](const C& c) { return c.nrS; }},
      {"min-M-U", "", "Nmm/mm", kForce,
       [](const C& c) { return c.mUIsMin ? Value(c.mU) : Value(); }},
      {"max-M-U", "", "Nmm/mm", kForce,
       [](const C& c) { return c.mUIsMin ? Value() : Value(c.mU); }},
      {"fi-min-M-U", "", "°", "########",
       [](const C& c) { return c.mUIsMin ? Value(c.fiMU) : Value(); }},
      {"fi-max-M-U", "", "°", "########",
       [](const C& c) { return c.mUIsMin ? Value() : Value(c.fiMU); }},
      // JSON gives the governing springline moment under one member with its kind.
      {"", "M-U", "Nmm/mm", kForce, [](const C& c) { return c.mU; }, JsonForm::kKind,
       [](const C& c) {
         return OutputDetail{0, c.mUIsMin ? "min" : "max"};
       }},
      {"", "fi-M-U", "°", "########", [](const C& c) { return c.fiMU; }, JsonForm::kWhole},
      {"zugeh-N-U", "zugeh-N-U", "N/mm", kForce, [](const C& c) { return c.zugehNU; }},
      {"N0-U", "N0-U", "N/mm", kFree, [](const C& c) { return c.n0U; }},
      {"Nt-U", "Nt-U", "N/mm", kFree, [](const C& c) { return c.ntU; }},
      {"Nr-U", "Nr-U", "N/mm", kFree, [](const C& c) { return c.nrU; }},
      {"w-F", "w-F", "mm", kCoefficient, [](const C& c) { return c.wF; }},
      // The iterations of the ring solution: those that ended on a rounding cycle, the most steps.
      {"", "cycles", "", kFree, [](const C& c) { return c.cycles; }, JsonForm::kWhole},
      {"", "max-steps", "", kFree, [](const C& c) { return c.maxSteps; }, JsonForm::kWhole},
  };
  const std::string code(row.code);
  for (const Member<C>& m : members) {
    const auto pick = [id = row.id](const CalculationResults& r) { return r.operating.Get(id); };
    Quantity q{m.label.empty() ? std::string() : code + " " + std::string(m.label), m.unit,
               m.picture,
               [pick, get = m.get](const WorkingValues&, const CalculationResults& r) -> Value {
                 const C* c = pick(r);
                 return c ? get(*c) : Value();
               }};
    q.loadCase = row.id;
    q.key = m.key;
    q.form = m.form;
    if (m.detail)
      q.detail = [pick, detail = m.detail](const WorkingValues&, const CalculationResults& r) {
        return detail(*pick(r));
      };
    table.push_back(std::move(q));
  }
}

// The rows of an assembly state: its set, the springline moment by its kind.
void AddAssemblyCase(std::vector<Quantity>& table, const LoadCaseRow& row) {
  struct SetMember {
    std::string_view label, unit;
    float SectionForceSet::*field;
  };
  const SetMember members[] = {
      {"M-F", "Nmm/mm", &SectionForceSet::mF},
      {"N-F", "N/mm", &SectionForceSet::nF},
      {"M-S", "Nmm/mm", &SectionForceSet::mS},
      {"N-S", "N/mm", &SectionForceSet::nS},
      {row.springlineMoment, "Nmm/mm", &SectionForceSet::mU},
      {"zugeh-N-U", "N/mm", &SectionForceSet::zugehNU},
  };
  for (const SetMember& m : members) {
    Quantity q{std::string(row.code) + " " + std::string(m.label), m.unit, kForce,
               [id = row.id, field = m.field](const WorkingValues&,
                                              const CalculationResults& r) -> Value {
                 const SectionForceSet* s = r.assembly.states.Get(id);
                 return s ? Value(s->*field) : Value();
               }};
    q.loadCase = row.id;
    q.key = m.label;
    table.push_back(std::move(q));
  }
}

// The stress verification of one load case: hoop stresses with the code before the label,
// the settlement comparison stresses of an operating case (the suffix of its code, nB), and
// the ratios alpha-XX-m and alpha-XX-mb with the stress that governs them.
void AddVerification(std::vector<Quantity>& table, const LoadCaseRow& row) {
  using V = CaseVerification;
  const std::string code(row.code), suffix(row.suffix);
  struct VerificationMember {
    std::string label, key;
    std::string_view picture;
    std::function<Value(const V&)> get;
    JsonForm form = JsonForm::kNumber;
    std::function<OutputDetail(const V&)> detail = {};
  };
  std::vector<VerificationMember> members = {
      {code + " S-m-F", "S-m-F", kFree, [](const V& v) { return v.sMF; }},
      {code + " S-mb-F", "S-mb-F", kFree, [](const V& v) { return v.sMbF; }},
      {code + " S-m-S", "S-m-S", kFree, [](const V& v) { return v.sMS; }},
      {code + " S-mb-S", "S-mb-S", kFree, [](const V& v) { return v.sMbS; }},
      {code + " S-m-U", "S-m-U", kFree, [](const V& v) { return v.sMU; }},
      {code + " S-mb-U", "S-mb-U", kFree, [](const V& v) { return v.sMbU; }},
  };
  // The edge stresses S-m+b and S-m-b at each point, as the report prints them; JSON gives
  // S-mb only.
  for (int i = 0; i < 3; ++i) {
    const std::string point = std::string("-") + "FSU"[i];
    members.push_back({code + " S-m+b" + point, "", kFree, [i](const V& v) { return v.sMPb[i]; }});
    members.push_back({code + " S-m-b" + point, "", kFree, [i](const V& v) { return v.sMMb[i]; }});
  }
  if (!suffix.empty()) {
    // The report's picture of the comparison stresses.
    members.push_back({"max-Sigma-v-m-" + suffix, "max-Sigma-v-m-" + suffix, "#####.#",
                       [](const V& v) {
                         return v.comparison ? Value(v.comparison->m.value) : Value();
                       },
                       JsonForm::kStress,
                       [](const V& v) {
                         return OutputDetail{0, LocationText(v.comparison->m.loc)};
                       }});
    members.push_back({"max-Sigma-v-mb-" + suffix, "max-Sigma-v-mb-" + suffix, "#####.#",
                       [](const V& v) {
                         return v.comparison ? Value(v.comparison->mb.value) : Value();
                       },
                       JsonForm::kStress,
                       [](const V& v) {
                         return OutputDetail{0, LocationText(v.comparison->mb.loc)};
                       }});
  }
  members.push_back({std::string(row.ratioM), std::string(row.ratioM), "####.###",
                     [](const V& v) { return v.alphaM; }, JsonForm::kRatio,
                     [](const V& v) {
                       return OutputDetail{v.governingM.value, LocationText(v.governingM.loc)};
                     }});
  members.push_back({std::string(row.ratioMb), std::string(row.ratioMb), "####.###",
                     [](const V& v) { return v.alphaMb; }, JsonForm::kRatio,
                     [](const V& v) {
                       return OutputDetail{v.governingMb.value, LocationText(v.governingMb.loc)};
                     }});
  for (VerificationMember& m : members) {
    const auto pick = [id = row.id](const CalculationResults& r) {
      return r.verification.cases.Get(id);
    };
    Quantity q{std::move(m.label), m.form == JsonForm::kRatio ? "" : "N/mm²", m.picture,
               [pick, get = m.get](const WorkingValues&, const CalculationResults& r) -> Value {
                 const V* v = pick(r);
                 return v ? get(*v) : Value();
               }};
    q.loadCase = row.id;
    q.key = std::move(m.key);
    q.form = m.form;
    if (m.detail)
      q.detail = [pick, detail = m.detail](const WorkingValues&, const CalculationResults& r) {
        return detail(*pick(r));
      };
    table.push_back(std::move(q));
  }
}

// A row of one of the flat sections: JSON's member is its label.
Quantity Flat(std::string_view label, std::string_view unit, std::string_view picture,
              Accessor value) {
  return {std::string(label),         unit,         picture,           std::move(value),
          OutputStage::kIntermediate, std::nullopt, std::string(label)};
}

Quantity Unkeyed(Quantity q) {
  q.key.clear();
  return q;
}

// Without ground water above the springline the 45-degree water pressure is not formed.
bool WaterAbove45Degrees(const CalculationResults& r) { return r.Normal().pressures.gwCase != 'A'; }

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
    std::string_view label, key, unit, picture;
    float Pressures::*field;
    bool (*formed)(const CalculationResults&) = nullptr;
  };
  // The screens show p-a-B and p-a-P in bar; the water pressures p-w-.. are not shown.
  const Pressure pressures[] = {
      {"p-EG", "p-EG", "N/mm²", kPressure, &Pressures::pEG},
      {"p-Erd", "p-Erd", "N/mm²", kPressure, &Pressures::pErd},
      {"p-w-F", "p-w-F", "N/mm²", kFree, &Pressures::pWF},
      {"p-w-U", "p-w-U", "N/mm²", kFree, &Pressures::pWU},
      {"p-w-45", "p-w-45", "N/mm²", kFree, &Pressures::pW45, WaterAbove45Degrees},
      {"p-Gw-S", "p-Gw-S", "N/mm²", kPressure, &Pressures::pGwS},
      {"p-F", "p-F", "N/mm²", kPressure, &Pressures::pF},
      {"p-S", "p-S", "N/mm²", kPressure, &Pressures::pS},
      {"p-U", "p-U", "N/mm²", kPressure, &Pressures::pU},
      {"p-v", "p-v", "N/mm²", kPressure, &Pressures::pV},
      {"p-h", "p-h", "N/mm²", kPressure, &Pressures::pH},
      {"p-t1", "p-t1", "N/mm²", kPressure, &Pressures::pT1},
      {"p-r0-FU", "p-r0-FU", "N/mm²", kPressure, &Pressures::pR0FU},
      {"p-r1-FU", "p-r1-FU", "N/mm²", kPressure, &Pressures::pR1FU},
      {"p-r0-SU", "p-r0-SU", "N/mm²", kPressure, &Pressures::pR0SU},
      {"p-r1-SU", "p-r1-SU", "N/mm²", kPressure, &Pressures::pR1SU},
      // The crown and springline load, and the bottom load.
      {"p (First/Ulme)", "p-First/Ulme", "N/mm²", kCoefficient, &Pressures::pFirstUlme},
      {"p (Sohle)", "p-Sohle", "N/mm²", kCoefficient, &Pressures::pSohle},
      {"p-a-B", "p-a-B", "N/mm²", kFree, &Pressures::pAB},
      {"p-a-P", "p-a-P", "N/mm²", kFree, &Pressures::pAP},
      {"I-Tank", "I-Tank", "mm^4/mm", kCoefficient, &Pressures::iTank},
      {"beta", "beta", "", kForce, &Pressures::beta},
      {"alpha-grenz", "alpha-grenz", "", kCoefficient, &Pressures::alphaGrenz},
  };
  for (const Pressure& p : pressures) {
    Quantity q =
        Flat(p.label, p.unit, p.picture,
             [field = p.field](const WorkingValues&, const CalculationResults& r) -> Value {
               return r.Normal().pressures.*field;
             });
    q.key = p.key;
    q.formed = p.formed;
    t.push_back(std::move(q));
  }
  // Inputs that mask W-3 may derive, and the effective wall thickness: JSON gives them with
  // the inputs.
  t.push_back(Unkeyed(Flat("lambda-Betr.", "", kCoefficient,
                           Of([](const WorkingValues& in, const CalculationResults&) -> Value {
                             return in.lambdaBetr;
                           }))));
  t.push_back(Unkeyed(Flat("E-S", "N/mm²", kCoefficient,
                           Of([](const WorkingValues& in, const CalculationResults&) -> Value {
                             return in.eS;
                           }))));
  t.push_back(Unkeyed(Flat("t-eff-I", "mm", "####.###",
                           Of([](const WorkingValues& in, const CalculationResults&) -> Value {
                             return in.tEffI;
                           }))));

  close(OutputStage::kIntermediate);
  for (const LoadCaseRow& row : kLoadCases)
    if (row.operating) AddOperatingCase(t, row);

  close(OutputStage::kOperatingCases);

  // Menü W-8: the line loads, then the assembly states.
  t.push_back(Flat("G-T", "N/mm", kFree,
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     return r.assembly.gT;
                   })));
  t.push_back(Flat("G-W", "N/mm", kFree,
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     return r.assembly.gW ? Value(*r.assembly.gW) : Value();
                   })));
  t.push_back(Flat("Q-E", "N/mm", kFree,
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     return r.assembly.qE;
                   })));
  for (const LoadCaseRow& row : kLoadCases)
    if (!row.operating) AddAssemblyCase(t, row);

  close(OutputStage::kAssembly);

  // Menü W-9: allowable stresses, section values, deflections, longitudinal bending.
  struct Allowable {
    std::string_view label, unit, picture;
    float AllowableResult::*field;
  };
  const Allowable allowable[] = {
      {"zul-Sigma-m-B", "N/mm²", "######.#", &AllowableResult::zulSigmaMB},
      {"zul-Sigma-mb-B", "N/mm²", "######.#", &AllowableResult::zulSigmaMbB},
      {"zul-Sigma-m-E", "N/mm²", "######.#", &AllowableResult::zulSigmaME},
      {"zul-Sigma-mb-E", "N/mm²", "######.#", &AllowableResult::zulSigmaMbE},
      {"zul-Sigma-m-P", "N/mm²", "######.#", &AllowableResult::zulSigmaMP},
      {"zul-Sigma-mb-P", "N/mm²", "######.#", &AllowableResult::zulSigmaMbP},
      {"A-Tank", "mm²/mm", kCoefficient, &AllowableResult::aTank},
      {"W-Tank", "mm³/mm", kCoefficient, &AllowableResult::wTank},
  };
  for (const Allowable& a : allowable)
    t.push_back(Flat(a.label, a.unit, a.picture,
                     [field = a.field](const WorkingValues&, const CalculationResults& r) -> Value {
                       return r.allowable.*field;
                     }));
  t.push_back(Flat("w-F-nB", "mm", kForce,
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     return r.Normal().wF;
                   })));
  t.push_back(Flat("w-F-dB", "mm", kForce,
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     const LoadCaseResult* db = r.operating.Get(LoadCase::DB);
                     return db ? Value(db->wF) : Value();
                   })));
  close(OutputStage::kAllowable);
  // The screen shows these in larger units (cm^4, 10³ mm³, 10³ Nmm).
  t.push_back(Flat("I-L-Tank", "mm^4", kFree,
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     return r.longitudinal.iLTank;
                   })));
  t.push_back(Flat("W-L-Tank", "mm³", kFree,
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     return r.longitudinal.wLTank;
                   })));
  t.push_back(Flat("max-M-L", "Nmm", kFree,
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     return r.longitudinal.maxML ? Value(*r.longitudinal.maxML) : Value();
                   })));
  t.push_back(Flat("Sigma-m-L", "N/mm²", "####.###",
                   Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                     return r.longitudinal.sigmaML ? Value(*r.longitudinal.sigmaML) : Value();
                   })));

  close(OutputStage::kLongitudinal);

  // Menü W10: the stress verification of every load case, and the buckling check.
  for (const LoadCaseRow& row : kLoadCases) AddVerification(t, row);
  close(OutputStage::kVerification);
  struct Buckling {
    std::string_view label, unit, picture;
    float BucklingResult::*field;
    JsonForm form = JsonForm::kNumber;  // kLocated: the ratio with the location it governs at
  };
  // The labelled values of the check (the report's pictures), then its unlabelled steps.
  const Buckling buckling[] = {
      {"Sigma-xS-R-d", "N/mm²", "####.###", &BucklingResult::sigmaXSRd},
      {"Sigma-x-d", "N/mm²", "####.###", &BucklingResult::sigmaXd},
      {"alpha-axial", "", "####.###", &BucklingResult::alphaAxial, JsonForm::kLocated},
      {"C", "", kFree, &BucklingResult::c},
      {"sigma-i", "N/mm²", kFree, &BucklingResult::sigmaI},
      {"lambda", "", kFree, &BucklingResult::lambda},
      {"kappa", "", kFree, &BucklingResult::kappa},
      {"sigma-k", "N/mm²", kFree, &BucklingResult::sigmaK},
      {"gamma-M", "", kFree, &BucklingResult::gammaM},
  };
  for (const Buckling& b : buckling) {
    Quantity q =
        Flat(b.label, b.unit, b.picture,
             [field = b.field](const WorkingValues&, const CalculationResults& r) -> Value {
               return r.verification.buckling ? Value((*r.verification.buckling).*field) : Value();
             });
    q.form = b.form;
    if (b.form == JsonForm::kLocated)
      q.detail = [](const WorkingValues&, const CalculationResults& r) {
        return OutputDetail{0, LocationText(r.verification.buckling->loc)};
      };
    t.push_back(std::move(q));
  }
  close(OutputStage::kBuckling);
  // The uplift of the empty tank, per mm of shell length; R-erf-gesamt with L-A only.
  struct Uplift {
    std::string_view label, unit, picture;
    float UpliftResult::*field;
  };
  const Uplift uplift[] = {
      {"B", "N/mm", kForce, &UpliftResult::b},
      {"G-St", "N/mm", kForce, &UpliftResult::gSt},
      {"G-Boden", "N/mm", kForce, &UpliftResult::gBoden},
      {"G-Beton", "N/mm", kForce, &UpliftResult::gBeton},
      {"G-stb", "N/mm", kForce, &UpliftResult::gStb},
      {"eta", "", "####.###", &UpliftResult::eta},
      {"alpha-Auftrieb", "", "####.###", &UpliftResult::alphaAuftrieb},
      {"alpha-UPL", "", "####.###", &UpliftResult::alphaUpl},
      {"R-erf", "N/mm", kForce, &UpliftResult::rErf},
  };
  for (const Uplift& u : uplift)
    t.push_back(Flat(u.label, u.unit, u.picture,
                     [field = u.field](const WorkingValues&, const CalculationResults& r) -> Value {
                       return r.uplift ? Value((*r.uplift).*field) : Value();
                     }));
  Quantity total = Flat("R-erf-gesamt", "N", kFree,
                        Of([](const WorkingValues&, const CalculationResults& r) -> Value {
                          return r.uplift && r.uplift->rErfGesamt ? Value(*r.uplift->rErfGesamt)
                                                                  : Value();
                        }));
  total.form = JsonForm::kOrNull;
  t.push_back(std::move(total));
  close(OutputStage::kUplift);
  return t;
}

const std::vector<Quantity>& Table() {
  static const std::vector<Quantity> table = MakeTable();
  return table;
}

// The field of a label; the fields only JSON writes have none.
const Quantity* Find(std::string_view label) {
  if (label.empty()) return nullptr;
  for (const Quantity& q : Table())
    if (q.label == label) return &q;
  return nullptr;
}

}  // namespace

const std::vector<OutputField>& OutputFields() { return Table(); }

const std::vector<const OutputField*>& OutputFieldsOf(OutputStage stage,
                                                      std::optional<LoadCase> loadCase) {
  // By stage, then by load case with the fields of none first.
  constexpr std::size_t kStages = static_cast<std::size_t>(OutputStage::kUplift) + 1;
  using Groups =
      std::array<std::array<std::vector<const OutputField*>, kLoadCaseCount + 1>, kStages>;
  const auto slot = [](std::optional<LoadCase> c) { return c ? CaseIndex(*c) + 1 : 0; };
  static const Groups groups = [&slot] {
    Groups g;
    for (const OutputField& f : Table())
      g[static_cast<std::size_t>(f.stage)][slot(f.loadCase)].push_back(&f);
    return g;
  }();
  return groups[static_cast<std::size_t>(stage)][slot(loadCase)];
}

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
