// The working values of one tank calculation: every input as the computation and the report
// use it (single precision, unit weights in N/mm^3, answers as flags), with the derived
// wall thickness and diameter and the two constant unit weights.
#pragma once

namespace mulvorak {

struct WorkingValues {
  // Mask W-1: geometry and material
  float eI = 0;    // E-I, N/mm^2
  float fYkI = 0;  // f-y-k-I, N/mm^2
  float rI = 0;    // r-I, mm
  float tI = 0;    // t-I, mm
  float c1I = 0;   // c-1-I, mm
  float c2I = 0;   // c-2-I, mm
  float lA = 0;    // L-A, mm
  // Mask W-2: actions and characteristic values
  float hF = 0;          // h-F, mm
  float pB = 0;          // p-B, N/mm^2
  float pP = 0;          // p-P, N/mm^2
  float pVer = 0;        // p-Ver, N/mm^2
  float psi = 0;         // psi
  float dBeton = 0;      // d-Beton, mm
  float gammaBeton = 0;  // gamma-Beton, N/mm^3
  char nVariabel = ' ';  // N-variabel: ' ', 'F', 'U' or 'S'
  float sE = 0;          // S-E
  float sB = 0;          // S-B
  float sP = 0;          // S-P
  // Mask W-3: soil values
  float hGw = 0;           // h-Gw, mm
  float gammaBErd = 0;     // gamma-B-Erd, N/mm^3
  float gammaBEGw = 0;     // gamma-B-E-Gw, N/mm^3
  float gammaBHin = 0;     // gamma-B-Hin, N/mm^3
  float gammaBHGw = 0;     // gamma-B-H-Gw, N/mm^3
  float lambdaEinbau = 0;  // lambda-Einbau
  int jnLambdaBetr = 0;    // j/n-lambda-Betr.: 1 typed, 0 derived
  float lambdaBetr = 0;    // lambda-Betr.
  int jnES = 0;            // j/n-E-S: 1 typed, 0 derived
  float eS = 0;            // E-S, N/mm^2
  int jnSandbett = 0;      // j/n-Sandbett
  float fMax = 0;          // f-max, mm
  float fSetz = 0;         // F-Setz
  // Derived during input, and constants of every calculation
  float tEffI = 0;    // t-eff-I = t-I - c-1-I - c-2-I, mm
  float d = 0;        // D = 2 r-I, mm
  float gammaW = 0;   // gamma-W = 10 / 10^6 N/mm^3
  float gammaSt = 0;  // gamma-St = 78.5 / 10^6 N/mm^3
  // How the calculation is made: the bedded zone's curvature by the method's original formula
  // (for comparison with old printouts; never the default) instead of the second derivative
  // of the deflection.
  bool originalCurvature = false;
  // The second solution of the ring checks each operating case's closed form (where one
  // tank is reported; studies only on request, for their speed).
  bool ringCheck = false;
};

}  // namespace mulvorak
