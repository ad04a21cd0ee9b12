// The keyboard mapping behind ReadKey: a key reported by the terminal (a key code of the
// terminal library, or a typed character as a Unicode code point) becomes the PC keyboard's
// character code and extended code that the field editor and the key bars work with.
#pragma once

#include "platform/terminal.hpp"

namespace mulvorak {

// isFunctionKey: `code` is a key code of the terminal library (KEY_F(1), KEY_HOME, ...);
// otherwise it is a typed character (a code point). Keys the PC keyboard has but the program
// does not use (F10 to F12, PgUp, shifted function keys) get their own extended codes, so
// that the editor refuses them; a key without a PC equivalent, and a character that code
// page 437 cannot hold, is Key{0, 0}.
Key MapTerminalKey(int code, bool isFunctionKey);

}  // namespace mulvorak
