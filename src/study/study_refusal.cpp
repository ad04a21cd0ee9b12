#include "study/study_refusal.hpp"

#include <string_view>

#include "data/parameter_table.hpp"
#include "study/study_axis.hpp"

namespace mulvorak {
namespace {

// "t-I = 1.3 liegt außerhalb der Grenze von Menü W-1 (<why>)": a first value beyond the
// limit its mask checks alone.
std::string BeyondMaskLimit(const StudyRefusal& r, std::string_view why) {
  const char* screen = FindParameter(r.label).group == FieldGroupId::kW1 ? "W-1" : "W-2";
  return r.label + " = " + r.text + " liegt außerhalb der Grenze von Menü " + screen + " (" +
         std::string(why) + ")";
}

}  // namespace

std::string StudyRefusalWords(const StudyRefusal& r) {
  switch (r.kind) {
    case StudyRefusalKind::kNotAStudyInput:
      return r.label + " lässt sich nicht variieren (nur " + std::string(kStudyLabels) + ")";
    case StudyRefusalKind::kStepNotAbove0:
      return "Schrittweite von " + r.label + " muss größer als 0 sein";
    case StudyRefusalKind::kEmptyRange:
      return "leerer Bereich für " + r.label + ": von " + StudyValueText(r.from) + " bis " +
             StudyValueText(r.to);
    case StudyRefusalKind::kTooManyValues:
      return "zu viele Werte für " + r.label + " (höchstens " + std::to_string(r.most) + ")";
    case StudyRefusalKind::kTooWideForField:
      return r.label + " = " + r.text + " passt nicht in das Feld (" + std::to_string(r.most) +
             " Zeichen)";
    case StudyRefusalKind::kAboveZero:
      return BeyondMaskLimit(r, r.label + " muss größer als 0 sein");
    case StudyRefusalKind::kCoverBelow1000:
      return BeyondMaskLimit(r, "h-F muss mindestens 1000 sein");
    case StudyRefusalKind::kNoWall:
      return BeyondMaskLimit(r, "t-eff-I = t-I - c-1-I - c-2-I muss größer als 0 sein");
    case StudyRefusalKind::kNotARange: return "kein Bereich NAME=A:B:S: \"" + r.label + "\"";
    case StudyRefusalKind::kVariedTwice: return r.label + " wird zweimal variiert";
    case StudyRefusalKind::kTooManyPoints:
      return "zu viele Rechenpunkte (höchstens " + std::to_string(r.most) + ")";
  }
  return {};
}

}  // namespace mulvorak
