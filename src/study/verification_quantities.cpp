/*
 * Builds one table of output fields on first use and answers lookups on it. MakeTable goes through
 * the calculation stage by stage, copying the constexpr flat rows and generating the per-case rows
 * from kLoadCases. The generated rows carry closures that fetch their load case from finished
 * results and give nothing where it is absent. Label lookups scan the table in order, while
 * OutputFieldsOf hands out pointers into it, so the table must not change once built.
 */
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
using Quantity = OutputField;

using flat_fields::kCoefficient;
using flat_fields::kForce;
using flat_fields::kFree;

// A field of an operating case: its label on the screens, which the table writes after the
// case's code ("" for a field only JSON writes), and its member in the case's JSON object
// ("" where JSON leaves it out).
template <class T>
struct Member {
  std::string_view label, key, unit, picture;
  // Copied into the closures of the table rows, so it must not refer to the member array or the
  // row, which are gone by the time a value is read.
  std::function<Value(const T&)> get;
  JsonForm form = JsonForm::kNumber;
  std::function<OutputDetail(const T&)> detail = {};
};

// The rows of one operating load case, its code before each label.
void AddOperatingCase(std::vector<Quantity>& table, const LoadCaseRow& row) {
  using C = LoadCaseResult;
  // Rows are appended in this order, which JSON and the listing follow. Of the four min/max rows
  // two hold a value at a time: with mUIsMin set and mU = -291.86, min-M-U gives -291.86 and
  // max-M-U gives nothing.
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
         // The detail keeps only a view of the text, which the literals outlive.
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
    // Captures the id by value, since the closure lives as long as the table.
    const auto pick = [id = row.id](const CalculationResults& r) { return r.operating.Get(id); };
    // An empty label stays empty instead of becoming the code and a blank, so Find cannot reach
    // the row. Code "NB" and label "M-F" give "NB M-F".
    Quantity q{m.label.empty() ? std::string() : code + " " + std::string(m.label), m.unit,
               m.picture,
               [pick, get = m.get](const WorkingValues&, const CalculationResults& r) -> Value {
                 const C* c = pick(r);
                 // An absent case gives nothing rather than 0, which would pass for a computed
                 // zero.
                 return c ? get(*c) : Value();
               }};
    q.loadCase = row.id;
    // No code goes before the key, because the JSON object it is nested in already names the case.
    q.key = m.key;
    q.form = m.form;
    if (m.detail)
      q.detail = [pick, detail = m.detail](const WorkingValues&, const CalculationResults& r) {
        // Dereferences without a test, so detail may be called only where value gave a number for
        // the same results.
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
  // The label of the springline moment comes from the row, so its kind is fixed per assembly
  // state. In the operating cases mUIsMin decides it from the results.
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
  // Owns its label and key, unlike Member above, because they are composed at run time and views
  // of them would dangle.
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
    // i = 0, 1, 2 gives "-F", "-S", "-U", so sMPb and sMMb must hold their points in that order.
    // With code "NB" the first label is "NB S-m+b-F".
    const std::string point = std::string("-") + "FSU"[i];
    members.push_back({code + " S-m+b" + point, "", kFree, [i](const V& v) { return v.sMPb[i]; }});
    members.push_back({code + " S-m-b" + point, "", kFree, [i](const V& v) { return v.sMMb[i]; }});
  }
  // A case without a suffix gets no comparison rows at all. With one, the value is still absent
  // when the results hold no comparison.
  if (!suffix.empty()) {
    // The report's picture of the comparison stresses.
    members.push_back({"max-Sigma-v-m-" + suffix, "max-Sigma-v-m-" + suffix, "#####.#",
                       [](const V& v) {
                         return v.comparison ? Value(v.comparison->m.value) : Value();
                       },
                       JsonForm::kStress,
                       [](const V& v) {
                         // Reads the comparison without a test, relying on the value accessor
                         // having returned a number first.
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
  // The ratio names come complete from the load-case row, so no code is put before them and label
  // and key are equal.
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
  // Not const, because label and key are moved out below; members is discarded afterwards.
  for (VerificationMember& m : members) {
    const auto pick = [id = row.id](const CalculationResults& r) {
      return r.verification.cases.Get(id);
    };
    // The unit follows from the form: ratios are pure numbers, the other rows here are stresses.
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

// The runtime row of a flat field.
Quantity FromFlat(const FlatField& f) {
  // The initializers are positional and must follow the member order of OutputField; nullopt is
  // the load case, the last one the key.
  Quantity q{std::string(f.label), f.unit, f.picture, f.value, f.stage, std::nullopt,
             std::string(f.key)};
  q.form = f.form;
  if (f.detail) q.detail = f.detail;
  q.formed = f.formed;
  return q;
}

// Stage by stage: its flat fields, then those of its load cases.
std::vector<Quantity> MakeTable() {
  std::vector<Quantity> t;
  const auto flat = [&t](OutputStage stage) {
    for (const FlatField& f : kFlatFields)
      if (f.stage == stage) t.push_back(FromFlat(f));
  };
  const auto cases = [&t](OutputStage stage, auto add, bool operating) {
    // The add functions leave the stage at its default, kIntermediate. Remembering the size lets
    // the loop below stamp just the appended rows: with 30 rows before and 50 after, rows 30 to
    // 49.
    const std::size_t from = t.size();
    for (const LoadCaseRow& row : kLoadCases)
      if (operating == row.operating) add(t, row);
    for (std::size_t i = from; i < t.size(); ++i) t[i].stage = stage;
  };
  flat(OutputStage::kIntermediate);
  cases(OutputStage::kOperatingCases, AddOperatingCase, true);
  flat(OutputStage::kAssembly);
  cases(OutputStage::kAssembly, AddAssemblyCase, false);
  flat(OutputStage::kAllowable);
  flat(OutputStage::kLongitudinal);
  // The stress verification of every load case, operating or assembly, in the table's order.
  const std::size_t from = t.size();
  // Does not use the cases helper, which takes either the operating or the assembly cases; two
  // calls would group them by kind instead of keeping the order of kLoadCases.
  for (const LoadCaseRow& row : kLoadCases) AddVerification(t, row);
  for (std::size_t i = from; i < t.size(); ++i) t[i].stage = OutputStage::kVerification;
  flat(OutputStage::kBuckling);
  flat(OutputStage::kUplift);
  return t;
}

const std::vector<Quantity>& Table() {
  // Initialized once, on the first call, even with concurrent callers. The vector never grows
  // afterwards, so pointers into it stay valid.
  static const std::vector<Quantity> table = MakeTable();
  return table;
}

// The field of a label; the fields only JSON writes have none.
const Quantity* Find(std::string_view label) {
  // Without this test an empty label would match a row that only JSON writes.
  if (label.empty()) return nullptr;
  for (const Quantity& q : Table())
    if (q.label == label) return &q;
  return nullptr;
}

}  // namespace

const std::vector<OutputField>& OutputFields() { return Table(); }

// The returned reference stays valid, and its group is empty where the stage has no field for that
// case, as for kBuckling with any load case. kStages relies on kUplift being the last enumerator;
// a stage added after it would index past the array.
const std::vector<const OutputField*>& OutputFieldsOf(OutputStage stage,
                                                      std::optional<LoadCase> loadCase) {
  // By stage, then by load case with the fields of none first.
  constexpr std::size_t kStages = static_cast<std::size_t>(OutputStage::kUplift) + 1;
  using Groups =
      std::array<std::array<std::vector<const OutputField*>, kLoadCaseCount + 1>, kStages>;
  // Slot 0 holds the fields of no load case, so a case with index 2 goes to slot 3 and the array
  // needs kLoadCaseCount + 1 slots.
  const auto slot = [](std::optional<LoadCase> c) { return c ? CaseIndex(*c) + 1 : 0; };
  // Filled in table order, so each group keeps the order of JSON's members.
  static const Groups groups = [&slot] {
    Groups g;
    for (const OutputField& f : Table())
      g[static_cast<std::size_t>(f.stage)][slot(f.loadCase)].push_back(&f);
    return g;
  }();
  return groups[static_cast<std::size_t>(stage)][slot(loadCase)];
}

// True for a label in the table even if a given calculation computes no value for it.
bool IsKnownQuantity(std::string_view label) { return Find(label) != nullptr; }

std::string_view QuantityUnit(std::string_view label) {
  const Quantity* q = Find(label);
  // An unknown label gives the same empty unit as a pure number; IsKnownQuantity tells them apart.
  return q ? q->unit : std::string_view();
}

std::optional<double> QuantityValue(std::string_view label, const WorkingValues& in,
                                    const CalculationResults& results) {
  const Quantity* q = Find(label);
  // Nothing means either an unknown label or a value not computed, so a caller that must
  // distinguish them checks IsKnownQuantity first.
  return q ? q->value(in, results) : std::nullopt;
}

}  // namespace mulvorak
