/*
 * Turns a failed calculation or a failed mask check into the notice shown to the user. Each
 * failure type has its own NoticeOf, which looks up the parameter concerned, while MessageOf
 * chooses the catalogue id and formats the numbers to quote; MessageCp437 then makes the final
 * text. A mask failure brings its own group, row and field, whereas the place of a calculation
 * failure on W-1 is derived from its kind.
 */
#include "study/failure_notice.hpp"

#include "data/message_catalogue.hpp"
#include "data/number_format.hpp"
#include "data/parameter_table.hpp"

namespace mulvorak {
namespace {

// Failures of the wall (beta, alpha-grenz, the iteration) are shown on the row of t-I, those
// of the geometry and of a zero divisor on the row of r-I.
constexpr int kGeometryRow = 13;
constexpr int kWallRow = 14;

// The failure's message: its id and the numbers its words quote.
Message MessageOf(const CalcFailure& f) {
  switch (f.kind) {
    case FailureKind::Beta: return {MessageId::kCalcBeta, {FreeFormat(f.value)}};
    case FailureKind::Alpha:
      return {MessageId::kCalcAlpha, {FreeFormat(f.value), FreeFormat(f.limit)}};
    case FailureKind::Discriminant: return {MessageId::kCalcDiscriminant, {FreeFormat(f.value)}};
    case FailureKind::NoConvergence: return {MessageId::kCalcNoConvergence, {FreeFormat(f.value)}};
    case FailureKind::DivisionByZero: return {MessageId::kCalcDivisionByZero, {}};
  }
  // Reached only with a kind that no case names. Having no default lets compilers warn when a new
  // enumerator lacks a case.
  return {};
}

Message MessageOf(const MaskFailure& f) {
  switch (f.message) {
    case MaskMessage::kLimit:
      // Quotes the limit as the parameter table words it, not as a number formatted from the
      // failure.
      return {MessageId::kMaskLimit, {std::string(ParameterAt(f.group, f.startField).limit.text)}};
    case MaskMessage::kNoEffectiveWall:
      return {MessageId::kMaskNoEffectiveWall, {FreeFormat(f.number)}};
    case MaskMessage::kOverpressurePair: return {MessageId::kMaskOverpressurePair, {}};
    case MaskMessage::kUnderpressurePair: return {MessageId::kMaskUnderpressurePair, {}};
    case MaskMessage::kChoice: return {MessageId::kMaskChoice, {}};
    case MaskMessage::kYesNo: return {MessageId::kMaskYesNo, {}};
    case MaskMessage::kWaterAboveCover:
      return {MessageId::kMaskWaterAboveCover, {FreeFormat(f.number)}};
    case MaskMessage::kSettlementWithoutLA: return {MessageId::kMaskSettlementWithoutLA, {}};
  }
  return {};
}

int Row(FailureKind kind) {
  return kind == FailureKind::Discriminant || kind == FailureKind::DivisionByZero ? kGeometryRow
                                                                                  : kWallRow;
}

}  // namespace

FailureNotice NoticeOf(const CalcFailure& failure) {
  const int row = Row(failure.kind);
  // Rows 13 and 14 become fields 3 and 4 of group W1, so the row constants and the table's fields
  // have to change together.
  const Parameter& p = ParameterAt(FieldGroupId::kW1, row - 10);
  return {MaskOf(FieldGroupId::kW1), 1, row, p.field, p.label, MessageCp437(MessageOf(failure))};
}

FailureNotice NoticeOf(const MaskFailure& failure) {
  const Parameter& p = ParameterAt(failure.group, failure.startField);
  return {MaskOf(failure.group),
          GroupNumber(failure.group),
          failure.row,
          failure.startField,
          p.label,
          MessageCp437(MessageOf(failure))};
}

}  // namespace mulvorak
