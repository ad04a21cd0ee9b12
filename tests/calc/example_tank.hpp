// The example tank of the calculation tests: radius 1250 mm, wall 8 mm less 0.3 + 1.0 mm
// (t-eff-I 6.7 mm), earth cover 1000 mm, no ground water, slab or traffic load, derived
// lambda-Betr. 0.3 and E-S 5.5, no pressures, sand-bed test or settlement.
#pragma once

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

}  // namespace mulvorak::testing
