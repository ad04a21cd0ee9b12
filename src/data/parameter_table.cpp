/*
 * Looks up rows of the parameter table and moves field strings between the masks' groups and the
 * data file's lines. Both directions walk the same rows, so a field returns to the line it came
 * from. The builders first size all groups, since the writes that follow index into them without a
 * range check.
 */
#include "data/parameter_table.hpp"

#include <cassert>
#include <cstdlib>

namespace mulvorak {
namespace {

// Indexed by the FieldGroupId value, so the order must follow the enum. The counts add up to the
// table's 33 rows and must change with them.
constexpr std::array<int, kFieldGroupCount> kFieldCounts = {7, 13, 7, 1, 1, 1, 3};

}  // namespace

const Parameter& FindParameter(std::string_view label) {
  for (const Parameter& p : kParameters) {
    // The unlabelled rows carry "" as label; without the first test an empty label would return
    // W-2 field 6.
    if (!label.empty() && p.label == label) return p;
  }
  assert(false && "label not in the parameter table");
  // Still stops the program where NDEBUG removes the assert.
  std::abort();
}

const Parameter& ParameterAt(FieldGroupId group, int field) {
  for (const Parameter& p : kParameters) {
    if (p.group == group && p.field == field) return p;
  }
  assert(false && "field not in the parameter table");
  std::abort();
}

int FieldCount(FieldGroupId group) { return kFieldCounts[static_cast<std::size_t>(group)]; }

std::vector<std::string>& GroupFields(FieldGroups& groups, FieldGroupId group) {
  switch (group) {
    case FieldGroupId::kW1: return groups.w1;
    case FieldGroupId::kW2: return groups.w2;
    case FieldGroupId::kW3Group1: return groups.w3Group1;
    case FieldGroupId::kW3Group2: return groups.w3Group2;
    case FieldGroupId::kW3Group3: return groups.w3Group3;
    case FieldGroupId::kW3Group4: return groups.w3Group4;
    case FieldGroupId::kW3Group5: return groups.w3Group5;
  }
  std::abort();
}

const std::vector<std::string>& GroupFields(const FieldGroups& groups, FieldGroupId group) {
  // The cast only lets both overloads share one switch: nothing is written, and the result is
  // const again.
  return GroupFields(const_cast<FieldGroups&>(groups), group);
}

namespace {

// All seven groups at their sizes, every field empty.
FieldGroups EmptyFieldGroups() {
  FieldGroups groups;
  for (int g = 0; g < kFieldGroupCount; ++g) {
    const auto id = static_cast<FieldGroupId>(g);
    GroupFields(groups, id).assign(static_cast<std::size_t>(FieldCount(id)), std::string());
  }
  return groups;
}

std::string& FieldOf(FieldGroups& groups, const Parameter& p) {
  // Table fields count from 1, vector elements from 0.
  return GroupFields(groups, p.group)[static_cast<std::size_t>(p.field - 1)];
}

}  // namespace

FieldGroups DefaultFieldGroups() {
  FieldGroups groups = EmptyFieldGroups();
  for (const Parameter& p : kParameters) FieldOf(groups, p) = std::string(p.defaultText);
  return groups;
}

FieldGroups FieldGroupsFromLines(const LineArray& lines) {
  FieldGroups groups = EmptyFieldGroups();
  for (const Parameter& p : kParameters) {
    if (p.fileLine != 0) FieldOf(groups, p) = lines[p.fileLine];
  }
  return groups;
}

void FieldGroupsToLines(const FieldGroups& groups, LineArray& lines) {
  for (const Parameter& p : kParameters) {
    if (p.fileLine == 0) continue;
    const auto& fields = GroupFields(groups, p.group);
    const auto index = static_cast<std::size_t>(p.field - 1);
    // A group shorter than its mask (never built by this module) leaves the line alone.
    if (index < fields.size()) lines[p.fileLine] = fields[index];
  }
}

DerivedSoilValues DeriveLambdaBetrAndES(float hF, float d) {
  // Step 1 (h-F <= 1000) gives 0.3 and 5.5; step 2 (h-F >= D) overrides it.
  DerivedSoilValues out{0.3f, 5.5f};
  if (hF >= d) {
    out = {0.5f, 30.0f};
  } else if (hF > 1000.0f) {
    // 1000 < h-F < D, so D - 1000 > 0.
    const double cover = static_cast<double>(hF) - 1000.0;
    const double span = static_cast<double>(d) - 1000.0;
    // For h-F = 1500 and D = 2000, cover is 500 and span 1000, giving 0.4 here and 17.75 for E-S.
    out.lambdaBetr = static_cast<float>(0.3 + 0.2 * cover / span);
    out.eS = static_cast<float>(5.5 + 24.5 * cover / span);
  }
  return out;
}

void SetCalculationConstants(WorkingValues& values) {
  values.gammaW = kGammaW;
  values.gammaSt = kGammaSt;
}

}  // namespace mulvorak
