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
  JsonWriter() {
    out_ += '{';
    open_.push_back(true);
  }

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

  // Closes every object still open, the outermost included, so callers may leave out the last End
  // calls. The text is moved out, which makes this the writer's last call.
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
  // Starts a member: the comma belongs to the member before it, so the first member of an object
  // gets none and no comma is left before a closing brace. Each value method calls this exactly
  // once, before it writes the value.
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
    // The choice is a single char, viewed as a text of length 1 because no terminating zero
    // follows it; Text then converts it from code page 437.
    if (p.target.choice != nullptr) w.Text(p.label, std::string_view(&(v.*p.target.choice), 1));
  }
  w.Number("t-eff-I", v.tEffI);
  w.Number("D", v.d);
  w.Number("gamma-W", v.gammaW);
  w.Number("gamma-St", v.gammaSt);
  w.End();
}

// The fields of one stage in the output-field table's order, those of one load case or those
// of none, each that is computed, in the form JSON gives it.
void WriteFields(JsonWriter& w, OutputStage stage, std::optional<LoadCase> loadCase,
                 const WorkingValues& v, const CalculationResults& r) {
  for (const OutputField* field : OutputFieldsOf(stage, loadCase)) {
    const OutputField& f = *field;
    if (f.key.empty() || (f.formed && !f.formed(r))) continue;
    const std::optional<double> value = f.value(v, r);
    if (!value) {
      if (f.form == JsonForm::kOrNull) w.Raw(f.key, "null");
      continue;
    }
    // Every value is a stored float (or a whole number): back to float it is the same number.
    const auto number = static_cast<float>(*value);
    switch (f.form) {
      case JsonForm::kNumber:
      case JsonForm::kOrNull: w.Number(f.key, number); break;
      case JsonForm::kWhole: w.Integer(f.key, static_cast<long>(*value)); break;
      case JsonForm::kKind:
        w.Number(f.key, number);
        w.String(f.key + "-kind", f.detail(v, r).text);
        break;
      case JsonForm::kLocated:
        w.Number(f.key, number);
        w.String("location", f.detail(v, r).text);
        break;
      case JsonForm::kStress:
      case JsonForm::kRatio: {
        const OutputDetail detail = f.detail(v, r);
        w.Begin(f.key);
        w.Number("value", number);
        if (f.form == JsonForm::kRatio) w.Number("stress", detail.stress);
        w.String("location", detail.text);
        w.End();
        break;
      }
    }
  }
}

// The ring profile of an operating case, one point to a line.
void WriteRing(JsonWriter& w, const LoadCaseResult& c) {
  std::vector<std::string> ring;
  ring.reserve(c.ring.size());
  for (const RingPoint& p : c.ring) {
    ring.push_back("{\"angle\": " + std::to_string(p.angle) + ", \"M\": " + JsonNumber(p.m) +
                   ", \"N\": " + JsonNumber(p.n) + ", \"alpha\": " + JsonNumber(p.alpha) + "}");
  }
  w.Lines("ring", ring);
}

void WriteResults(JsonWriter& w, const WorkingValues& in, const CalculationResults& r) {
  w.Begin("intermediate");
  WriteFields(w, OutputStage::kIntermediate, std::nullopt, in, r);
  w.End();

  // Each operating case the tank has with its ring profile, then each assembly state.
  w.Begin("cases");
  for (const LoadCaseRow& row : kLoadCases) {
    if (const LoadCaseResult* c = r.operating.Get(row.id)) {
      w.Begin(row.code);
      WriteFields(w, OutputStage::kOperatingCases, row.id, in, r);
      WriteRing(w, *c);
      w.End();
    }
  }
  for (const LoadCaseRow& row : kLoadCases) {
    if (row.operating || !r.assembly.states[row.id]) continue;
    w.Begin(row.code);
    WriteFields(w, OutputStage::kAssembly, row.id, in, r);
    w.End();
  }
  w.End();

  w.Begin("assembly");
  WriteFields(w, OutputStage::kAssembly, std::nullopt, in, r);
  w.End();

  w.Begin("allowable");
  WriteFields(w, OutputStage::kAllowable, std::nullopt, in, r);
  w.End();

  w.Begin("longitudinal");
  WriteFields(w, OutputStage::kLongitudinal, std::nullopt, in, r);
  w.End();

  w.Begin("verification");
  for (const LoadCaseRow& row : kLoadCases) {
    if (!r.verification.cases[row.id]) continue;
    w.Begin(row.code);
    WriteFields(w, OutputStage::kVerification, row.id, in, r);
    w.End();
  }
  w.End();

  if (r.verification.buckling) {
    w.Begin("buckling");
    WriteFields(w, OutputStage::kBuckling, std::nullopt, in, r);
    w.End();
  }

  // Without ground water there is no uplift to check.
  if (r.uplift) {
    w.Begin("uplift");
    WriteFields(w, OutputStage::kUplift, std::nullopt, in, r);
    w.End();
  } else {
    w.Raw("uplift", "null");
  }

  // The second solution of the ring against the closed form, per operating case.
  if (const std::optional<RingCheckResult>& check = r.verification.ringCheck) {
    w.Begin("ring-check");
    w.Integer("elements", check->elements);
    w.Number("tolerance-percent", static_cast<float>(check->tolerance));
    w.Raw("passes", check->FailedCase() ? "false" : "true");
    for (const LoadCaseRow& row : kLoadCases) {
      const CaseRingCheck* c = check->cases.Get(row.id);
      if (!c) continue;
      w.Begin(row.code);
      w.Number("alpha", c->alpha);
      if (c->formed) {
        w.Number("deviation-percent", static_cast<float>(c->deviation));
        w.String("quantity", c->quantity == 'M' ? "-(n+m)" : std::string(1, c->quantity));
        w.Integer("angle", c->angle);
      } else {
        w.Raw("deviation-percent", "null");
      }
      w.End();
    }
    w.End();
  }
}

std::string ErrorJson(std::string_view kind, std::string_view screenCp437, int row,
                      std::string_view field, std::string_view messageCp437,
                      const Judgement& judgement, const WorkingValues* values = nullptr,
                      const std::optional<UpliftResult>& uplift = std::nullopt) {
  JsonWriter w;
  w.Raw("verdict", VerdictJson(judgement));
  w.Begin("error");
  w.String("kind", kind);
  w.Text("screen", screenCp437);
  w.Integer("row", row);
  w.String("field", field);
  w.Text("message", messageCp437);
  w.End();
  // A tank whose ring's computation failed still has the uplift it needs no ring for.
  if (values && uplift) {
    CalculationResults r;
    r.uplift = uplift;
    w.Begin("uplift");
    WriteFields(w, OutputStage::kUplift, std::nullopt, *values, r);
    w.End();
  }
  return w.Finish();
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the test for
    // < 0x20 below. As unsigned values they are 0x80 or more and are copied unchanged.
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
  if (j.ringCheckCase)
    return "{\"check\": \"ring-check\", \"case\": " + JsonString(CaseRow(*j.ringCheckCase).code) +
           ", \"message\": " + JsonString(Cp437ToUtf8(j.message)) + "}";
  if (!j.maxRatio)
    return "{\"check\": " + JsonString(j.field) +
           ", \"screen\": " + JsonString(Cp437ToUtf8("Men\x81 " + j.screen)) +
           ", \"message\": " + JsonString(Cp437ToUtf8(j.message)) + "}";
  const std::string_view code = RatioCase(j.ratioIndex);
  return "{\"check\": " + JsonString(kRatioLabels[static_cast<std::size_t>(j.ratioIndex)]) +
         ", \"case\": " + (code.empty() ? std::string("null") : JsonString(code)) +
         ", \"location\": " +
         (RatioHasLocation(j.ratioIndex) ? JsonString(LocationText(j.location)) : "null") + "}";
}

std::string JudgementMembers(const Judgement& j) {
  return std::string("\"passes\": ") + (j.passes ? "true" : "false") +
         ", \"max-ratio\": " + (j.maxRatio ? JsonNumber(*j.maxRatio) : "null") +
         ", \"governing\": " + GoverningJson(j);
}

std::string VerdictJson(const Judgement& j) { return "{" + JudgementMembers(j) + "}"; }

std::string JsonNumber(float value) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  char buf[32];
  // The float overload matters: 0.1f gives "0.1", whereas widened to double it would give
  // 0.10000000149011612. The result does not depend on the locale and may have an exponent, as in
  // 1e+10, which JSON allows. No terminating zero is written, so the end comes from res.ptr.
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string InputChainJson(std::string_view fileName, const LineArray& lines,
                           const InputChainResult& run) {
  const Judgement judgement = Judge(run);
  if (run.maskFailure()) {
    const FailureNotice notice = NoticeOf(*run.maskFailure());
    return ErrorJson("mask", "Men\x81 " + std::string(notice.screen), notice.row, notice.label,
                     notice.message, judgement);
  }
  if (run.calcFailure()) {
    const FailureNotice notice = NoticeOf(*run.calcFailure());
    return ErrorJson("computation", "Men\x81 " + std::string(notice.screen), notice.row,
                     notice.label, notice.message, judgement, &run.values, run.uplift);
  }
  JsonWriter w;
  w.Text("file", fileName);
  // The texts without the blanks that pad them to the width of their field.
  w.Text("project", WithoutTrailingBlanks(lines[1]));
  w.Text("position", WithoutTrailingBlanks(lines[2]));
  w.Raw("verdict", VerdictJson(judgement));
  // Which curvature of the bedded zone the ring solution used.
  w.String("curvature", run.values.originalCurvature ? "original" : "true");
  WriteInputs(w, run.values);
  WriteResults(w, run.values, *run.results());
  return w.Finish();
}

}  // namespace mulvorak
