// The numeric reading of field strings: the number at the start of a field (after leading
// blanks), read in double and stored as float; a field without a number reads as 0.
#pragma once

#include <string_view>

namespace mulvorak {

// Leading blanks, an optional sign, digits with at most one point, an optional exponent
// ("E", "e", "D" or "d", optional sign, digits). Reading stops at the first character that
// cannot continue the number: a blank inside a number ends it, and an exponent letter
// without digits ends the number before the letter. No number reads as 0. Locale-independent.
// A number beyond the double range reads as the largest double of its sign, one below the
// smallest as 0.
double ReadNumber(std::string_view text);

// The float of ReadNumber; a number beyond the float range saturates to +-FLT_MAX, so that a
// working value is always finite.
float ReadValue(std::string_view text);

// A unit weight typed in kN/m^3 as held in N/mm^3: the number read divided by 10^6 in double
// and rounded to float once (saturating like ReadValue).
float ReadUnitWeight(std::string_view text);

}  // namespace mulvorak
