/*
 * Builds three tank inputs as a chain, each starting from the previous one and overriding part of
 * it, and splits a rendered report into lines and pages for the tests. Each builder sets the
 * working values first, then the section forces, the allowable or comparison stresses and the
 * hand-worked ratios, and derives the hoop stresses last from what is stored by then. A value
 * changed in an early builder therefore reaches the later ones unless they set it again, and the
 * ratios must be reworked by hand with it. Splitting into pages rests on splitting into lines, and
 * both report malformed output as test failures.
 */
#include "report/report_fixtures.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "calc/results.hpp"
#include "data/load_cases.hpp"

#include "calc/uplift.hpp"

namespace mulvorak::testing {

namespace {

std::string Padded(std::string text) {
  // A shorter text is filled with blanks and a longer one is cut, counted in bytes.
  text.resize(59, ' ');  // project and position texts are 59 characters
  return text;
}

// The pressures keep their defaults here, so a caller that needs them sets them on the stored
// result afterwards.
LoadCaseResult Operating(const SectionForceSet& s, float wF) {
  LoadCaseResult r;
  r.mF = s.mF;
  r.nF = s.nF;
  r.mS = s.mS;
  r.nS = s.nS;
  r.mU = s.mU;
  r.zugehNU = s.zugehNU;
  r.wF = wF;
  return r;
}

// The first pair is the membrane stress and the second membrane plus bending, each with the place
// where it governs.
ComparisonStresses Comparison(float m, Location mLoc, float mb, Location mbLoc) {
  return {{m, mLoc}, {mb, mbLoc}};
}

// The utilisation ratios of a case with their governing stresses, worked out by hand by the
// rules of the verification from the fixture's forces, allowable stresses and comparison
// stresses (the summary page prints them; the pages before it do not).
void Ratios(CaseVerification& c, float m, Location mLoc, float mb, Location mbLoc) {
  c.alphaM = m;
  c.governingM.loc = mLoc;
  c.alphaMb = mb;
  c.governingMb.loc = mbLoc;
}

// The hoop stresses of every verified case from its section forces, worked out as the
// verification stores them: S-m = N / A-Tank, then S-m+b and S-m-b = S-m +/- M / W-Tank, each
// rounded to single precision once (the ratios and governing stresses stay as chosen).
void HoopStresses(CalculationResults& r) {
  for (const LoadCaseRow& row : kLoadCases) {
    std::optional<CaseVerification>& c = r.verification.cases[row.id];
    const std::optional<SectionForceSet> set = CaseForces(r, row.id);
    // A case needs both a verification entry and section forces; with either absent nothing is
    // written, so entries must be created before this runs.
    if (!c || !set) continue;
    const float n[3] = {set->nF, set->nS, set->zugehNU}, m[3] = {set->mF, set->mS, set->mU};
    float* membrane[3] = {&c->sMF, &c->sMS, &c->sMU};
    for (int i = 0; i < 3; ++i) {
      *membrane[i] = static_cast<float>(double{n[i]} / r.allowable.aTank);
      const double bending = double{m[i]} / r.allowable.wTank;
      // The bending part is added to the membrane stress already rounded to float. For NB of the
      // plain tank at index 0, -21.6 / 6 = -3.6 and 30 / 6 = 5 give 1.4 here and -8.6 below.
      c->sMPb[i] = static_cast<float>(*membrane[i] + bending);
      c->sMMb[i] = static_cast<float>(*membrane[i] - bending);
    }
  }
}

}  // namespace

ReportInput PlainTank() {
  ReportInput in;
  in.projectText = Padded("Tanklager Nord, Erweiterung 2007");
  in.positionText = Padded("Pos. 17  Erdgedeckter Lagertank T1");
  in.dataFileName = "TANK1.ZUB";
  in.date = "05.03.2007";

  WorkingValues& v = in.values;
  v.eI = 210000;
  v.fYkI = 235;
  v.rI = 1250;
  v.tI = 7.3f;
  v.c1I = 0.3f;
  v.c2I = 1.0f;
  v.lA = 0;
  v.hF = 1000;
  v.psi = 1.4f;
  v.gammaBeton = 24e-6f;
  v.nVariabel = ' ';
  v.sE = 1.25f;
  v.sB = 1.5f;
  v.sP = 1.1f;
  v.gammaBErd = 20e-6f;
  v.gammaBEGw = 11e-6f;
  v.gammaBHin = 20e-6f;
  v.gammaBHGw = 11e-6f;
  v.lambdaEinbau = 0.3f;
  // With 0 the report lists lambda-Betr. among the intermediate results; with 1 it appears among
  // the inputs.
  v.jnLambdaBetr = 0;
  v.lambdaBetr = 0.5f;
  v.jnES = 0;
  v.eS = 5.5f;
  v.jnSandbett = 0;
  v.fMax = 0;
  v.fSetz = 1;
  // Matches the wall values above: 7.3 - 0.3 - 1.0 = 6. The areas, moments and stresses below rely
  // on this thickness.
  v.tEffI = 6;
  v.d = 2500;
  v.gammaW = 10e-6f;
  v.gammaSt = 78.5e-6f;

  CalculationResults& r = in.results;
  r.operating[LoadCase::NB] =
      Operating({.mF = 30, .nF = -21.6f, .mS = -42, .nS = -45, .mU = 33.6f, .zugehNU = -18}, 1.25f);
  r.operating[LoadCase::NB]->pressures.iTank = 18;     // t^3 / 12
  r.operating[LoadCase::NB]->pressures.pAB = 0.0135f;  // 0.135 bar
  r.operating[LoadCase::NB]->pressures.pAP = 0.0135f;
  r.assembly.states[LoadCase::EZ] =
      SectionForceSet{.mF = -120.5f, .nF = -60, .mS = -96, .nS = -84, .mU = 108, .zugehNU = -72};
  // The membrane values are 235 divided by the safety factors 1.5, 1.25 and 1.1; those with
  // bending are 1.5 times as large, for example 235 / 1.25 = 188 and 188 * 1.5 = 282.
  r.allowable = {.zulSigmaMB = 156.66667f,
                 .zulSigmaMbB = 235,
                 .zulSigmaME = 188,
                 .zulSigmaMbE = 282,
                 .zulSigmaMP = 213.63637f,
                 .zulSigmaMbP = 320.45456f,
                 .aTank = 6,
                 .wTank = 6};
  r.longitudinal.wLTank = 29452432.0f;    // r^2 pi t, 29452431 as the nearest float
  r.longitudinal.iLTank = 3.6815539e10f;  // r^3 pi t
  r.verification.cases[LoadCase::EZ] = CaseVerification{};
  r.verification.cases[LoadCase::NB] = CaseVerification{};
  // The entry has to exist before it is dereferenced. Both ratios come from the forces above: 84 /
  // 6 = 14 at Sohle, and (60 + 120.5) / 6 = 30.08 at First.
  Ratios(*r.verification.cases[LoadCase::EZ], 0.07446809f, Location::Sohle, 0.1066785f,
         Location::First);  // 14 / 188, 30.08 / 282
  Ratios(*r.verification.cases[LoadCase::NB], 0.04787234f, Location::Sohle, 0.06170213f,
         Location::Sohle);  // 7.5 / 156.7, 14.5 / 235
  HoopStresses(r);
  return in;
}

ReportInput SettledTank() {
  ReportInput in = PlainTank();
  WorkingValues& v = in.values;
  v.nVariabel = 'F';
  v.lA = 12000;
  v.pP = 0.1f;
  v.pVer = 0.05f;
  v.dBeton = 200;
  v.hGw = 800;
  v.jnLambdaBetr = 1;
  // A settlement makes the report require max-M-L, which is stored below; without it BuildReport
  // throws std::logic_error.
  v.fMax = 20;
  v.fSetz = 1;

  CalculationResults& r = in.results;
  r.operating[LoadCase::WD] =
      Operating({.mF = 25, .nF = 100.2f, .mS = -38, .nS = 76.8f, .mU = 30.4f, .zugehNU = 88.6f},
                1.1f);
  r.longitudinal.maxML = 1.0308351e10f;  // f-max 9.6 E-I I-L-Tank / L-A^2
  r.longitudinal.sigmaML = 350;          // max-M-L / W-L-Tank
  // The NB entry comes from the plain tank, so only its comparison stresses are added and its
  // ratios replaced.
  r.verification.cases[LoadCase::NB]->comparison =
      Comparison(12.5f, Location::Sohle, 40.25f, Location::First);
  r.verification.cases[LoadCase::WD] = CaseVerification{};
  r.verification.cases[LoadCase::WD]->comparison =
      Comparison(15, Location::First, 35.75f, Location::Sohle);
  // With the comparison stresses: 12.5 / 156.7, 40.25 / 235; 16.7 / 213.6, 35.75 / 320.5.
  Ratios(*r.verification.cases[LoadCase::NB], 0.07978723f, Location::Sohle, 0.1712766f,
         Location::First);
  // The two ratios have different sources: the membrane one uses the hoop stress 100.2 / 6 = 16.7,
  // above the comparison value 15, while the other uses the comparison value 35.75, above every
  // hoop stress of this case.
  Ratios(*r.verification.cases[LoadCase::WD], 0.07817021f, Location::First, 0.1115603f,
         Location::Sohle);
  BucklingResult b;
  b.sigmaXd = 525;  // Sigma-m-L S-B
  b.sigmaXSRd = 180.25f;
  b.alphaAxial = 2.912621f;
  r.verification.buckling = b;
  // Runs again because the WD entry did not exist when the plain tank computed its stresses.
  HoopStresses(r);
  return in;
}

ReportInput FullTank() {
  ReportInput in = SettledTank();
  WorkingValues& v = in.values;
  v.nVariabel = 'S';
  // A nonzero p-B makes the report expect results for DB, so they are stored below.
  v.pB = 0.05f;
  v.pP = -0.02f;
  // The sand bed likewise requires the ED forces stored below.
  v.jnSandbett = 1;
  v.jnES = 1;
  v.hGw = 3000;
  v.fMax = 15;
  v.fSetz = 1.2f;

  CalculationResults& r = in.results;
  // Assigning a new result discards the pressures set by the plain tank, so they are filled in
  // again below.
  r.operating[LoadCase::NB] =
      Operating({.mF = 30, .nF = 41.1f, .mS = -42, .nS = 17.4f, .mU = 33.6f, .zugehNU = 44.5f},
                1.25f);
  r.operating[LoadCase::NB]->pressures.iTank = 18;
  r.operating[LoadCase::NB]->pressures.pAB = 0.0135f;
  r.operating[LoadCase::NB]->pressures.pAP = 0.0335f;  // 0.0135 + the test vacuum 0.02
  r.operating[LoadCase::DB] =
      Operating({.mF = 28, .nF = -25.2f, .mS = -40, .nS = -48.6f, .mU = 31.2f, .zugehNU = -21},
                1.3f);
  r.operating[LoadCase::WD] =
      Operating({.mF = 32, .nF = -46.8f, .mS = -44, .nS = -70.2f, .mU = 36, .zugehNU = -43.2f},
                1.4f);
  r.assembly.states[LoadCase::ED] = SectionForceSet{
      .mF = 95.4f, .nF = -12.5f, .mS = 137.5f, .nS = -85.1f, .mU = -116.2f, .zugehNU = -64.9f};
  r.longitudinal.maxML = 1.2885439e10f;  // f-max 16 E-I I-L-Tank / L-A^2
  r.longitudinal.sigmaML = 437.5f;
  r.verification.cases[LoadCase::NB]->comparison =
      Comparison(20, Location::First, 45.5f, Location::Sohle);
  r.verification.cases[LoadCase::DB] = CaseVerification{};
  r.verification.cases[LoadCase::DB]->comparison =
      Comparison(18.25f, Location::Sohle, 41, Location::Sohle);
  r.verification.cases[LoadCase::WD]->comparison =
      Comparison(22, Location::First, 47, Location::First);
  // The entry made by the settled tank is kept with its resistance of 180.25, so alpha-axial
  // becomes 656.25 / 180.25 = 3.640777.
  r.verification.buckling->sigmaXd = 656.25f;
  r.verification.buckling->alphaAxial = 3.640777f;
  // 14.18 / 213.6, 37.1 / 320.5; with the comparison stresses 20 / 156.7, 45.5 / 235;
  // 18.25 / 156.7, 41 / 235; 22 / 213.6, 47 / 320.5.
  r.verification.cases[LoadCase::ED] = CaseVerification{};
  Ratios(*r.verification.cases[LoadCase::ED], 0.06639007f, Location::Sohle, 0.115773f,
         Location::Sohle);
  Ratios(*r.verification.cases[LoadCase::NB], 0.1276596f, Location::First, 0.193617f,
         Location::Sohle);
  Ratios(*r.verification.cases[LoadCase::DB], 0.1164894f, Location::Sohle, 0.1744681f,
         Location::Sohle);
  Ratios(*r.verification.cases[LoadCase::WD], 0.1029787f, Location::First, 0.1466667f,
         Location::First);
  // Needed after the new NB and WD forces and the new DB and ED entries, or stresses from the
  // earlier tanks would remain.
  HoopStresses(r);
  // Ground water 1000 mm above the crown: the uplift of the empty tank, from its own module.
  r.uplift = ComputeUplift(v);
  return in;
}

std::vector<std::string> PrinterLines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < report.size()) {
    const std::size_t end = report.find("\r\n", start);
    // The unfinished rest is reported but not returned: "a\r\nb" yields the line "a" and a failure
    // naming "b".
    if (end == std::string::npos) {
      ADD_FAILURE() << "bytes after the last CR LF: " << report.substr(start);
      break;
    }
    lines.push_back(report.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::vector<std::string>> PrinterPages(const std::string& report) {
  const std::vector<std::string> lines = PrinterLines(report);
  EXPECT_FALSE(lines.empty());
  // EXPECT_FALSE does not stop the function, and back() on an empty vector is undefined.
  if (!lines.empty()) {
    EXPECT_EQ(lines.back(), "\f") << "the report must end with a form feed";
  }
  std::vector<std::vector<std::string>> pages(1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A lone CR or LF survives the split at CR LF and is caught here; the number counts from 1
    // through the whole report, form-feed lines included.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line " << i + 1;
    if (line == "\f") {
      // The closing form feed opens no page, so a report of two pages gives two entries and no
      // empty third. An empty report still returns one empty page.
      if (i + 1 < lines.size()) pages.emplace_back();
      continue;
    }
    EXPECT_EQ(line.find('\f'), std::string::npos) << "line " << i + 1;
    pages.back().push_back(line);
  }
  return pages;
}

}  // namespace mulvorak::testing
