/*
 * Writes the results of a design search and of a parameter sweep as a German text table, JSON or
 * CSV. The functions read finished results and build strings, with no state kept between calls. A
 * sweep can be written whole, or piece by piece with SweepHead, then AppendSweepPoint for each
 * point, then SweepTail; SweepJson itself takes these three steps. Messages and file names go
 * through a conversion from code page 437 to UTF-8.
 */
#include "report/study_output.hpp"

#include <optional>

#include "data/csv.hpp"
#include "data/number_format.hpp"
#include "data/parameter_table.hpp"
#include "platform/cp437.hpp"
#include "report/json.hpp"

namespace mulvorak {
namespace {

std::string Unit(std::string_view label) { return Cp437ToUtf8(FindParameter(label).unit); }

// The width counts bytes here, so a multi-byte UTF-8 character uses up more than one column of it.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

std::string DesignTable(std::string_view fileName, const DesignSearch& s) {
  const std::string unit = Unit(s.label);
  std::string out = "Bemessung " + Cp437ToUtf8(fileName) + ": " + s.label;
  // front() and back() need at least one candidate; an empty search leaves the range out of the
  // title.
  if (!s.candidates.empty())
    out += " von " + s.candidates.front().text + " bis " + s.candidates.back().text + " " + unit +
           ", " + std::to_string(s.candidates.size()) +
           (s.candidates.size() == 1 ? " Wert" : " Werte");
  out += "\n\n" + RightAligned(s.label, 8) + "  besteht  max. alpha  maßgebend    Lastfall  Ort\n";
  for (const DesignCandidate& c : s.candidates) {
    const Judgement& j = c.judgement;
    out += RightAligned(c.text, 8) + "  " + Padded(j.passes ? "ja" : "nein", 7) + "  ";
    // With a ratio the row names the governing check, its load case and its place. Without one
    // there is nothing to rank, so the field, its screen and the message fill the rest of the row.
    if (j.maxRatio) {
      const std::string_view code = RatioCase(j.ratioIndex);
      out += RightAligned(RatioText(*j.maxRatio), 10) + "  " +
             Padded(std::string(kRatioLabels[static_cast<std::size_t>(j.ratioIndex)]), 11) + "  " +
             Padded(code.empty() ? "-" : std::string(code), 8) + "  " +
             (RatioHasLocation(j.ratioIndex) ? LocationText(j.location) : "-");
    } else {
      // \x81 is "ü" in code page 437, hence the conversion of this literal. The blank after it
      // also ends the hex escape, which would otherwise take in a following hex digit.
      out += RightAligned("-", 10) + "  " + j.field + " (" + Cp437ToUtf8("Men\x81 " + j.screen) +
             "): " + Cp437ToUtf8(j.message);
    }
    out += "\n";
  }
  return out + "\n" + Cp437ToUtf8(DesignAnswerText(s)) + "\n";
}

std::string DesignJson(const DesignSearch& s, std::span<const JsonMember> more) {
  std::string out = "{\n  \"vary\": " + JsonString(s.label) + ",\n  \"candidates\": [";
  for (std::size_t i = 0; i < s.candidates.size(); ++i) {
    const DesignCandidate& c = s.candidates[i];
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"value\": " + JsonNumber(c.value) + ", " + JudgementMembers(c.judgement) + "}";
  }
  out += s.candidates.empty() ? "],\n" : "\n  ],\n";
  // Both ends are needed: the range starts at the candidate range->from and ends at the answer,
  // both being indices into the candidates. Without an answer the member is left out altogether.
  if (s.range && s.answer) {
    // The cover of a tank in ground water: from the uplift up to the ring, with the checks
    // that bound each end (null where the candidates end first).
    const auto check = [](const std::string& c) { return c.empty() ? "null" : JsonString(c); };
    out += "  \"range\": {\"from\": " + JsonNumber(s.candidates[s.range->from].value) +
           ", \"to\": " + JsonNumber(s.candidates[*s.answer].value) +
           ", \"from-check\": " + check(s.range->fromCheck) +
           ", \"to-check\": " + check(s.range->toCheck) + "},\n";
  }
  out += "  \"answer\": " + (s.answer ? JsonNumber(s.candidates[*s.answer].value) : "null");
  // The name is quoted here but the value is written as it stands, so callers must pass finished
  // JSON text.
  for (const JsonMember& m : more) out += ",\n  " + JsonString(m.name) + ": " + m.value;
  return out + "\n}\n";
}

std::string SweepCsvHeader(const std::vector<StudyAxis>& axes, CsvDialect dialect) {
  // The order of cells has to match SweepCsvRow: the axes, five cells of the verdict, one per
  // ratio below kAlphaAuftrieb, and the message.
  CsvLine line(dialect);
  for (const StudyAxis& a : axes) line.Text(a.label);
  for (std::string_view head : {"passes", "max-ratio", "check", "case", "location"})
    line.Text(head);
  // The columns of the ring's ratios; the uplift's count in the verdict's columns.
  for (int r = 0; r < kAlphaAuftrieb; ++r) line.Text(kRatioLabels[static_cast<std::size_t>(r)]);
  return line.Text("message").End();
}

std::string SweepCsvRow(const std::vector<StudyAxis>& axes, const SweepPoint& p, std::size_t index,
                        CsvDialect dialect) {
  const Judgement& j = p.judgement;
  // Turns the running number of the point into one index per axis, so `index` must be its place in
  // the whole grid and not in a part of it.
  const std::vector<std::size_t> at = GridIndices(axes, index);
  CsvLine line(dialect);
  for (std::size_t a = 0; a < axes.size(); ++a) line.Number(JsonNumber(axes[a].values[at[a]]));
  line.Text(j.passes ? "true" : "false");
  if (j.maxRatio) {
    line.Number(JsonNumber(*j.maxRatio))
        .Text(kRatioLabels[static_cast<std::size_t>(j.ratioIndex)])
        .Text(RatioCase(j.ratioIndex))
        .Text(RatioHasLocation(j.ratioIndex) ? LocationText(j.location) : "");
  } else {
    // Fills the same four cells as the branch above, with the field in the place of the check, so
    // that the ratios stay under their headings.
    line.Empty().Text(j.field).Empty().Empty();
  }
  for (int i = 0; i < kAlphaAuftrieb; ++i) {
    const std::optional<Ratio>& r = p.ratios[static_cast<std::size_t>(i)];
    r ? line.Number(JsonNumber(r->value)) : line.Empty();
  }
  return line.Text(j.maxRatio ? "" : Cp437ToUtf8(j.message)).End();
}

std::string SweepCsv(const Sweep& sweep, CsvDialect dialect) {
  std::string out(CsvStart(dialect));
  out += SweepCsvHeader(sweep.axes, dialect);
  for (std::size_t i = 0; i < sweep.points.size(); ++i)
    out += SweepCsvRow(sweep.axes, sweep.points[i], i, dialect);
  return out;
}

std::string SweepHead(SweepForm form, const std::vector<StudyAxis>& axes, std::size_t first,
                      CsvDialect dialect) {
  std::string out;
  if (form == SweepForm::kJson) {
    out = "{\n  \"vary\": [";
    for (std::size_t a = 0; a < axes.size(); ++a)
      out += (a == 0 ? "" : ", ") + JsonString(axes[a].label);
    return out + "],\n  \"points\": [";
  }
  // The CSV head belongs to the first point alone, so output that resumes at a later point does
  // not repeat it. The remaining form has no head.
  if (form != SweepForm::kCsv || first != 0) return out;
  return std::string(CsvStart(dialect)) + SweepCsvHeader(axes, dialect);
}

void AppendSweepPoint(std::string& out, SweepForm form, const std::vector<StudyAxis>& axes,
                      std::size_t point, const SweepPoint& p, bool firstOfDocument,
                      CsvDialect dialect) {
  if (form == SweepForm::kCsv) {
    out += SweepCsvRow(axes, p, point, dialect);
    return;
  }
  const Judgement& j = p.judgement;
  const std::vector<std::size_t> at = GridIndices(axes, point);
  // The comma is written before a record, so the last one needs no special care. firstOfDocument
  // decides and not the point's number, because a document may begin at a later point.
  if (form == SweepForm::kJson) out += firstOfDocument ? "\n    {" : ",\n    {";
  else out += "{";
  for (std::size_t a = 0; a < axes.size(); ++a)
    out += JsonString(axes[a].label) + ": " + JsonNumber(axes[a].values[at[a]]) + ", ";
  out += JudgementMembers(j) + ", \"ratios\": {";
  // Missing ratios are skipped, so the index r cannot tell whether a comma is due.
  bool first = true;
  for (std::size_t r = 0; r < p.ratios.size(); ++r) {
    if (!p.ratios[r]) continue;
    out +=
        (first ? "" : ", ") + JsonString(kRatioLabels[r]) + ": " + JsonNumber(p.ratios[r]->value);
    first = false;
  }
  out += form == SweepForm::kJson ? "}}" : "}}\n";
}

std::string SweepTail(SweepForm form, bool empty) {
  if (form != SweepForm::kJson) return {};
  // Without points the bracket closes on the line that opened it, giving "points": [].
  return empty ? "]\n}\n" : "\n  ]\n}\n";
}

std::string SweepJson(const Sweep& sweep) {
  std::string out = SweepHead(SweepForm::kJson, sweep.axes, 0);
  for (std::size_t i = 0; i < sweep.points.size(); ++i)
    AppendSweepPoint(out, SweepForm::kJson, sweep.axes, i, sweep.points[i], i == 0);
  return out + SweepTail(SweepForm::kJson, sweep.points.empty());
}

}  // namespace mulvorak
