/*
 * Maps each refusal kind to its message id and the texts that message quotes, with numbers already
 * turned into text. The three limit refusals share BeyondMaskLimit, which adds the name of the
 * mask. Which fields of the refusal are read depends on its kind, so whoever creates one must fill
 * those.
 */
#include "study/study_refusal.hpp"

#include <string_view>

#include "data/parameter_table.hpp"
#include "study/study_axis.hpp"

namespace mulvorak {
namespace {

// A first value beyond the limit its mask checks alone: the label, the value and the mask.
Message BeyondMaskLimit(MessageId id, const StudyRefusal& r) {
  // Every group other than kW1 is reported as W-2, so an input of a third mask would need its own
  // case here.
  const char* screen = FindParameter(r.label).group == FieldGroupId::kW1 ? "W-1" : "W-2";
  return {id, {r.label, r.text, screen}};
}

}  // namespace

Message StudyRefusalMessage(const StudyRefusal& r) {
  switch (r.kind) {
    case StudyRefusalKind::kNotAStudyInput:
      return {MessageId::kStudyNotAStudyInput, {r.label, std::string(kStudyLabels)}};
    case StudyRefusalKind::kStepNotAbove0: return {MessageId::kStudyStepNotAbove0, {r.label}};
    case StudyRefusalKind::kEmptyRange:
      // The bounds are formatted like field texts, so 4.0 is quoted as "4".
      return {MessageId::kStudyEmptyRange, {r.label, StudyValueText(r.from), StudyValueText(r.to)}};
    case StudyRefusalKind::kTooManyValues:
      return {MessageId::kStudyTooManyValues, {r.label, std::to_string(r.most)}};
    case StudyRefusalKind::kTooWideForField:
      return {MessageId::kStudyTooWideForField, {r.label, r.text, std::to_string(r.most)}};
    case StudyRefusalKind::kAboveZero: return BeyondMaskLimit(MessageId::kStudyAboveZero, r);
    case StudyRefusalKind::kCoverBelow1000:
      return BeyondMaskLimit(MessageId::kStudyCoverBelow1000, r);
    case StudyRefusalKind::kNoWall: return BeyondMaskLimit(MessageId::kStudyNoWall, r);
    case StudyRefusalKind::kNotARange: return {MessageId::kStudyNotARange, {r.label}};
    case StudyRefusalKind::kVariedTwice: return {MessageId::kStudyVariedTwice, {r.label}};
    case StudyRefusalKind::kTooManyPoints:
      return {MessageId::kStudyTooManyPoints, {std::to_string(r.most)}};
  }
  // Reached only by a kind outside the enumerators, as each of them returns above.
  return {};
}

}  // namespace mulvorak
