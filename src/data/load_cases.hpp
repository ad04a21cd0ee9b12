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

struct LoadCaseRow {
  LoadCase id;
  std::string_view code;    // "NB"
  std::string_view suffix;  // "nB": the operating cases' labels (w-F-nB, max-Sigma-v-m-nB)
  bool operating;           // a ring solution with case pressure (else an assembly state)
  CaseLimits limits;
  bool (*computed)(const WorkingValues&);   // whether the tank has this case
  float (*pressure)(const WorkingValues&);  // p-i of an operating case
  // The section-force screen of an operating case: title, subtitle (UTF-8), its column. An
  // assembly state's set on "Menü W-8": the heading over it (UTF-8) and its column, the set's
  // first row and the equation of that row (the next rows count on from it).
  const char* screenTitle;
  const char* screenSubtitle;
  int subtitleColumn;
  int setRow;
  int firstEquation;
  const char* name;  // UTF-8, as the derivation's and the ring diagrams' titles write it
  // The springline moment of an assembly state's set ("min-M-U"); an operating case's
  // depends on its result.
  std::string_view springlineMoment;
  // The report's result tables: 18 characters in the section forces, 24 in the stresses and
  // in the allowable line.
  std::string_view forceLabel, stressLabel, allowLabel;
  // The two utilisation ratios (membrane, membrane plus bending) and their equations.
  std::string_view ratioM, ratioMb, equationM, equationMb;
  std::string_view rule;  // the input whose zero leaves an operating case out ("p-B")
  // The text-table entries explaining the two ratios (the membrane one first; the report's
  // settlement comparison stresses of an operating case take the same two), and the row of
  // "Menü W10" that shows the membrane ratio (the other one below it).
  int ratioEntry;
  int screenRow;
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

// clang-format off
inline constexpr std::array<LoadCaseRow, kLoadCaseCount> kLoadCases = {{
    {LoadCase::ED, "ED", "", false, CaseLimits::Test, load_case_rules::SandBed,
     load_case_rules::None, "", " Erstmalige Druckprüfung ", 19, 11, 27,
     "Erstmalige Druckprüfung im Sandbett", "min-M-U",
     "erstmal. Druckpr. ", "erstmal. Druckpr.  S-m+b",
     "     (Gln. 46/47)  zul-S", "alpha-ED-m", "alpha-ED-mb", "7-22", "7-23", "", 161, 12},
    {LoadCase::EZ, "EZ", "", false, CaseLimits::Installation, load_case_rules::Always,
     load_case_rules::None, "", " Einbauzustand ", 24, 18, 34, "Einbauzustand", "max-M-U",
     "Einbauzustand     ", "Einbauzustand      S-m+b",
     "     (Gln. 44/45)  zul-S", "alpha-EZ-m", "alpha-EZ-mb", "7-24", "7-25", "", 163, 14},
    {LoadCase::NB, "NB", "nB", true, CaseLimits::Operation, load_case_rules::Always,
     load_case_rules::PB, "Menü W-5", " Normaler Betrieb ", 63, 0, 0, "Normaler Betrieb", "",
     "normaler Betrieb  ", "normaler Betrieb   S-m+b", "     (Gln. 42/43)  zul-S", "alpha-NB-m",
     "alpha-NB-mb", "7-26", "7-27", "", 165, 16},
    {LoadCase::DB, "DB", "dB", true, CaseLimits::Operation, load_case_rules::WithPB,
     load_case_rules::None, "Menü W-6", " Druckloser Betrieb ", 61, 0, 0, "Druckloser Betrieb", "",
     "drucklos. Betrieb ", "drucklos. Betrieb  S-m+b", "     (Gln. 42/43)  zul-S",
     "alpha-DB-m", "alpha-DB-mb", "7-28", "7-29", "p-B", 167, 18},
    {LoadCase::WD, "WD", "wD", true, CaseLimits::Test, load_case_rules::WithPP,
     load_case_rules::PP, "Menü W-7", " Wiederkehrende Druckprüfung ", 52, 0, 0,
     "Wiederkehrende Druckprüfung", "", "wiederk. Druckpr. ", "wiederk. Druckpr.  S-m+b",
     "     (Gln. 46/47)  zul-S", "alpha-WD-m", "alpha-WD-mb", "7-30", "7-31", "p-P", 169, 20},
}};
// clang-format on

constexpr std::size_t CaseIndex(LoadCase c) { return static_cast<std::size_t>(c); }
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
