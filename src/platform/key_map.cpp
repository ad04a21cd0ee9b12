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
    {KEY_BACKSPACE, keys::kBackspace},  // Backspace as terminfo reports it
    {KEY_ENTER, keys::kEnter},          // keypad Enter
    {KEY_BTAB, keys::kShiftTab},        // Shift+Tab
    {KEY_HOME, keys::kHome},
    {KEY_UP, keys::kUp},
    {KEY_PPAGE, keys::kPgUp},  // PgUp: refused by the program
    {KEY_LEFT, keys::kLeft},
    {KEY_RIGHT, keys::kRight},
    {KEY_END, keys::kEnd},
    {KEY_DOWN, keys::kDown},
    {KEY_NPAGE, keys::kPgDn},  // PgDn
    {KEY_IC, keys::kIns},      // Ins
    {KEY_DC, keys::kDel},      // Del
    {KEY_A1, keys::kHome},     // keypad 7 = Home
    {KEY_A3, keys::kPgUp},     // keypad 9 = PgUp
    {KEY_B2, keys::kKeypad5},  // keypad 5
    {KEY_C1, keys::kEnd},      // keypad 1 = End
    {KEY_C3, keys::kPgDn},     // keypad 3 = PgDn
    {KEY_FIND, keys::kHome},   // terminals of the VT220 kind send Find for Home
    {KEY_SELECT, keys::kEnd},  // ... and Select for End
    // With Shift held, the PC keyboard gives the same codes as without it.
    {KEY_SHOME, keys::kHome},
    {KEY_SR, keys::kUp},           // Shift+Up
    {KEY_SPREVIOUS, keys::kPgUp},  // Shift+PgUp
    {KEY_SLEFT, keys::kLeft},
    {KEY_SRIGHT, keys::kRight},
    {KEY_SEND, keys::kEnd},
    {KEY_SF, keys::kDown},     // Shift+Down
    {KEY_SNEXT, keys::kPgDn},  // Shift+PgDn
    {KEY_SIC, keys::kIns},
    {KEY_SDC, keys::kDel},
}};

struct FunctionKeyBlock {
  int firstCode;  // KEY_F(n) of the block's first key
  int count;
  int firstExt;  // its extended code; the following keys count up
};

// The terminal numbers shifted function keys on from F13: Shift+F1 is F13, Ctrl+F1 is F25,
// Alt+F1 is F49 (Ctrl+Shift, F37 to F48, has no PC code and stays Key{0, 0}).
constexpr std::array<FunctionKeyBlock, 8> kFunctionKeys{{
    {KEY_F(1), 10, keys::F(1).ext},                       // F1..F10 = 59..68
    {KEY_F(11), 2, keys::F(11).ext},                      // F11, F12 = 133, 134
    {KEY_F(13), 10, keys::F(1, keys::Held::kShift).ext},  // Shift+F1..F10
    {KEY_F(23), 2, keys::F(11, keys::Held::kShift).ext},  // Shift+F11, F12
    {KEY_F(25), 10, keys::F(1, keys::Held::kCtrl).ext},   // Ctrl+F1..F10
    {KEY_F(35), 2, keys::F(11, keys::Held::kCtrl).ext},   // Ctrl+F11, F12
    {KEY_F(49), 10, keys::F(1, keys::Held::kAlt).ext},    // Alt+F1..F10
    {KEY_F(59), 2, keys::F(11, keys::Held::kAlt).ext},    // Alt+F11, F12
}};

struct CharacterKey {
  int code;  // code point as typed
  Key key;
};

// Control characters that stand for keys rather than for themselves.
constexpr std::array<CharacterKey, 6> kCharacterKeys{{
    {8, keys::kBackspace},    // Ctrl+H, Backspace on some terminals
    {127, keys::kBackspace},  // DEL, Backspace on most terminals
    {9, keys::kTab},          // Tab
    {10, keys::kEnter},       // line feed: Enter with the terminal's newline translation
    {13, keys::kEnter},       // carriage return: Enter in raw mode
    {27, keys::kEsc},         // Esc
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
  // A glyph whose byte is a control code ("←" is ESC) is no key of its own and no character
  // a text may hold.
  if (!byte || (IsCp437Control(*byte) && *byte != code)) return Key{0, 0};
  return Key{*byte, 0};
}

}  // namespace mulvorak
