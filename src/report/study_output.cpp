#include "report/study_output.hpp"

#include "data/number_format.hpp"
#include "data/parameter_table.hpp"
#include "platform/cp437.hpp"
#include "report/json.hpp"

namespace mulvorak {
namespace {

std::string Unit(std::string_view label) { return Cp437ToUtf8(FindParameter(label).unit); }

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// A CSV cell: quoted when it holds a comma, a quote or a line end.
std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string DesignTable(std::string_view fileName, const DesignSearch& s) {
  const std::string unit = Unit(s.label);
  std::string out = "Bemessung " + Cp437ToUtf8(fileName) + ": " + s.label;
  if (!s.candidates.empty())
    out += " von " + s.candidates.front().text + " bis " + s.candidates.back().text + " " + unit +
           ", " + std::to_string(s.candidates.size()) + (s.candidates.size() == 1 ? " Wert" : " Werte");
  out += "\n\n" + RightAligned(s.label, 8) + "  besteht  max. alpha  maßgebend    Lastfall  Ort\n";
  for (const DesignCandidate& c : s.candidates) {
    const Judgement& j = c.judgement;
    out += RightAligned(c.text, 8) + "  " + Padded(j.passes ? "ja" : "nein", 7) + "  ";
    if (j.maxRatio) {
      const std::string_view code = RatioCase(j.ratioIndex);
      out += RightAligned(RatioText(*j.maxRatio), 10) + "  " +
             Padded(std::string(kRatioLabels[static_cast<std::size_t>(j.ratioIndex)]), 11) + "  " +
             Padded(code.empty() ? "-" : std::string(code), 8) + "  " + LocationText(j.location);
    } else {
      out += RightAligned("-", 10) + "  " + j.field + " (" + Cp437ToUtf8("Men\x81 " + j.screen) +
             "): " + Cp437ToUtf8(j.message);
    }
    out += "\n";
  }
  return out + "\n" + Cp437ToUtf8(DesignAnswerText(s)) + "\n";
}

std::string DesignJson(const DesignSearch& s) {
  std::string out = "{\n  \"vary\": " + JsonString(s.label) + ",\n  \"candidates\": [";
  for (std::size_t i = 0; i < s.candidates.size(); ++i) {
    const DesignCandidate& c = s.candidates[i];
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"value\": " + JsonNumber(c.value) + ", " + JudgementMembers(c.judgement) + "}";
  }
  out += s.candidates.empty() ? "],\n" : "\n  ],\n";
  out += "  \"answer\": " + (s.answer ? JsonNumber(s.candidates[*s.answer].value) : "null") + "\n}\n";
  return out;
}

std::string SweepCsv(const Sweep& sweep) {
  std::string out;
  for (const StudyAxis& a : sweep.axes) out += a.label + ",";
  out += "passes,max-ratio,check,case,location";
  for (std::string_view label : kRatioLabels) out += "," + std::string(label);
  out += ",message\n";
  for (std::size_t i = 0; i < sweep.points.size(); ++i) {
    const SweepPoint& p = sweep.points[i];
    const Judgement& j = p.judgement;
    const std::vector<std::size_t> at = GridIndices(sweep.axes, i);
    for (std::size_t a = 0; a < sweep.axes.size(); ++a)
      out += JsonNumber(sweep.axes[a].values[at[a]]) + ",";
    out += j.passes ? "true," : "false,";
    if (j.maxRatio) {
      out += JsonNumber(*j.maxRatio) + "," +
             std::string(kRatioLabels[static_cast<std::size_t>(j.ratioIndex)]) + "," +
             std::string(RatioCase(j.ratioIndex)) + "," + LocationText(j.location);
    } else {
      out += "," + j.field + ",,";
    }
    for (const std::optional<Ratio>& r : p.ratios) out += "," + (r ? JsonNumber(r->value) : "");
    out += "," + (j.maxRatio ? "" : CsvCell(Cp437ToUtf8(j.message))) + "\n";
  }
  return out;
}

std::string SweepJson(const Sweep& sweep) {
  std::string out = "{\n  \"vary\": [";
  for (std::size_t a = 0; a < sweep.axes.size(); ++a)
    out += (a == 0 ? "" : ", ") + JsonString(sweep.axes[a].label);
  out += "],\n  \"points\": [";
  for (std::size_t i = 0; i < sweep.points.size(); ++i) {
    const SweepPoint& p = sweep.points[i];
    const std::vector<std::size_t> at = GridIndices(sweep.axes, i);
    out += i == 0 ? "\n    {" : ",\n    {";
    for (std::size_t a = 0; a < sweep.axes.size(); ++a)
      out += JsonString(sweep.axes[a].label) + ": " + JsonNumber(sweep.axes[a].values[at[a]]) + ", ";
    out += JudgementMembers(p.judgement) + ", \"ratios\": {";
    bool first = true;
    for (std::size_t r = 0; r < p.ratios.size(); ++r) {
      if (!p.ratios[r]) continue;
      out += (first ? "" : ", ") + JsonString(kRatioLabels[r]) + ": " + JsonNumber(p.ratios[r]->value);
      first = false;
    }
    out += "}}";
  }
  out += sweep.points.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace mulvorak
