#include "platform/key_map.hpp"

#include <gtest/gtest.h>

#include "platform/cp437.hpp"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace mulvorak {
namespace {

struct KeyCase {
  const char* name;
  int code;
  bool functionKey;
  Key expected;
};

// Expected codes: the PC keyboard's key table of the field editor (F1-F9 = 59-67, Home 71,
// Up 72, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83, Shift+Tab 15) and the
// PC codes of the keys the program refuses (F10 68, F11 133, F12 134, PgUp 73, keypad 5 76,
// Shift+F1 84, Ctrl+F1 94, Alt+F1 104, Shift+F11 135).
// clang-format off
const KeyCase kTerminalKeys[] = {
    {"F1", KEY_F(1), true, {0, 59}},           {"F3", KEY_F(3), true, {0, 61}},
    {"F9", KEY_F(9), true, {0, 67}},           {"F10", KEY_F(10), true, {0, 68}},
    {"F11", KEY_F(11), true, {0, 133}},        {"F12", KEY_F(12), true, {0, 134}},
    {"Home", KEY_HOME, true, {0, 71}},         {"Up", KEY_UP, true, {0, 72}},
    {"PgUp", KEY_PPAGE, true, {0, 73}},        {"Left", KEY_LEFT, true, {0, 75}},
    {"Right", KEY_RIGHT, true, {0, 77}},       {"End", KEY_END, true, {0, 79}},
    {"Down", KEY_DOWN, true, {0, 80}},         {"PgDn", KEY_NPAGE, true, {0, 81}},
    {"Ins", KEY_IC, true, {0, 82}},            {"Del", KEY_DC, true, {0, 83}},
    {"Shift+Tab", KEY_BTAB, true, {0, 15}},    {"Backspace key", KEY_BACKSPACE, true, {8, 0}},
    {"keypad Enter", KEY_ENTER, true, {13, 0}},
    {"keypad 7", KEY_A1, true, {0, 71}},       {"keypad 3", KEY_C3, true, {0, 81}},
    {"keypad 5", KEY_B2, true, {0, 76}},       {"Find", KEY_FIND, true, {0, 71}},
    {"Select", KEY_SELECT, true, {0, 79}},     {"Shift+Left", KEY_SLEFT, true, {0, 75}},
    {"Shift+Del", KEY_SDC, true, {0, 83}},
    // Shifted function keys must not pass for F1..F9 (Shift+F1 would accept a mask).
    {"Shift+F1", KEY_F(13), true, {0, 84}},    {"Shift+F10", KEY_F(22), true, {0, 93}},
    {"Shift+F11", KEY_F(23), true, {0, 135}},  {"Ctrl+F1", KEY_F(25), true, {0, 94}},
    {"Ctrl+F12", KEY_F(36), true, {0, 138}},   {"Alt+F1", KEY_F(49), true, {0, 104}},
    {"Alt+F12", KEY_F(60), true, {0, 140}},
    // Keys without a PC code: "any other key".
    {"Ctrl+Shift+F1", KEY_F(37), true, {0, 0}}, {"mouse", KEY_MOUSE, true, {0, 0}},
    {"Break", KEY_BREAK, true, {0, 0}},
    // Control characters that are keys.
    {"Backspace ^H", 8, false, {8, 0}},        {"Backspace DEL", 127, false, {8, 0}},
    {"Tab", '\t', false, {9, 0}},              {"Enter CR", '\r', false, {13, 0}},
    {"Enter LF", '\n', false, {13, 0}},        {"Esc", 27, false, {27, 0}},
    // Typed characters become their code page 437 byte.
    {"a", 'a', false, {'a', 0}},               {"comma", ',', false, {',', 0}},
    {"double quote", '"', false, {'"', 0}},    {"u umlaut", 0xFC, false, {0x81, 0}},
    {"A umlaut", 0xC4, false, {0x8E, 0}},      {"sharp s", 0xDF, false, {0xE1, 0}},
    {"degree", 0xB0, false, {0xF8, 0}},        {"superscript two", 0xB2, false, {0xFD, 0}},
    {"Ctrl+A", 1, false, {1, 0}},
    // Characters code page 437 cannot hold.
    {"euro", 0x20AC, false, {0, 0}},           {"emoji", 0x1F600, false, {0, 0}},
    {"NUL", 0, false, {0, 0}},
    // Glyphs whose byte is a control code: no key (the arrow is not Esc) and no character.
    {"left arrow (byte ESC)", 0x2190, false, {0, 0}},
    {"section sign (byte NAK)", 0xA7, false, {0, 0}},
    {"pilcrow (byte DC4)", 0xB6, false, {0, 0}},
    {"house (byte DEL)", 0x2302, false, {0, 0}},
    // Code points that share their number with a terminal key code are characters.
    {"U+0109 (= KEY_F(1))", KEY_F(1), false, {0, 0}},
    {"U+0106 (= KEY_HOME)", KEY_HOME, false, {0, 0}},
};
// clang-format on

TEST(KeyMap, TerminalKeysAndCharactersMapToPcKeyCodes) {
  for (const KeyCase& c : kTerminalKeys) {
    const Key key = MapTerminalKey(c.code, c.functionKey);
    EXPECT_EQ(key.ch, c.expected.ch) << c.name;
    EXPECT_EQ(key.ext, c.expected.ext) << c.name;
  }
}

TEST(KeyMap, EveryFunctionKeyF1ToF9IsItsOwnExtendedCode) {
  // 59 + n - 1 for F<n>, as the key bars and the editor dispatch on them.
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(MapTerminalKey(KEY_F(n), true), keys::F(n)) << n;
}

TEST(KeyMap, EveryCodePageCharacterTypedAsUnicodeArrivesAsItsByte) {
  // Bytes 128-255 (umlauts, box drawing, Greek, symbols) typed as their Unicode glyphs.
  for (int b = 128; b < 256; ++b) {
    const Key key =
        MapTerminalKey(static_cast<int>(Cp437ToUnicode(static_cast<unsigned char>(b))), false);
    EXPECT_EQ(key, (Key{b, 0})) << b;
  }
}

}  // namespace
}  // namespace mulvorak
