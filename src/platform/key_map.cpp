#include "platform/key_map.hpp"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>

#include "platform/cp437.hpp"

namespace mulvorak {
namespace {

struct NamedKey {
  int code;  // key code of the terminal library
  Key key;
};

// One terminal key code per row.
constexpr std::array<NamedKey, 30> kNamedKeys{{
    {KEY_BACKSPACE, {8, 0}},   // Backspace as terminfo reports it
    {KEY_ENTER, {13, 0}},      // keypad Enter
    {KEY_BTAB, {0, 15}},       // Shift+Tab
    {KEY_HOME, {0, 71}},
    {KEY_UP, {0, 72}},
    {KEY_PPAGE, {0, 73}},      // PgUp: refused by the program
    {KEY_LEFT, {0, 75}},
    {KEY_RIGHT, {0, 77}},
    {KEY_END, {0, 79}},
    {KEY_DOWN, {0, 80}},
    {KEY_NPAGE, {0, 81}},      // PgDn
    {KEY_IC, {0, 82}},         // Ins
    {KEY_DC, {0, 83}},         // Del
    {KEY_A1, {0, 71}},         // keypad 7 = Home
    {KEY_A3, {0, 73}},         // keypad 9 = PgUp
    {KEY_B2, {0, 76}},         // keypad 5
    {KEY_C1, {0, 79}},         // keypad 1 = End
    {KEY_C3, {0, 81}},         // keypad 3 = PgDn
    {KEY_FIND, {0, 71}},       // terminals of the VT220 kind send Find for Home
    {KEY_SELECT, {0, 79}},     // ... and Select for End
    // With Shift held, the PC keyboard gives the same codes as without it.
    {KEY_SHOME, {0, 71}},
    {KEY_SR, {0, 72}},         // Shift+Up
    {KEY_SPREVIOUS, {0, 73}},  // Shift+PgUp
    {KEY_SLEFT, {0, 75}},
    {KEY_SRIGHT, {0, 77}},
    {KEY_SEND, {0, 79}},
    {KEY_SF, {0, 80}},         // Shift+Down
    {KEY_SNEXT, {0, 81}},      // Shift+PgDn
    {KEY_SIC, {0, 82}},
    {KEY_SDC, {0, 83}},
}};

struct FunctionKeyBlock {
  int firstCode;  // KEY_F(n) of the block's first key
  int count;
  int firstExt;   // its extended code; the following keys count up
};

// The terminal numbers shifted function keys on from F13: Shift+F1 is F13, Ctrl+F1 is F25,
// Alt+F1 is F49 (Ctrl+Shift, F37 to F48, has no PC code and stays Key{0, 0}).
constexpr std::array<FunctionKeyBlock, 8> kFunctionKeys{{
    {KEY_F(1), 10, 59},   // F1..F10 = 59..68
    {KEY_F(11), 2, 133},  // F11, F12
    {KEY_F(13), 10, 84},  // Shift+F1..F10
    {KEY_F(23), 2, 135},  // Shift+F11, F12
    {KEY_F(25), 10, 94},  // Ctrl+F1..F10
    {KEY_F(35), 2, 137},  // Ctrl+F11, F12
    {KEY_F(49), 10, 104}, // Alt+F1..F10
    {KEY_F(59), 2, 139},  // Alt+F11, F12
}};

struct CharacterKey {
  int code;  // code point as typed
  Key key;
};

// Control characters that stand for keys rather than for themselves.
constexpr std::array<CharacterKey, 6> kCharacterKeys{{
    {8, {8, 0}},     // Ctrl+H, Backspace on some terminals
    {127, {8, 0}},   // DEL, Backspace on most terminals
    {9, {9, 0}},     // Tab
    {10, {13, 0}},   // line feed: Enter with the terminal's newline translation
    {13, {13, 0}},   // carriage return: Enter in raw mode
    {27, {27, 0}},   // Esc
}};

}  // namespace

Key MapTerminalKey(int code, bool isFunctionKey) {
  if (isFunctionKey) {
    for (const auto& row : kNamedKeys)
      if (row.code == code) return row.key;
    for (const auto& block : kFunctionKeys)
      if (code >= block.firstCode && code < block.firstCode + block.count)
        return Key{0, block.firstExt + (code - block.firstCode)};
    return Key{0, 0};
  }
  for (const auto& row : kCharacterKeys)
    if (row.code == code) return row.key;
  if (code < 0) return Key{0, 0};
  const auto byte = UnicodeToCp437(static_cast<char32_t>(code));
  if (!byte) return Key{0, 0};
  return Key{*byte, 0};
}

}  // namespace mulvorak
