// Code page 437, the 8-bit character set of the screen, the data files and the printer, and
// its mapping to and from Unicode (all 256 bytes, with the glyphs of the control range).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mulvorak {

// The Unicode code point shown for a code page 437 byte.
char32_t Cp437ToUnicode(unsigned char byte);
// The byte for a code point, if code page 437 has it (control codes 0-31 map to themselves).
std::optional<unsigned char> UnicodeToCp437(char32_t cp);

std::string Cp437ToUtf8(std::string_view cp437);
// UTF-8 to code page 437; a character that code page 437 cannot hold becomes '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace mulvorak
