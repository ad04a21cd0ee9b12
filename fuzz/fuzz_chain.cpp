// Fuzzes the whole batch chain on the bytes of an input file: ReadDataFile, the input chain
// (the mask checks of W-1 to W-3 and the computation, RunInputChain), the printed report
// (BuildReport) and the JSON. Whatever the file holds:
// - a failed check or computation names a message and a screen row;
// - a successful calculation holds no infinite or NaN number anywhere in its results, its
//   report shows none ("inf"/"nan" as a word) and keeps every page within 64 lines ended by
//   CR LF, the same input prints the same bytes again, and the JSON parses without a null;
// - the JSON tells failure exactly when the checks or the computation failed.
// The custom mutator of field_line_mutator.hpp mostly replaces field lines by new values.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "common/non_finite.hpp"
#include "data/data_file.hpp"
#include "data/text_table.hpp"
#include "field_line_mutator.hpp"
#include "report/json.hpp"
#include "report/report.hpp"
#include "require.hpp"
#include "study/failure_notice.hpp"
#include "study/input_chain.hpp"

namespace {

using namespace mulvorak;
using mulvorak::testing::HoldsNull;
using mulvorak::testing::ShowsNonFinite;

void Finite(float v, const char* what) {
  if (std::isfinite(v)) return;
  std::fprintf(stderr, "non-finite result %s = %g\n", what, static_cast<double>(v));
  std::abort();
}

void Check(const Pressures& p) {
  for (float v : {p.pEG,        p.pErd,   p.pWF, p.pWU, p.pW45,  p.pGwS,  p.pF,        p.pS,
                  p.pU,         p.pV,     p.pH,  p.pT1, p.pR0FU, p.pR1FU, p.pR0SU,     p.pR1SU,
                  p.pFirstUlme, p.pSohle, p.pAB, p.pAP, p.iTank, p.beta,  p.alphaGrenz})
    Finite(v, "of the pressures");
}

void Check(const SectionForceSet& s) {
  for (float v : {s.mF, s.nF, s.mS, s.nS, s.mU, s.zugehNU}) Finite(v, "of a section-force set");
}

void Check(const LoadCaseResult& r) {
  Check(r.pressures);
  for (float v : {r.pI, r.alphaF, r.alphaS, r.alphaU, r.mF, r.nF,      r.n0F, r.ntF, r.nrF, r.mS,
                  r.nS, r.n0S,    r.ntS,    r.nrS,    r.mU, r.zugehNU, r.n0U, r.ntU, r.nrU, r.wF})
    Finite(v, "of a load case");
}

void Check(const CaseVerification& c) {
  for (float v : {c.sMF, c.sMbF, c.sMS, c.sMbS, c.sMU, c.sMbU, c.governingM.value,
                  c.governingMb.value, c.alphaM, c.alphaMb})
    Finite(v, "of a stress verification");
  if (c.comparison) {
    Finite(c.comparison->m.value, "max-Sigma-v-m");
    Finite(c.comparison->mb.value, "max-Sigma-v-mb");
  }
}

void Check(const CalculationResults& r) {
  Require(r.operating[LoadCase::NB].has_value(), "normal operation is computed");
  for (const auto& operating : r.operating.slots)
    if (operating) Check(*operating);
  for (float v : {r.assembly.gT, r.assembly.gW.value_or(0.0f), r.assembly.qE})
    Finite(v, "of the assembly");
  for (const auto& state : r.assembly.states.slots)
    if (state) Check(*state);
  const AllowableResult& a = r.allowable;
  for (float v : {a.zulSigmaMB, a.zulSigmaMbB, a.zulSigmaME, a.zulSigmaMbE, a.zulSigmaMP,
                  a.zulSigmaMbP, a.aTank, a.wTank})
    Finite(v, "of the allowable stresses");
  const LongitudinalResult& l = r.longitudinal;
  Finite(l.wLTank, "W-L-Tank");
  Finite(l.iLTank, "I-L-Tank");
  if (l.maxML) Finite(*l.maxML, "max-M-L");
  if (l.sigmaML) Finite(*l.sigmaML, "Sigma-m-L");
  const VerificationResult& v = r.verification;
  for (const auto& c : v.cases.slots)
    if (c) Check(*c);
  if (v.buckling) {
    const BucklingResult& b = *v.buckling;
    for (float x : {b.c, b.sigmaI, b.lambda, b.kappa, b.sigmaK, b.gammaM, b.sigmaXSRd, b.sigmaXd,
                    b.alphaAxial})
      Finite(x, "of the buckling check");
  }
}

// Every line ends with CR LF; a form-feed line separates pages of at most 64 lines.
void CheckPages(const std::string& report, int pageLength) {
  Require(report.size() >= 2 && report.compare(report.size() - 2, 2, "\r\n") == 0,
          "the report ends with CR LF");
  int onPage = 0;
  std::size_t start = 0;
  while (start < report.size()) {
    const std::size_t end = report.find("\r\n", start);
    Require(end != std::string::npos, "every report line ends with CR LF");
    const std::string_view line(report.data() + start, end - start);
    Require(line.find_first_of("\r\n") == std::string_view::npos, "no bare CR or LF in a line");
    if (line == "\f") {
      onPage = 0;
    } else {
      Require(++onPage <= pageLength, "no page holds more lines than the page length");
    }
    start = end + 2;
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  return mulvorak::fuzz::MutateFieldLines(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LineArray lines;
  if (ReadDataFile(bytes, lines) == 0) return 0;

  InputChainResult run = RunInputChain(lines);
  const std::string json = InputChainJson("FUZZ.ZUB", lines, run);
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  Require(!parsed.is_discarded(), "the JSON output parses");
  const bool jsonFailed = parsed.contains("error");

  if (const auto* failure = run.maskFailure()) {
    Require(!NoticeOf(*failure).message.empty() && failure->row >= 1 && failure->row <= 25,
            "a failed mask check has a message and a row");
    Require(jsonFailed, "the JSON reports the failed mask check");
    return 0;
  }
  if (const auto* failure = run.calcFailure()) {
    const FailureNotice notice = NoticeOf(*failure);
    Require(!notice.message.empty() && notice.row >= 11 && notice.row <= 17,
            "a failed computation has a message on a row of W-1");
    Require(jsonFailed, "the JSON reports the failed computation");
    return 0;
  }
  Require(!jsonFailed, "the JSON of a successful calculation is no error");
  Require(!HoldsNull(parsed), "no null (non-finite number) in a successful JSON");

  ReportInput input;
  input.values = run.values;
  input.results = std::move(*run.results());
  Check(input.results);
  // The texts of the file, with every "n" made an "x": a project text may say "Information",
  // the numbers never.
  input.projectText = lines[1];
  input.positionText = lines[2];
  for (std::string* text : {&input.projectText, &input.positionText})
    for (char& c : *text)
      if (c == 'n' || c == 'N') c = 'x';
  input.dataFileName = "FUZZ.ZUB";
  input.date = "01.01.2000";
  const std::string report = BuildReport(input);
  Require(!ShowsNonFinite(report), "the report shows no inf or nan");
  CheckPages(report, input.pageLength);
  Require(BuildReport(input) == report, "the same input prints the same bytes");
  return 0;
}
