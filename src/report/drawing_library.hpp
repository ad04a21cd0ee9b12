// cairo (its PDF, SVG, PNG and FreeType parts) and fontconfig are opened when the first PDF or
// picture is made, not when the program starts: a call that makes none never maps them, nor
// FreeType and the X libraries they bring. The drawing code calls their functions by their own
// names; drawing_library.cpp defines each of them, opening the library on the first call.
#pragma once

namespace mulvorak {

// The libraries, by the names their packages give them.
inline constexpr const char* kCairoLibrary = "libcairo.so.2";
inline constexpr const char* kFontconfigLibrary = "libfontconfig.so.1";

}  // namespace mulvorak
