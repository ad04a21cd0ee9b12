// Keys that arrive as escape sequences the terminal description does not know: Esc followed
// at once by further bytes is one key, never Esc. The usual forms of Home, End, Ins, Del,
// PgUp, PgDn, the arrows and F1-F12 (xterm, VT220, rxvt, the Linux console, with or without
// Shift, Ctrl or Alt) are recognised whatever TERM says; anything else is an unknown key.
#pragma once

#include <optional>
#include <string_view>

#include "platform/terminal.hpp"

namespace mulvorak {

// `afterEsc`: the bytes that followed Esc so far. Whether they form a whole sequence (a CSI
// or SS3 sequence up to its final byte, or Esc with one other character, as Alt+x sends it).
bool EscapeSequenceComplete(std::string_view afterEsc);

// The key a whole sequence stands for; nothing for a sequence the program does not know (or
// a known key with a modifier the PC keyboard has no code for).
std::optional<Key> DecodeEscapeSequence(std::string_view afterEsc);

}  // namespace mulvorak
