// The load cases of a tank, one row each, in the order of every table, screen and listing:
// the two assembly states (first pressure test in the sand bed, installation) and the three
// operating cases (normal, pressure-less, recurring pressure test). Whatever names, orders or
// selects the cases reads this table; results are held per case in a `PerCase` array.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/working_values.hpp"

namespace mulvorak {

enum class LoadCase : unsigned char { ED, EZ, NB, DB, WD };
inline constexpr std::size_t kLoadCaseCount = 5;

// Which pair of allowable stresses a case is measured against: zul-Sigma-m-B/-mb-B
// (operation), -E (installation), -P (pressure test).
enum class CaseLimits { Operation, Installation, Test };
struct LimitLabels {
  std::string_view m, mb;  // "zul-Sigma-m-B", "zul-Sigma-mb-B"
};
constexpr LimitLabels LabelsOf(CaseLimits limits) {
  switch (limits) {
    case CaseLimits::Operation: return {"zul-Sigma-m-B", "zul-Sigma-mb-B"};
    case CaseLimits::Installation: return {"zul-Sigma-m-E", "zul-Sigma-mb-E"};
    case CaseLimits::Test: return {"zul-Sigma-m-P", "zul-Sigma-mb-P"};
  }
  return {};
}

// One load case. Where it stands on the screens (subtitle columns, the rows of W-8 and W10)
// is screens/'s table of the same order (screens/case_places.hpp).
struct LoadCaseRow {
  LoadCase id;
  std::string_view code;         // "NB"
  std::string_view suffix = {};  // "nB": the operating cases' labels (w-F-nB, max-Sigma-v-m-nB)
  bool operating;                // a ring solution with case pressure (else an assembly state)
  CaseLimits limits;
  bool (*computed)(const WorkingValues&);   // whether the tank has this case
  float (*pressure)(const WorkingValues&);  // p-i of an operating case
  // The section-force screen of an operating case: title and subtitle (UTF-8). An assembly
  // state's set on "Menü W-8": the heading over it (UTF-8).
  const char* screenTitle = "";
  const char* screenSubtitle;
  const char* name;  // UTF-8, as the derivation's and the ring diagrams' titles write it
  // The springline moment of an assembly state's set ("min-M-U"); an operating case's
  // depends on its result.
  std::string_view springlineMoment = {};
  // The report's result tables: 18 characters in the section forces, 24 in the stresses and
  // in the allowable line.
  std::string_view forceLabel, stressLabel, allowLabel;
  // The two utilisation ratios (membrane, membrane plus bending) and their equations.
  std::string_view ratioM, ratioMb, equationM, equationMb;
  std::string_view rule = {};  // the input whose zero leaves an operating case out ("p-B")
  // The text-table entries explaining the two ratios (the membrane one first; the report's
  // settlement comparison stresses of an operating case take the same two).
  int ratioEntry;
};

namespace load_case_rules {
constexpr bool Always(const WorkingValues&) { return true; }
constexpr bool SandBed(const WorkingValues& in) { return in.jnSandbett == 1; }
constexpr bool WithPB(const WorkingValues& in) { return in.pB != 0; }
constexpr bool WithPP(const WorkingValues& in) { return in.pP != 0; }
constexpr float None(const WorkingValues&) { return 0.0f; }
constexpr float PB(const WorkingValues& in) { return in.pB; }
constexpr float PP(const WorkingValues& in) { return in.pP; }
}  // namespace load_case_rules

inline constexpr std::array<LoadCaseRow, kLoadCaseCount> kLoadCases = {{
    {.id = LoadCase::ED,
     .code = "ED",
     .operating = false,
     .limits = CaseLimits::Test,
     .computed = load_case_rules::SandBed,
     .pressure = load_case_rules::None,
     .screenSubtitle = " Erstmalige Druckprüfung ",
     .name = "Erstmalige Druckprüfung im Sandbett",
     .springlineMoment = "min-M-U",
     .forceLabel = "erstmal. Druckpr. ",
     .stressLabel = "erstmal. Druckpr.  S-m+b",
     .allowLabel = "     (Gln. 46/47)  zul-S",
     .ratioM = "alpha-ED-m",
     .ratioMb = "alpha-ED-mb",
     .equationM = "7-22",
     .equationMb = "7-23",
     .ratioEntry = 161},
    {.id = LoadCase::EZ,
     .code = "EZ",
     .operating = false,
     .limits = CaseLimits::Installation,
     .computed = load_case_rules::Always,
     .pressure = load_case_rules::None,
     .screenSubtitle = " Einbauzustand ",
     .name = "Einbauzustand",
     .springlineMoment = "max-M-U",
     .forceLabel = "Einbauzustand     ",
     .stressLabel = "Einbauzustand      S-m+b",
     .allowLabel = "     (Gln. 44/45)  zul-S",
     .ratioM = "alpha-EZ-m",
     .ratioMb = "alpha-EZ-mb",
     .equationM = "7-24",
     .equationMb = "7-25",
     .ratioEntry = 163},
    {.id = LoadCase::NB,
     .code = "NB",
     .suffix = "nB",
     .operating = true,
     .limits = CaseLimits::Operation,
     .computed = load_case_rules::Always,
     .pressure = load_case_rules::PB,
     .screenTitle = "Menü W-5",
     .screenSubtitle = " Normaler Betrieb ",
     .name = "Normaler Betrieb",
     .forceLabel = "normaler Betrieb  ",
     .stressLabel = "normaler Betrieb   S-m+b",
     .allowLabel = "     (Gln. 42/43)  zul-S",
     .ratioM = "alpha-NB-m",
     .ratioMb = "alpha-NB-mb",
     .equationM = "7-26",
     .equationMb = "7-27",
     .ratioEntry = 165},
    {.id = LoadCase::DB,
     .code = "DB",
     .suffix = "dB",
     .operating = true,
     .limits = CaseLimits::Operation,
     .computed = load_case_rules::WithPB,
     .pressure = load_case_rules::None,
     .screenTitle = "Menü W-6",
     .screenSubtitle = " Druckloser Betrieb ",
     .name = "Druckloser Betrieb",
     .forceLabel = "drucklos. Betrieb ",
     .stressLabel = "drucklos. Betrieb  S-m+b",
     .allowLabel = "     (Gln. 42/43)  zul-S",
     .ratioM = "alpha-DB-m",
     .ratioMb = "alpha-DB-mb",
     .equationM = "7-28",
     .equationMb = "7-29",
     .rule = "p-B",
     .ratioEntry = 167},
    {.id = LoadCase::WD,
     .code = "WD",
     .suffix = "wD",
     .operating = true,
     .limits = CaseLimits::Test,
     .computed = load_case_rules::WithPP,
     .pressure = load_case_rules::PP,
     .screenTitle = "Menü W-7",
     .screenSubtitle = " Wiederkehrende Druckprüfung ",
     .name = "Wiederkehrende Druckprüfung",
     .forceLabel = "wiederk. Druckpr. ",
     .stressLabel = "wiederk. Druckpr.  S-m+b",
     .allowLabel = "     (Gln. 46/47)  zul-S",
     .ratioM = "alpha-WD-m",
     .ratioMb = "alpha-WD-mb",
     .equationM = "7-30",
     .equationMb = "7-31",
     .rule = "p-P",
     .ratioEntry = 169},
}};

constexpr std::size_t CaseIndex(LoadCase c) { return static_cast<std::size_t>(c); }

// What the table must hold, checked when it compiles: each row at its id's place, codes and
// the ratios' text entries each one case's, the report's labels as wide as its columns.
namespace load_case_checks {
constexpr bool RowsAtTheirIds() {
  for (std::size_t i = 0; i < kLoadCases.size(); ++i)
    if (CaseIndex(kLoadCases[i].id) != i || kLoadCases[i].code.empty()) return false;
  return true;
}
constexpr bool CodesAndEntriesDistinct() {
  for (std::size_t i = 0; i < kLoadCases.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const LoadCaseRow &a = kLoadCases[i], &b = kLoadCases[j];
      if (a.code == b.code || a.ratioM == b.ratioM || a.ratioMb == b.ratioMb) return false;
      // Each case takes two entries, ratioEntry and the one after it.
      if (a.ratioEntry < b.ratioEntry + 2 && b.ratioEntry < a.ratioEntry + 2) return false;
    }
  return true;
}
constexpr bool ReportLabelsFit() {
  for (const LoadCaseRow& row : kLoadCases)
    if (row.forceLabel.size() != 18 || row.stressLabel.size() != 24 || row.allowLabel.size() != 24)
      return false;
  return true;
}
}  // namespace load_case_checks
static_assert(load_case_checks::RowsAtTheirIds(), "a load case is not at the place of its id");
static_assert(load_case_checks::CodesAndEntriesDistinct(),
              "two load cases share a code, a ratio or a text entry of their ratios");
static_assert(load_case_checks::ReportLabelsFit(),
              "a load case's label is not as wide as its column of the report (18, 24, 24)");
constexpr const LoadCaseRow& CaseRow(LoadCase c) { return kLoadCases[CaseIndex(c)]; }

// The row of a load-case code ("NB"), or null.
constexpr const LoadCaseRow* FindLoadCase(std::string_view code) {
  for (const LoadCaseRow& row : kLoadCases)
    if (row.code == code) return &row;
  return nullptr;
}

// The codes of the operating cases in the table's order with `separator` between them, as
// a usage text or a message lists them ("NB|DB|...", "NB, DB, ...").
std::string OperatingCaseCodes(std::string_view separator);

// One value per load case, empty where the case is not computed (or not of that kind).
template <class T>
struct PerCase {
  std::array<std::optional<T>, kLoadCaseCount> slots{};
  std::optional<T>& operator[](LoadCase c) { return slots[CaseIndex(c)]; }
  const std::optional<T>& operator[](LoadCase c) const { return slots[CaseIndex(c)]; }
  const T* Get(LoadCase c) const {
    const std::optional<T>& s = slots[CaseIndex(c)];
    return s ? &*s : nullptr;
  }
};

}  // namespace mulvorak
