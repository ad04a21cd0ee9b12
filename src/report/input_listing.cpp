#include "report/input_listing.hpp"

#include <string>
#include <string_view>

#include "data/number_format.hpp"
#include "data/parameter_table.hpp"

namespace mulvorak::report {

namespace {

using Values = WorkingValues;

// Unit weights are held in N/mm^3 and printed in kN/m^3: times 10^6 (exact in single
// precision), one rounding of the product.
double KiloNewtonPerCubicMetre(float nPerCubicMm) {
  // 1 N/mm^3 is 10^-3 kN per 10^-9 m^3, hence the factor: a stored 0.000025 is listed as 25.
  constexpr float kTenToSix = 1e6f;
  return InDisplayUnit(nPerCubicMm, kTenToSix);
}

// The listing's three blocks: the inputs of mask W-1, of W-2 and of the W-3 groups.
enum class Block { kGeometry, kActions, kSoil };
Block BlockOf(FieldGroupId group) {
  if (group == FieldGroupId::kW1) return Block::kGeometry;
  return group == FieldGroupId::kW2 ? Block::kActions : Block::kSoil;
}

bool Listed(const Parameter& p, const Values& v) {
  return p.listing.entry != 0 && (!p.listing.when || p.listing.when(v));
}

// "######.###  N/mm\xFD  E-I          ": the picture, the unit in 7 columns ("²" is byte 0xFD
// of code page 437), the label in 13.
std::string Template(const Parameter& p) {
  std::string unit(p.unit), label(p.listing.label.empty() ? p.label : p.listing.label);
  unit.resize(7, ' ');
  label.resize(13, ' ');
  return "######.###  " + unit + label;
}

double ListedValue(const Parameter& p, const Values& v) {
  const float value = v.*(p.target.number);
  return p.kind == ValueKind::kUnitWeight ? KiloNewtonPerCubicMetre(value) : value;
}

// The lines of a block, in the order of the parameter table. A derived lambda-Betr. or E-S
// (answer "N") is printed among the intermediate results.
void PrintBlock(PageLayout& page, Block block) {
  const Values& v = page.In().values;
  for (const Parameter& p : kParameters) {
    if (BlockOf(p.group) == block && Listed(p, v))
      page.Value(Template(p), p.listing.entry, ListedValue(p, v));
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

// Lines the soil block needs on the page: its opening of three and one for each line.
int SoilBlockNeed(const Values& v) {
  int need = 3;
  for (const Parameter& p : kParameters)
    if (BlockOf(p.group) == Block::kSoil && Listed(p, v)) ++need;
  return need;
}

}  // namespace

void PrintInputListing(PageLayout& page) {
  const Values& v = page.In().values;

  page.Margin("Auflistung aller Eingabe-Daten             Eingabe-Datei :  " +
              page.In().dataFileName);
  page.Margin(kHeading1);
  page.Empty();
  page.Margin("Es wird das Verfahren nach  W i n d e l s  eingesetzt");
  page.Margin("Der Lagertank ist einwandig");
  page.Margin(NormalForceSentence(v.nVariabel));
  page.Margin(v.jnSandbett == 1
                  ? "Die erstmalige Druckpruefung erfolgt im Sandbett (120\xF8)"  // "°"
                  : "Die erstmalige Druckpruefung erfolgt nicht im Sandbett");
  page.Empty();
  page.Margin(kHeading2);
  page.Margin(kHeading3);
  page.Empty();
  page.Indented(24, page.Text(11));
  page.Empty();
  PrintBlock(page, Block::kGeometry);

  page.Empty();
  page.Indented(22, page.Text(41));
  page.Empty();
  PrintBlock(page, Block::kActions);

  if (!page.Fits(SoilBlockNeed(v))) page.ContinuationPage();
  page.Empty();
  page.Indented(30, page.Text(71));
  page.Empty();
  PrintBlock(page, Block::kSoil);
}

}  // namespace mulvorak::report
