// The two ways the program writes numbers: the free format of messages and of a few screen
// values (" 235 ", " .5 ", "-.5 "), and the fixed-point pictures of the result screens and the
// report ("#####.##", "######.###  N/mm²  E-I          ").
#pragma once

#include <string>
#include <string_view>

namespace mulvorak {

// A blank or a minus sign, the value with at most 7 significant digits, no trailing zeros,
// no zero before the point of a value below 1 in magnitude, and one trailing blank. Below
// 1E-4 and from 1E+7 in magnitude the exponent form of %.7g, written like " 2.678571E+08 ".
std::string FreeFormat(float value);

// Fills a template: the first run of '#' and '.' characters is the picture, every other
// character is copied unchanged. The value is first written with 7 significant digits (as
// the free format shows it) and that decimal is rounded half away from zero to the
// picture's places; it is right-aligned, a minus sign takes one position, and a zero before
// the point appears only where a position is left for it. A value whose sign and integer
// digits do not fit is written after "%" with the picture's decimals and all its digits.
std::string FormatPicture(std::string_view templ, float value);

}  // namespace mulvorak
