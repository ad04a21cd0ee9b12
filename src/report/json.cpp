// Builds the JSON text with a small writer: objects indented by two blanks, members in a
// fixed order, so that the same inputs always give the same bytes.
#include "report/json.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/blanks.hpp"
#include "data/load_cases.hpp"
#include "data/parameter_table.hpp"
#include "platform/cp437.hpp"
#include "study/failure_notice.hpp"
#include "study/verification_quantities.hpp"

namespace mulvorak {

namespace {

class JsonWriter {
 public:
  JsonWriter() { out_ += '{'; open_.push_back(true); }

  void Begin(std::string_view key) {
    Key(key);
    out_ += '{';
    open_.push_back(true);
  }
  void End() {
    const bool empty = open_.back();
    open_.pop_back();
    if (!empty) NewLine();
    out_ += '}';
  }
  void Number(std::string_view key, float v) {
    Key(key);
    out_ += JsonNumber(v);
  }
  void Integer(std::string_view key, long v) {
    Key(key);
    out_ += std::to_string(v);
  }
  void String(std::string_view key, std::string_view utf8) {
    Key(key);
    out_ += JsonString(utf8);
  }
  // An array of one-line items, one to a line.
  void Lines(std::string_view key, const std::vector<std::string>& items) {
    Key(key);
    out_ += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out_ += ',';
      out_ += '\n';
      out_.append(2 * open_.size() + 2, ' ');
      out_ += items[i];
    }
    NewLine();
    out_ += ']';
  }
  // A value already written as JSON text, on the key's line.
  void Raw(std::string_view key, std::string_view json) {
    Key(key);
    out_ += json;
  }
  // A code page 437 text.
  void Text(std::string_view key, std::string_view cp437) { String(key, Cp437ToUtf8(cp437)); }

  std::string Finish() {
    while (!open_.empty()) End();
    out_ += '\n';
    return std::move(out_);
  }

 private:
  void NewLine() {
    out_ += '\n';
    out_.append(2 * open_.size(), ' ');
  }
  void Key(std::string_view key) {
    if (!open_.back()) out_ += ',';
    open_.back() = false;
    NewLine();
    out_ += JsonString(key);
    out_ += ": ";
  }

  std::string out_;
  std::vector<bool> open_;  // one per open object: true while it has no member
};

// Every labelled parameter in the table's order, then the values derived from them.
void WriteInputs(JsonWriter& w, const WorkingValues& v) {
  w.Begin("inputs");
  for (const Parameter& p : kParameters) {
    if (p.target.number != nullptr) w.Number(p.label, v.*p.target.number);
    if (p.target.answer != nullptr) w.Integer(p.label, v.*p.target.answer);
    if (p.target.choice != nullptr) w.Text(p.label, std::string_view(&(v.*p.target.choice), 1));
  }
  w.Number("t-eff-I", v.tEffI);
  w.Number("D", v.d);
  w.Number("gamma-W", v.gammaW);
  w.Number("gamma-St", v.gammaSt);
  w.End();
}

void WriteIntermediate(JsonWriter& w, const Pressures& p) {
  w.Begin("intermediate");
  w.Number("p-EG", p.pEG);
  w.Number("p-Erd", p.pErd);
  w.Number("p-w-F", p.pWF);
  w.Number("p-w-U", p.pWU);
  // Without ground water above the springline the 45-degree water pressure is not formed.
  if (p.gwCase != 'A') w.Number("p-w-45", p.pW45);
  w.Number("p-Gw-S", p.pGwS);
  w.Number("p-F", p.pF);
  w.Number("p-S", p.pS);
  w.Number("p-U", p.pU);
  w.Number("p-v", p.pV);
  w.Number("p-h", p.pH);
  w.Number("p-t1", p.pT1);
  w.Number("p-r0-FU", p.pR0FU);
  w.Number("p-r1-FU", p.pR1FU);
  w.Number("p-r0-SU", p.pR0SU);
  w.Number("p-r1-SU", p.pR1SU);
  w.Number("p-First/Ulme", p.pFirstUlme);  // p (First/Ulme), the crown and springline load
  w.Number("p-Sohle", p.pSohle);           // p (Sohle), the bottom load
  w.Number("p-a-B", p.pAB);
  w.Number("p-a-P", p.pAP);
  w.Number("I-Tank", p.iTank);
  w.Number("beta", p.beta);
  w.Number("alpha-grenz", p.alphaGrenz);
  w.End();
}

void WriteOperatingCase(JsonWriter& w, std::string_view code, const LoadCaseResult& c) {
  w.Begin(code);
  w.Number("p-i", c.pI);
  w.Number("alpha-F", c.alphaF);
  w.Number("alpha-S", c.alphaS);
  w.Number("alpha-U", c.alphaU);
  w.Number("M-F", c.mF);
  w.Number("N-F", c.nF);
  w.Number("N0-F", c.n0F);
  w.Number("Nt-F", c.ntF);
  w.Number("Nr-F", c.nrF);
  w.Number("M-S", c.mS);
  w.Number("N-S", c.nS);
  w.Number("N0-S", c.n0S);
  w.Number("Nt-S", c.ntS);
  w.Number("Nr-S", c.nrS);
  w.Number("M-U", c.mU);
  w.String("M-U-kind", c.mUIsMin ? "min" : "max");
  w.Integer("fi-M-U", c.fiMU);
  w.Number("zugeh-N-U", c.zugehNU);
  w.Number("N0-U", c.n0U);
  w.Number("Nt-U", c.ntU);
  w.Number("Nr-U", c.nrU);
  w.Number("w-F", c.wF);
  w.Integer("cycles", c.cycles);
  w.Integer("max-steps", c.maxSteps);
  std::vector<std::string> ring;
  ring.reserve(c.ring.size());
  for (const RingPoint& p : c.ring) {
    ring.push_back("{\"angle\": " + std::to_string(p.angle) + ", \"M\": " + JsonNumber(p.m) +
                   ", \"N\": " + JsonNumber(p.n) + ", \"alpha\": " + JsonNumber(p.alpha) + "}");
  }
  w.Lines("ring", ring);
  w.End();
}

// ED carries min-M-U, EZ max-M-U.
void WriteAssemblyCase(JsonWriter& w, std::string_view code, const SectionForceSet& s,
                       std::string_view springlineLabel) {
  w.Begin(code);
  w.Number("M-F", s.mF);
  w.Number("N-F", s.nF);
  w.Number("M-S", s.mS);
  w.Number("N-S", s.nS);
  w.Number(springlineLabel, s.mU);
  w.Number("zugeh-N-U", s.zugehNU);
  w.End();
}

void WriteStress(JsonWriter& w, std::string_view key, const StressWithLocation& s) {
  w.Begin(key);
  w.Number("value", s.value);
  w.String("location", LocationText(s.loc));
  w.End();
}

void WriteRatio(JsonWriter& w, std::string_view key, float ratio, const StressWithLocation& s) {
  w.Begin(key);
  w.Number("value", ratio);
  w.Number("stress", s.value);
  w.String("location", LocationText(s.loc));
  w.End();
}

// code: the load-case code ("NB"); suffix: its suffix in the labels of the settlement
// comparison ("nB"), which only the operating cases have.
void WriteCaseVerification(JsonWriter& w, std::string_view code, std::string_view suffix,
                           const CaseVerification& c) {
  const std::string id(code);
  w.Begin(code);
  w.Number("S-m-F", c.sMF);
  w.Number("S-mb-F", c.sMbF);
  w.Number("S-m-S", c.sMS);
  w.Number("S-mb-S", c.sMbS);
  w.Number("S-m-U", c.sMU);
  w.Number("S-mb-U", c.sMbU);
  if (c.comparison) {
    const std::string s(suffix);
    WriteStress(w, "max-Sigma-v-m-" + s, c.comparison->m);
    WriteStress(w, "max-Sigma-v-mb-" + s, c.comparison->mb);
  }
  WriteRatio(w, "alpha-" + id + "-m", c.alphaM, c.governingM);
  WriteRatio(w, "alpha-" + id + "-mb", c.alphaMb, c.governingMb);
  w.End();
}

// The fields of one stage in the output-field table's order, each that is computed.
void WriteStage(JsonWriter& w, OutputStage stage, const WorkingValues& v, const CalculationResults& r) {
  for (const OutputField& f : OutputFields()) {
    if (f.stage != stage) continue;
    // Every value is a stored float: back to float it is the same number.
    if (const std::optional<double> value = f.value(v, r)) w.Number(f.label, static_cast<float>(*value));
  }
}

void WriteResults(JsonWriter& w, const WorkingValues& in, const CalculationResults& r) {
  WriteIntermediate(w, r.Normal().pressures);

  w.Begin("cases");
  for (const LoadCaseRow& row : kLoadCases) {
    if (const LoadCaseResult* c = r.operating.Get(row.id)) WriteOperatingCase(w, row.code, *c);
  }
  for (const LoadCaseRow& row : kLoadCases) {
    if (row.operating) continue;
    if (const auto set = CaseForces(r, row.id)) WriteAssemblyCase(w, row.code, *set, row.springlineMoment);
  }
  w.End();

  w.Begin("assembly");
  w.Number("G-T", r.assembly.gT);
  if (r.assembly.ed) w.Number("G-W", r.assembly.gW);
  w.Number("Q-E", r.assembly.qE);
  w.End();

  w.Begin("allowable");
  WriteStage(w, OutputStage::kAllowable, in, r);
  w.End();

  w.Begin("longitudinal");
  WriteStage(w, OutputStage::kLongitudinal, in, r);
  w.End();

  const VerificationResult& v = r.verification;
  w.Begin("verification");
  for (const LoadCaseRow& row : kLoadCases) {
    if (const CaseVerification* c = v.cases.Get(row.id))
      WriteCaseVerification(w, row.code, row.suffix, *c);
  }
  w.End();

  if (v.buckling) {
    const BucklingResult& b = *v.buckling;
    w.Begin("buckling");
    w.Number("Sigma-xS-R-d", b.sigmaXSRd);
    w.Number("Sigma-x-d", b.sigmaXd);
    w.Number("alpha-axial", b.alphaAxial);
    w.String("location", LocationText(b.loc));
    // The unlabelled steps of the check.
    w.Number("C", b.c);
    w.Number("sigma-i", b.sigmaI);
    w.Number("lambda", b.lambda);
    w.Number("kappa", b.kappa);
    w.Number("sigma-k", b.sigmaK);
    w.Number("gamma-M", b.gammaM);
    w.End();
  }
}

std::string ErrorJson(std::string_view kind, std::string_view screenCp437, int row,
                      std::string_view field, std::string_view messageCp437,
                      const Judgement& judgement) {
  JsonWriter w;
  w.Raw("verdict", VerdictJson(judgement));
  w.Begin("error");
  w.String("kind", kind);
  w.Text("screen", screenCp437);
  w.Integer("row", row);
  w.String("field", field);
  w.Text("message", messageCp437);
  return w.Finish();
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

// {"check": ..., "case": ..., "location": ...} of a ratio, or {"check", "screen", "message"}
// of a failed check.
std::string GoverningJson(const Judgement& j) {
  if (!j.maxRatio)
    return "{\"check\": " + JsonString(j.field) + ", \"screen\": " +
           JsonString(Cp437ToUtf8("Men\x81 " + j.screen)) + ", \"message\": " +
           JsonString(Cp437ToUtf8(j.message)) + "}";
  const std::string_view code = RatioCase(j.ratioIndex);
  return "{\"check\": " + JsonString(kRatioLabels[static_cast<std::size_t>(j.ratioIndex)]) +
         ", \"case\": " + (code.empty() ? std::string("null") : JsonString(code)) +
         ", \"location\": " + JsonString(LocationText(j.location)) + "}";
}

std::string JudgementMembers(const Judgement& j) {
  return std::string("\"passes\": ") + (j.passes ? "true" : "false") +
         ", \"max-ratio\": " + (j.maxRatio ? JsonNumber(*j.maxRatio) : "null") +
         ", \"governing\": " + GoverningJson(j);
}

std::string VerdictJson(const Judgement& j) { return "{" + JudgementMembers(j) + "}"; }

std::string JsonNumber(float value) {
  if (!std::isfinite(value)) return "null";
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string InputChainJson(std::string_view fileName, const LineArray& lines,
                           const InputChainResult& run) {
  const Judgement judgement = Judge(run);
  if (run.maskFailure()) {
    const BatchMaskFailure& f = *run.maskFailure();
    return ErrorJson("mask", "Men\x81 " + f.screen, f.row, f.label, f.message, judgement);
  }
  if (run.calcFailure()) {
    const FailureNotice notice = NoticeOf(*run.calcFailure());
    return ErrorJson("computation", "Men\x81 W-1", notice.row, notice.label, notice.message,
                     judgement);
  }
  JsonWriter w;
  w.Text("file", fileName);
  // The texts without the blanks that pad them to the width of their field.
  w.Text("project", WithoutTrailingBlanks(lines[1]));
  w.Text("position", WithoutTrailingBlanks(lines[2]));
  w.Raw("verdict", VerdictJson(judgement));
  WriteInputs(w, run.values);
  WriteResults(w, run.values, *run.results());
  return w.Finish();
}

}  // namespace mulvorak
