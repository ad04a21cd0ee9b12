// The example tank of the calculation tests: radius 1250 mm, wall 8 mm less 0.3 + 1.0 mm
// (t-eff-I 6.7 mm), earth cover 1000 mm, no ground water, slab or traffic load, derived
// lambda-Betr. 0.3 and E-S 5.5, no pressures, sand-bed test or settlement.
#pragma once

#include "data/data_file.hpp"
#include "data/working_values.hpp"

namespace mulvorak::testing {

inline WorkingValues ExampleTank() {
  WorkingValues v;
  v.eI = 210000;
  v.fYkI = 235;
  v.rI = 1250;
  v.tI = 8;
  v.c1I = 0.3f;
  v.c2I = 1.0f;
  v.lA = 0;
  v.hF = 1000;
  v.pB = 0;
  v.pP = 0;
  v.pVer = 0;
  v.psi = 1.4f;
  v.dBeton = 0;
  v.gammaBeton = static_cast<float>(24 / 1e6);
  v.nVariabel = ' ';
  v.sE = 1.25f;
  v.sB = 1.5f;
  v.sP = 1.1f;
  v.hGw = 0;
  v.gammaBErd = static_cast<float>(20 / 1e6);
  v.gammaBEGw = static_cast<float>(11 / 1e6);
  v.gammaBHin = static_cast<float>(20 / 1e6);
  v.gammaBHGw = static_cast<float>(11 / 1e6);
  v.lambdaEinbau = 0.3f;
  v.jnLambdaBetr = 0;
  v.lambdaBetr = 0.3f;
  v.jnES = 0;
  v.eS = 5.5f;
  v.jnSandbett = 0;
  v.fMax = 0;
  v.fSetz = 1;
  v.tEffI = static_cast<float>(double{v.tI} - v.c1I - v.c2I);
  v.d = 2 * v.rI;
  v.gammaW = static_cast<float>(10 / 1e6);
  v.gammaSt = static_cast<float>(78.5 / 1e6);
  return v;
}

// The example tank as an input file's lines (fields as typed in the masks), here with the
// cases the whole calculation can have: p-B 0.01 and p-P 0.015 N/mm^2, a sand-bed test,
// and a settlement f-max 10 mm on a shell of L-A 12000 mm with F-Setz 1.
inline LineArray ExampleTankLines() {
  LineArray l;
  l[1] = "Tanklager S\x81" "d";
  l[2] = "Pos. 1 T1";
  l[3] = "W";
  l[11] = "210000  ";
  l[12] = "   235  ";
  l[13] = "1250";
  l[14] = "8";
  l[15] = "    0.3 ";
  l[16] = "    1.0 ";
  l[17] = "12000";
  l[31] = "  1000  ";
  l[32] = "0.01";
  l[33] = "0.015";
  l[35] = "    1.4 ";
  l[39] = "   24.0 ";
  l[41] = "    1.25";
  l[42] = "    1.5 ";
  l[43] = "    1.1 ";
  l[52] = "   20.0 ";
  l[53] = "   11.0 ";
  l[54] = "   20.0 ";
  l[55] = "   11.0 ";
  l[56] = "    0.3 ";
  l[57] = "N";
  l[58] = "    0.5 ";
  l[59] = "N";
  l[60] = "   30.0 ";
  l[61] = "J";
  l[62] = "10";
  l[63] = "1";
  return l;
}

}  // namespace mulvorak::testing
