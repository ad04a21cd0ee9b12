// Code page 437, the 8-bit character set of the screen, the data files and the printer, and
// its mapping to and from Unicode (all 256 bytes, with the glyphs of the control range).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mulvorak {

// The Unicode code point shown for a code page 437 byte.
char32_t Cp437ToUnicode(unsigned char byte);
// The byte for a code point, if code page 437 has it (control codes 0-31 map to themselves).
std::optional<unsigned char> UnicodeToCp437(char32_t cp);

std::string Cp437ToUtf8(std::string_view cp437);

// A byte a printer takes as a control code (below 0x20, or 0x7F), whatever glyph the screen
// shows for it ("←" is ESC, "§" NAK): no text the program keeps may hold one.
constexpr bool IsCp437Control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }
// Where the first such byte stands in a code page 437 text, or npos.
std::size_t FirstCp437Control(std::string_view cp437);
// The text with every such byte as '?': what reaches paper of a file that holds one.
std::string PrintableCp437(std::string_view cp437);
// UTF-8 to code page 437; a character that code page 437 cannot hold becomes '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace mulvorak
