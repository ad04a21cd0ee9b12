/*
 * Turns a finished FeComparison into text lines for the report or into JSON. Both forms walk the
 * same row table and take their quotients from FeRatio, so they show the same quantities in the
 * same order. The text form passes its lines through Spelled, which replaces umlauts on request,
 * and aligns columns with Padded and Fixed; the JSON form builds nested members with growing
 * indents.
 */
#include "report/fe_report.hpp"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <cstddef>
#include <utility>

#include "data/load_cases.hpp"
#include "report/json.hpp"

namespace mulvorak {

namespace {

// The report's own spelling: ä ö ü ß as ae oe ue ss.
std::string Spelled(std::string_view utf8, bool umlauts) {
  if (umlauts) return std::string(utf8);
  static const std::pair<std::string_view, std::string_view> kPairs[] = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}};
  std::string out;
  // The step depends on the match: "Größe" copies G and r, then skips two bytes each for ö and ß,
  // giving "Groesse".
  for (std::size_t k = 0; k < utf8.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kPairs)
      if (utf8.substr(k).starts_with(from)) {
        out += to;
        k += from.size();
        replaced = true;
        break;
      }
    if (!replaced) out += utf8[k++];
  }
  return out;
}

// The width is a minimum, so a longer number pushes the columns after it to the right.
std::string Fixed(double v, int places, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, places, v);
  return buf;
}

std::string Padded(std::string text, std::size_t width) {
  // Width in characters: count the UTF-8 lead bytes only.
  std::size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  if (chars < width) text.append(width - chars, ' ');
  return text;
}

// The member pointer reads the same quantity from the Windels and the FE values, so a row cannot
// mix two.
struct Row {
  const char* label;
  const char* unit;
  double FePoints::*value;
};
constexpr Row kRows[] = {
    {"M-F", "Nmm/mm", &FePoints::mF}, {"N-F", "N/mm", &FePoints::nF},
    {"M-S", "Nmm/mm", &FePoints::mS}, {"N-S", "N/mm", &FePoints::nS},
    {"M-U", "Nmm/mm", &FePoints::mU}, {"N-U", "N/mm", &FePoints::nU},
};

// Deviation and limit are fractions shown as percent: 0.0123 against 0.02 prints 1.23 % and 2 %.
// The verdict comes from Passed(), not from the rounded figures.
std::string CheckLine(const std::string& what, const FeCheck& c) {
  return Padded(what, 40) + Fixed(c.deviation * 100, 2, 7) + " %" + Fixed(c.limit * 100, 0, 5) +
         " %  " + (c.Passed() ? "erfüllt" : "nicht erfüllt");  // spelled by the caller
}

std::string CheckJson(const FeCheck& c) {
  return "{\"deviation\": " + JsonNumber(static_cast<float>(c.deviation)) +
         ", \"limit\": " + JsonNumber(static_cast<float>(c.limit)) +
         ", \"passes\": " + (c.Passed() ? "true" : "false") +
         ", \"elements\": " + std::to_string(c.elements) + "}";
}

// Narrowing to float keeps the digits short: 1.1 is written as 1.1.
std::string Number(double v) {
  return std::isfinite(v) ? JsonNumber(static_cast<float>(v)) : std::string("null");
}

}  // namespace

// The sign is kept, so 120 against -100 gives -1.2.
std::optional<double> FeRatio(double windels, double fe) {
  if (fe == 0 || !std::isfinite(fe) || !std::isfinite(windels)) return std::nullopt;
  return windels / fe;
}

std::vector<std::string> FeComparisonLines(const FeComparison& fe, bool umlauts) {
  std::vector<std::string> lines;
  const auto add = [&](std::string_view text) { lines.push_back(Spelled(text, umlauts)); };
  const auto sp = [&](std::string_view text) { return Spelled(text, umlauts); };
  add(kFePageTitle);
  // Counts bytes, which fits the title because it is plain ASCII.
  add(std::string(kFePageTitle.size(), '='));
  add("Der Ring im elastischen Boden-Kontinuum, gerechnet mit " + fe.solver + ".");
  add("Ebener Dehnungszustand, halber Ring (Symmetrie in der Lotrechten) mit");
  add(std::to_string(kFeMesh.around) + " Elementen am halben Umfang und " +
      std::to_string(kFeMesh.through) + " durch die Wand t-eff-I (CPE8R);");
  add("Bodenkasten 3 D neben der Tankachse und 3 D unter der Sohle,");
  add("Überdeckung h-F über dem First; Boden E = E-S (1+nu)(1-2nu)/(1-nu)");
  add("mit nu = 0,3; Ring und Boden verbunden (gemeinsame Knoten);");
  add("Eigengewicht von Boden und Mantel (unter h-Gw unter Auftrieb, dazu der");
  add("Wasserdruck auf den Mantel), Betonplatte und Verkehr als Flächenlast,");
  add("der Innendruck des Lastfalls; linear, ohne Einbauvorgang;");
  add(std::to_string(fe.elements) + " Elemente je Lastfall.");
  add("");
  add(Padded(sp("Prüfungen des FE-Wegs"), 40) + " Abweichung Grenze");
  add(CheckLine(sp("(a) Ring allein unter Außendruck"), fe.uniform));
  add(CheckLine(sp("(b) Ring auf Federn (Modell Windels)"), fe.bedded));
  add(CheckLine(sp("(c) Kontinuum, Netz h gegen h/2"), fe.mesh));
  for (const FeCaseComparison& c : fe.cases) {
    const LoadCaseRow& row = CaseRow(c.id);
    add("");
    add(std::string(row.name) + " (" + std::string(row.code) + ")");
    // Spelled before padding: "Größe" gets three blanks and "Groesse" one, so the next column
    // starts at the same place.
    add(Padded(sp("Größe"), 8) + "Einheit        Windels             FE     Windels/FE");
    for (const Row& r : kRows) {
      const double w = c.windels.*r.value, f = c.fe.*r.value;
      const auto ratio = FeRatio(w, f);
      // The dash stands in a field of 15 characters, as wide as the ratio it replaces.
      add(Padded(r.label, 8) + Padded(r.unit, 8) + Fixed(w, 2, 14) + Fixed(f, 2, 15) +
          (ratio ? Fixed(*ratio, 3, 15) : std::string("              -")));
    }
    add("Ulme: Windels bei " + Fixed(c.windels.phiU, 0, 1) + "°, FE bei " + Fixed(c.fe.phiU, 0, 1) +
        "° vom First");
  }
  add("");
  add("Windels/FE über 1: das Verfahren gibt die größere Schnittgröße als");
  add("das Kontinuum und liegt für diesen Wert auf der sicheren Seite; unter 1");
  add("gibt das Kontinuum die größere: das Verfahren unterschätzt sie für");
  add("diesen Tank. Ein negatives Verhältnis heißt verschiedene Vorzeichen.");
  return lines;
}

// The first line carries no indent, as the caller has already placed it.
std::string FeJsonMember(const FeComparison& fe, std::string_view indent) {
  const std::string i1 = std::string(indent) + "  ", i2 = i1 + "  ", i3 = i2 + "  ";
  std::string json = "\"fe\": {\n" + i1 + "\"solver\": " + JsonString(fe.solver) + ",\n" + i1 +
                     "\"elements\": " + std::to_string(fe.elements) + ",\n" + i1 +
                     "\"checks\": {\n" + i2 + "\"uniform-pressure\": " + CheckJson(fe.uniform) +
                     ",\n" + i2 + "\"bedded-ring\": " + CheckJson(fe.bedded) + ",\n" + i2 +
                     "\"mesh\": " + CheckJson(fe.mesh) + "\n" + i1 + "},\n" + i1 + "\"cases\": {";
  bool firstCase = true;
  for (const FeCaseComparison& c : fe.cases) {
    json += std::string(firstCase ? "\n" : ",\n") + i2 + "\"" + std::string(CaseRow(c.id).code) +
            "\": {";
    firstCase = false;
    for (const Row& r : kRows) {
      const double w = c.windels.*r.value, f = c.fe.*r.value;
      const auto ratio = FeRatio(w, f);
      // Compares addresses, not text; it holds for the first row because r refers into kRows
      // itself.
      json += std::string(r.label == kRows[0].label ? "\n" : ",\n") + i3 + "\"" + r.label +
              "\": {\"windels\": " + Number(w) + ", \"fe\": " + Number(f) +
              ", \"ratio\": " + (ratio ? Number(*ratio) : std::string("null")) + "}";
    }
    // The FE angle is rounded to whole degrees here, 87.6 to 88, while the text shows one decimal.
    json += ",\n" + i3 + "\"fi-M-U\": {\"windels\": " + Number(c.windels.phiU) +
            ", \"fe\": " + Number(std::round(c.fe.phiU)) + "}\n" + i2 + "}";
  }
  // Without cases the braces close at once as {}.
  return json + (fe.cases.empty() ? "" : "\n" + i1) + "}\n" + std::string(indent) + "}";
}

std::string FeJson(std::string_view fileName, const FeComparison& fe) {
  return "{\n  \"file\": " + JsonString(fileName) + ",\n  " + FeJsonMember(fe, "  ") + "\n}\n";
}

}  // namespace mulvorak
