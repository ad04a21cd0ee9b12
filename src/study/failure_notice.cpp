#include "study/failure_notice.hpp"

#include "data/number_format.hpp"
#include "data/parameter_table.hpp"

namespace mulvorak {
namespace {

// Failures of the wall (beta, alpha-grenz, the iteration) are shown on the row of t-I, those
// of the geometry and of a zero divisor on the row of r-I.
constexpr int kGeometryRow = 13;
constexpr int kWallRow = 14;

std::string Message(const CalcFailure& f) {
  switch (f.kind) {
    case FailureKind::Beta:
      return " beta > 50.000 ( =" + FreeFormat(f.value) +
             "); die Wanddicke muss erh\x94"
             "ht werden ";
    case FailureKind::Alpha:
      return " alpha > alphagr (" + FreeFormat(f.value) + ">" + FreeFormat(f.limit) +
             "); Wanddicke erh\x94"
             "hen ";
    case FailureKind::Discriminant:
      return " (alpha^2 - 4*beta) >= 0 ( =" + FreeFormat(f.value) + "); die Geometrie ist falsch ";
    case FailureKind::NoConvergence:
      return " Iteration konvergiert nicht (alpha =" + FreeFormat(f.value) +
             "); Eingaben pr\x81"
             "fen ";
    case FailureKind::DivisionByZero:
      return " Rechnung nicht m\x94glich (Division durch 0); Eingaben pr\x81"
             "fen ";
  }
  return {};
}

// Second text of every limit message.
constexpr std::string_view kRightValue = " ; richtigen Wert eingeben ";

std::string Message(const MaskFailure& f) {
  switch (f.message) {
    case MaskMessage::kLimit:
      return std::string(ParameterAt(f.group, f.startField).limit.text) + std::string(kRightValue);
    case MaskMessage::kNoEffectiveWall:
      return " t-eff-I <= 0 ( = " + FreeFormat(f.number) +
             ") ; t-I muss entsprechend erh\x94ht werden ";
    case MaskMessage::kOverpressurePair:
      return " bei Betriebs\x81"
             "berdruck muss ein Pr\x81"
             "f\x81"
             "berdruck eingegeben werden ";
    case MaskMessage::kUnderpressurePair:
      return " bei Betriebsunterdruck muss ein Pr\x81"
             "funterdruck eingegeben werden ";
    case MaskMessage::kChoice:
      return " Nur Eingabe  ' '  oder  'F'  oder  'U'  oder  'S'  m\x94glich ";
    case MaskMessage::kYesNo: return " Eingabe  'j' bzw. 'J'  oder  'n' bzw. 'N' ";
    case MaskMessage::kWaterAboveCover:
      return " h-Gw > (h-F + D) ( =" + FreeFormat(f.number) + ") ; richtigen Wert eingeben ";
    case MaskMessage::kSettlementWithoutLA:
      return " Bei Setzungen muss im Men\x81 W-1 die Mantell\x84nge L-A angegeben sein ";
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
  const Parameter& p = ParameterAt(FieldGroupId::kW1, row - 10);
  return {MaskOf(FieldGroupId::kW1), 1, row, p.field, p.label, Message(failure)};
}

FailureNotice NoticeOf(const MaskFailure& failure) {
  const Parameter& p = ParameterAt(failure.group, failure.startField);
  return {
      MaskOf(failure.group), GroupNumber(failure.group), failure.row, failure.startField, p.label,
      Message(failure)};
}

}  // namespace mulvorak
