/*
 * Prints the listing of all input data as a run of fixed sentences followed by three blocks of
 * value lines. Each block is a constant table whose rows carry a template, an explanation entry, a
 * getter and a print condition, and one loop walks whichever table it is given. All values come
 * from the working values behind the page, and the page object receives the lines in output order.
 * The soil block is measured before it starts, so its line count and its table have to agree.
 */
#include "report/input_listing.hpp"

#include <span>

#include "data/number_format.hpp"

namespace mulvorak::report {

namespace {

using Values = WorkingValues;

// One value line of the listing: template, explanation entry, the printed value and the
// condition under which the line is printed.
struct ListingRow {
  // In these literals the blank after \xFD also ends the hex escape; a letter such as E or f
  // directly behind it would be read as a further hex digit.
  std::string_view templ;
  int entry;
  // A plain function pointer, which the captureless lambdas convert to, so the tables can be
  // constexpr. Stored floats widen to double without changing their value.
  double (*value)(const Values&);  // a stored float, or a display product
  bool (*when)(const Values&);
};

// Gives unconditional rows a real function, so PrintRows can call the condition without testing
// for null.
constexpr bool Always(const Values&) { return true; }

// Unit weights are held in N/mm^3 and printed in kN/m^3: times 10^6 (exact in single
// precision), one rounding of the product.
double KiloNewtonPerCubicMetre(float nPerCubicMm) {
  // 1 N/mm^3 is 10^-3 kN per 10^-9 m^3, hence the factor: a stored 0.000025 is listed as 25.
  constexpr float kTenToSix = 1e6f;
  return InDisplayUnit(nPerCubicMm, kTenToSix);
}

// "²" is byte 0xFD of code page 437.
constexpr ListingRow kGeometryRows[] = {
    {"######.###  N/mm\xFD  E-I          ", 12, [](const Values& v) -> double { return v.eI; }, Always},
    {"######.###  N/mm\xFD  f-y-k-I      ", 13, [](const Values& v) -> double { return v.fYkI; }, Always},
    {"######.###  mm     r-I          ", 14, [](const Values& v) -> double { return v.rI; }, Always},
    {"######.###  mm     t-I          ", 15, [](const Values& v) -> double { return v.tI; }, Always},
    {"######.###  mm     c-1-I        ", 16, [](const Values& v) -> double { return v.c1I; }, Always},
    {"######.###  mm     c-2-I        ", 17, [](const Values& v) -> double { return v.c2I; }, Always},
    {"######.###  mm     L-A          ", 19, [](const Values& v) -> double { return v.lA; },
     [](const Values& v) { return v.lA != 0; }},
};

// Some rows depend on another row's value: psi follows p-Ver and gamma-Beton follows d-Beton. A
// psi of 0 is therefore still printed when p-Ver is not 0, and a set psi is left out when p-Ver is
// 0.
constexpr ListingRow kActionRows[] = {
    {"######.###  mm     h-F          ", 43, [](const Values& v) -> double { return v.hF; }, Always},
    {"######.###  N/mm\xFD  p-B          ", 44, [](const Values& v) -> double { return v.pB; }, Always},
    {"######.###  N/mm\xFD  p-P          ", 46, [](const Values& v) -> double { return v.pP; }, Always},
    {"######.###  N/mm\xFD  p-Ver        ", 48, [](const Values& v) -> double { return v.pVer; },
     [](const Values& v) { return v.pVer != 0; }},
    {"######.###         psi          ", 50, [](const Values& v) -> double { return v.psi; },
     [](const Values& v) { return v.pVer != 0; }},
    {"######.###  mm     d-Beton      ", 54, [](const Values& v) -> double { return v.dBeton; },
     [](const Values& v) { return v.dBeton != 0; }},
    {"######.###  kN/m^3 gamma-Beton  ", 55,
     [](const Values& v) -> double { return KiloNewtonPerCubicMetre(v.gammaBeton); },
     [](const Values& v) { return v.dBeton != 0; }},
    {"######.###         S-E          ", 57, [](const Values& v) -> double { return v.sE; }, Always},
    {"######.###         S-B          ", 58, [](const Values& v) -> double { return v.sB; }, Always},
    {"######.###         S-P          ", 60, [](const Values& v) -> double { return v.sP; }, Always},
};

// h-Gw switches three rows and f-max two, while lambda-Betr. and E-S each depend on an answer
// being 1. SoilBlockNeed repeats these conditions, so a row added, removed or made conditional
// here must be changed there too.
constexpr ListingRow kSoilRows[] = {
    {"######.###  mm     h-Gw         ", 72, [](const Values& v) -> double { return v.hGw; },
     [](const Values& v) { return v.hGw != 0; }},
    {"######.###  kN/m^3 gamma-B-Erd  ", 73,
     [](const Values& v) -> double { return KiloNewtonPerCubicMetre(v.gammaBErd); }, Always},
    {"######.###  kN/m^3 gamma-B-E-Gw ", 74,
     [](const Values& v) -> double { return KiloNewtonPerCubicMetre(v.gammaBEGw); },
     [](const Values& v) { return v.hGw != 0; }},
    {"######.###  kN/m^3 gamma-B-Hin  ", 76,
     [](const Values& v) -> double { return KiloNewtonPerCubicMetre(v.gammaBHin); }, Always},
    {"######.###  kN/m^3 gamma-B-H-Gw ", 77,
     [](const Values& v) -> double { return KiloNewtonPerCubicMetre(v.gammaBHGw); },
     [](const Values& v) { return v.hGw != 0; }},
    {"######.###         lambda-Einb. ", 78, [](const Values& v) -> double { return v.lambdaEinbau; }, Always},
    // A derived lambda-Betr. or E-S (answer "N") is printed among the intermediate results.
    {"######.###         lambda-Betr. ", 80, [](const Values& v) -> double { return v.lambdaBetr; },
     [](const Values& v) { return v.jnLambdaBetr == 1; }},
    {"######.###  N/mm\xFD  E-S          ", 82, [](const Values& v) -> double { return v.eS; },
     [](const Values& v) { return v.jnES == 1; }},
    {"######.###  mm     f-max        ", 84, [](const Values& v) -> double { return v.fMax; },
     [](const Values& v) { return v.fMax != 0; }},
    {"######.###         F-Setz       ", 86, [](const Values& v) -> double { return v.fSetz; },
     [](const Values& v) { return v.fMax != 0; }},
};

// Rows appear in table order. The condition is asked before the getter runs, and a row that fails
// it makes no call to the page, so it leaves no gap.
void PrintRows(PageLayout& page, std::span<const ListingRow> rows) {
  const Values& v = page.In().values;
  for (const ListingRow& row : rows) {
    if (row.when(v)) page.Value(row.templ, row.entry, row.value(v));
  }
}

// Only the capitals F, S and U select a place; any other character, lower case included, gets the
// sentence about a normal force that is not constant.
std::string_view NormalForceSentence(char nVariabel) {
  switch (nVariabel) {
    case 'F': return "Der Beiwert \"alpha\" wird am First berechnet";
    case 'S': return "Der Beiwert \"alpha\" wird an der Sohle berechnet";
    case 'U': return "Der Beiwert \"alpha\" wird an der Ulme berechnet";
    default: return "Es wird eine nicht konstante Normalkraft angenommen";  // blank
  }
}

// Lines the soil block needs on the page: its opening and three unconditional rows, and one
// for each conditional row.
int SoilBlockNeed(const Values& v) {
  // Three for the blank, heading and blank, plus three for gamma-B-Erd, gamma-B-Hin and
  // lambda-Einb. With both answers 1, h-Gw set and f-max 0 the result is 6 + 1 + 1 + 3 = 11; the
  // largest possible is 13.
  int need = 6;
  if (v.jnLambdaBetr == 1) need += 1;
  if (v.jnES == 1) need += 1;
  if (v.hGw != 0) need += 3;
  if (v.fMax != 0) need += 2;
  return need;
}

}  // namespace

void PrintInputListing(PageLayout& page) {
  const Values& v = page.In().values;

  page.Margin("Auflistung aller Eingabe-Daten             Eingabe-Datei :  " + page.In().dataFileName);
  page.Margin(kHeading1);
  page.Empty();
  page.Margin("Es wird das Verfahren nach  W i n d e l s  eingesetzt");
  page.Margin("Der Lagertank ist einwandig");
  page.Margin(NormalForceSentence(v.nVariabel));
  // Any answer other than 1 counts as no here.
  page.Margin(v.jnSandbett == 1 ? "Die erstmalige Druckpruefung erfolgt im Sandbett (120\xF8)"  // "°"
                                : "Die erstmalige Druckpruefung erfolgt nicht im Sandbett");
  page.Empty();
  page.Margin(kHeading2);
  page.Margin(kHeading3);
  page.Empty();
  page.Indented(24, page.Text(11));
  page.Empty();
  PrintRows(page, kGeometryRows);

  page.Empty();
  page.Indented(22, page.Text(41));
  page.Empty();
  PrintRows(page, kActionRows);

  // Asked before the block's opening blank line, because SoilBlockNeed counts that line as well.
  // Asking later would reserve too much, and the heading could already stand on the old page,
  // apart from its values.
  if (!page.Fits(SoilBlockNeed(v))) page.ContinuationPage();
  page.Empty();
  page.Indented(30, page.Text(71));
  page.Empty();
  PrintRows(page, kSoilRows);
}

}  // namespace mulvorak::report
