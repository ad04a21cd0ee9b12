/*
 * Joins a label, its value in a two-decimal picture and, if asked, its angle into one line of code
 * page 437 text.
 */
#include "study/governing_text.hpp"

#include "data/blanks.hpp"
#include "data/number_format.hpp"

namespace mulvorak {

std::string GoverningText(const GoverningPoint& p, bool withAngle) {
  const std::string number = FormatPicture("#####.##", p.value);
  std::string text = p.label + " = " + std::string(WithoutLeadingBlanks(number));
  if (withAngle) text += " (" + std::to_string(p.angle) + "\xF8)";
  return text;
}

}  // namespace mulvorak
