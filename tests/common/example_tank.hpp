// The example tank of the tests, once, as the lines of its input file; the plain variant and
// the working values are derived from these lines.
#pragma once

#include <optional>
#include <stdexcept>

#include "data/data_file.hpp"
#include "data/mask_checks.hpp"
#include "data/working_values.hpp"

namespace mulvorak::testing {

// The example tank as an input file's lines (fields as typed in the masks), here with the
// cases the whole calculation can have: p-B 0.01 and p-P 0.015 N/mm^2, a sand-bed test,
// and a settlement f-max 10 mm on a shell of L-A 12000 mm with F-Setz 1.
inline LineArray ExampleTankLines() {
  LineArray l;
  l[1] =
      "Tanklager S\x81"
      "d";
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

// The example tank without the cases that make W-6, W-7, the sand-bed rows and the
// settlement appear: no L-A, p-B or p-P, the sand-bed test answered "N", no f-max or F-Setz.
inline LineArray PlainExampleTankLines() {
  LineArray l = ExampleTankLines();
  for (int line : {17, 32, 33, 62, 63}) l[line] = "";
  l[61] = "N";
  return l;
}

// The plain example tank's working values, as the masks confirm its lines: radius 1250 mm,
// wall 8 mm less 0.3 + 1.0 mm (t-eff-I 6.7 mm), earth cover 1000 mm, no ground water, slab
// or traffic load, derived lambda-Betr. 0.3 and E-S 5.5, no pressures, sand-bed test or
// settlement.
inline WorkingValues ExampleTank() {
  WorkingValues v;
  const std::optional<MaskFailure> failure = ConfirmAllMasks(PlainExampleTankLines(), v);
  if (failure) throw std::logic_error("the plain example tank fails its masks");
  return v;
}

}  // namespace mulvorak::testing
