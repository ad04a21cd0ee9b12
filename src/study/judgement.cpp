/*
 * Reduces a run of the input chain to one verdict. A mask failure is reported first, then a
 * failure of the computation; a run with results has its ratios gathered into fixed columns and
 * compared with 1. The column index ties a ratio to its label and load-case code, so these orders
 * must stay alike.
 */
#include "study/judgement.hpp"

#include "data/blanks.hpp"
#include "study/failure_notice.hpp"

namespace mulvorak {
namespace {

// Fills two neighbouring columns, so index must be the column of the load case's -m label.
void Put(RatioColumns& columns, int index, const CaseVerification& c) {
  columns[index] = Ratio{c.alphaM, c.governingM.loc};
  columns[index + 1] = Ratio{c.alphaMb, c.governingMb.loc};
}

constexpr std::array<std::string_view, kRatioCount> kRatioCases = {
    "ED", "ED", "EZ", "EZ", "NB", "NB", "DB", "DB", "WD", "WD", ""};

}  // namespace

RatioColumns RatiosOf(const VerificationResult& v) {
  RatioColumns columns;
  if (v.ed) Put(columns, 0, *v.ed);
  Put(columns, 2, v.ez);
  Put(columns, 4, v.nb);
  if (v.db) Put(columns, 6, *v.db);
  if (v.wd) Put(columns, 8, *v.wd);
  if (v.buckling) columns[kAlphaAxial] = Ratio{v.buckling->alphaAxial, v.buckling->loc};
  return columns;
}

std::string_view RatioCase(int index) { return kRatioCases.at(static_cast<std::size_t>(index)); }

Judgement Judge(const InputChainResult& run) {
  Judgement j;
  if (run.maskFailure) {
    j.screen = run.maskFailure->screen;
    j.field = run.maskFailure->label;
    j.message = WithoutFramingBlanks(run.maskFailure->message);
    return j;
  }
  if (run.calcFailure) {
    const FailureNotice notice = NoticeOf(*run.calcFailure);
    j.screen = "W-1";
    j.field = std::string(notice.label);
    j.message = WithoutFramingBlanks(notice.message);
    return j;
  }
  const RatioColumns columns = RatiosOf(run.results->verification);
  j.passes = true;
  for (int i = 0; i < kRatioCount; ++i) {
    const std::optional<Ratio>& r = columns[static_cast<std::size_t>(i)];
    if (!r) continue;
    // The negated comparison makes a NaN ratio fail as well; exactly 1 still passes.
    if (!(r->value <= 1.0f)) j.passes = false;
    if (!j.maxRatio || r->value > *j.maxRatio) {
      j.maxRatio = r->value;
      j.ratioIndex = i;
      j.location = r->location;
    }
  }
  return j;
}

}  // namespace mulvorak
