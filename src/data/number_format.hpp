// The ways the program writes numbers: the free format of messages and of a few screen
// values (" 235 ", " .5 ", "-.5 "), the fixed-point pictures of the result screens and the
// report ("#####.##", "######.###  N/mm²  E-I          "), and the ratios of the design
// tables ("0.921").
#pragma once

#include <string>
#include <string_view>

namespace mulvorak {

// A blank or a minus sign, the value with at most 7 significant digits, no trailing zeros,
// no zero before the point of a value below 1 in magnitude, and one trailing blank. Below
// 1E-4 and from 1E+7 in magnitude the exponent form of %.7g, written like " 2.678571E+08 ".
// -0 is written as " 0 "; a value that is not finite as " inf ", "-inf " or " nan ".
// A stored float gives the same text whether passed as float or as double.
std::string FreeFormat(double value);

// Fills a template: the picture starts at the first '#' (or at a '.' directly before one) and
// holds '#' positions with at most one point; every other character is copied unchanged, so
// the point of a label such as "lambda-Betr." after the picture stays text. A picture without
// a point rounds to a whole number; -0 is written as 0; a value that is not finite (never
// passed by the program) is written as "%" and "inf", "-inf" or "nan". The value is first written with 7 significant digits (as
// the free format shows it) and that decimal is rounded half away from zero to the
// picture's places; it is right-aligned, a minus sign takes one position, and a zero before
// the point appears only where a position is left for it. A value whose sign and integer
// digits do not fit is written after "%" with the picture's decimals and all its digits.
// A stored float gives the same text whether passed as float or as double.
std::string FormatPicture(std::string_view templ, double value);

// A value at `places` decimals without padding, rounded as the pictures round (the 7-digit
// decimal, half away from zero): "5608.63" for 5608.625, "-0.5", "0.000" for -0.0001.
std::string DecimalText(double value, int places);

// A utilisation ratio as the design search's table and screen write it: three decimals,
// rounded from the stored value as printf's %.3f rounds, no blanks.
std::string RatioText(float ratio);

// A stored value shown in another unit (N/mm^2 in bar: factor 10; N/mm^3 in kN/m^3: 10^6):
// the product rounded to single precision, as a stored value. A product beyond the float
// range keeps its double value, so that a picture shows its digits after "%" and never an
// infinity.
double InDisplayUnit(float value, double factor);
// A pressure in N/mm^2 shown in bar (the end-cap pressures p-a-B and p-a-P).
inline double InBar(float nPerSquareMm) { return InDisplayUnit(nPerSquareMm, 10.0); }

// A quantity as the program shows it: the single-precision value it is stored as, or, when
// that passes the float range (absurd inputs that every check lets through, such as
// allowances of 1E+38 mm), its double value, so that no infinity is ever shown.
double AsShown(double exact);

}  // namespace mulvorak
