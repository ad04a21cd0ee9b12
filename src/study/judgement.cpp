#include "study/judgement.hpp"

#include "data/blanks.hpp"
#include "data/number_format.hpp"
#include "study/failure_notice.hpp"

namespace mulvorak {
namespace {

void Put(RatioColumns& columns, int index, const CaseVerification& c) {
  columns[index] = Ratio{c.alphaM, c.governingM.loc};
  columns[index + 1] = Ratio{c.alphaMb, c.governingMb.loc};
}

constexpr std::array<std::string_view, kRatioCount> kRatioCases = {
    "ED", "ED", "EZ", "EZ", "NB", "NB", "DB", "DB", "WD", "WD", ""};
constexpr std::array<std::string_view, kRatioCount> kRatioEquations = {
    "7-22", "7-23", "7-24", "7-25", "7-26", "7-27", "7-28", "7-29", "7-30", "7-31", "(14)"};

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

std::string_view RatioEquation(int index) {
  return kRatioEquations.at(static_cast<std::size_t>(index));
}

int RatioTextEntry(int index) { return 161 + index; }  // the explanations 161 to 171 in order

Judgement JudgeVerification(const VerificationResult& verification) {
  Judgement j;
  const RatioColumns columns = RatiosOf(verification);
  j.passes = true;
  for (int i = 0; i < kRatioCount; ++i) {
    const std::optional<Ratio>& r = columns[static_cast<std::size_t>(i)];
    if (!r) continue;
    if (!RatioPasses(r->value)) j.passes = false;
    if (!j.maxRatio || r->value > *j.maxRatio) {
      j.maxRatio = r->value;
      j.ratioIndex = i;
      j.location = r->location;
    }
  }
  return j;
}

std::string GoverningWords(const Judgement& j) {
  // As the ratio's row of W10 shows it (picture "####.###"), without the leading blanks.
  std::string value = FormatPicture(kRatioPicture, j.maxRatio.value_or(0));
  value.erase(0, value.find_first_not_of(' '));
  std::string words = value + " (" +
                      std::string(kRatioLabels.at(static_cast<std::size_t>(j.ratioIndex))) + ", ";
  if (const std::string_view code = RatioCase(j.ratioIndex); !code.empty())
    words += std::string(code) + ", ";
  return words + LocationText(j.location) + ")";
}

std::string VerdictWords(const Judgement& j, std::string_view joint) {
  std::string words = j.passes ? "Nachweis erf\x81llt" : "Nachweis NICHT erf\x81llt";
  words += joint;
  if (j.maxRatio) return words + "gr\x94\xE1te Ausnutzung " + GoverningWords(j);
  return words + "Pr\x81" "fung nicht bestanden (Men\x81 " + j.screen + ", " + j.field + "): " +
         j.message;
}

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
  return JudgeVerification(run.results->verification);
}

}  // namespace mulvorak
