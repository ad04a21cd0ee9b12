#include "platform/escape_sequence.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mulvorak {
namespace {

struct SequenceCase {
  const char* afterEsc;
  std::optional<Key> key;  // nothing: an unknown key
};

// The forms terminals send for the keys the program knows, one group per family; PC codes as
// in the field editor (Home 71, Up 72, PgUp 73, Left 75, keypad 5 76, Right 77, End 79,
// Down 80, PgDn 81, Ins 82, Del 83, F1 59 ... F10 68, F11 133, F12 134, Shift+F1 84, Ctrl+F1
// 94, Alt+F1 104, Shift+F11 135, Ctrl+F12 138, Alt+F12 140).
// clang-format off
const SequenceCase kSequences[] = {
    // xterm: CSI and SS3 cursor keys, SS3 F1-F4, CSI n ~ for the rest.
    {"[A", keys::kUp}, {"[B", keys::kDown}, {"[C", keys::kRight}, {"[D", keys::kLeft},
    {"[H", keys::kHome}, {"[F", keys::kEnd}, {"[E", Key{0, 76}},
    {"OA", keys::kUp}, {"OD", keys::kLeft}, {"OH", keys::kHome}, {"OF", keys::kEnd},
    {"OP", keys::F(1)}, {"OQ", keys::F(2)}, {"OR", keys::F(3)}, {"OS", keys::F(4)},
    {"[2~", keys::kIns}, {"[3~", keys::kDel}, {"[5~", keys::kPgUp}, {"[6~", keys::kPgDn},
    {"[15~", keys::F(5)}, {"[17~", keys::F(6)}, {"[18~", keys::F(7)}, {"[19~", keys::F(8)},
    {"[20~", keys::F(9)}, {"[21~", keys::F(10)}, {"[23~", keys::F(11)}, {"[24~", keys::F(12)},
    {"[Z", keys::kShiftTab},
    // VT220 (Find and Select for Home and End) and rxvt (7 ~, 8 ~, F1-F4 as 11 ~ - 14 ~).
    {"[1~", keys::kHome}, {"[4~", keys::kEnd}, {"[7~", keys::kHome}, {"[8~", keys::kEnd},
    {"[11~", keys::F(1)}, {"[12~", keys::F(2)}, {"[13~", keys::F(3)}, {"[14~", keys::F(4)},
    // Linux console: F1-F5.
    {"[[A", keys::F(1)}, {"[[C", keys::F(3)}, {"[[E", keys::F(5)}, {"[[F", std::nullopt},
    // The application keypad types what is printed on its keys.
    {"Op", keys::Char('0')}, {"Oy", keys::Char('9')}, {"On", keys::Char('.')},
    {"Ol", keys::Char(',')}, {"Om", keys::Char('-')}, {"OM", keys::kEnter},
    // Shift keeps a cursor key; Ctrl and Alt on one have no PC code.
    {"[1;2H", keys::kHome}, {"[3;2~", keys::kDel}, {"[7$", keys::kHome}, {"O2A", keys::kUp},
    {"[1;5D", std::nullopt}, {"[1;3A", std::nullopt}, {"[5^", std::nullopt},
    // Function keys with Shift, Ctrl or Alt have codes of their own, never the plain key's.
    {"[1;2P", Key{0, 84}}, {"O2P", Key{0, 84}}, {"[23;2~", Key{0, 135}},
    {"[11^", Key{0, 94}}, {"[24;5~", Key{0, 138}}, {"[1;3P", Key{0, 104}},
    {"[24;3~", Key{0, 140}}, {"[15$", Key{0, 88}}, {"[1;6P", std::nullopt},
    // Anything else is an unknown key, never Esc: Alt+x, Alt with a sequence, numbers no
    // key has, broken parameters, the console's other CSI [ forms.
    {"x", std::nullopt}, {"\x1b[A", std::nullopt}, {"[99~", std::nullopt},
    {"[16~", std::nullopt}, {"[~", std::nullopt}, {"[1;x~", std::nullopt},
    {"[2;2A", std::nullopt}, {"[1;0P", std::nullopt}, {"[?1h", std::nullopt},
    {"[\x01", std::nullopt}, {"OZ", std::nullopt}, {"[1;2Z", std::nullopt},
};
// clang-format on

TEST(EscapeSequence, KnownFormsDecodeWhateverTheTerminalType) {
  for (const auto& c : kSequences) {
    const std::string text = c.afterEsc;
    ASSERT_TRUE(EscapeSequenceComplete(text)) << text;
    const std::optional<Key> key = DecodeEscapeSequence(text);
    ASSERT_EQ(key.has_value(), c.key.has_value()) << text;
    if (key) {
      EXPECT_EQ(key->ch, c.key->ch) << text;
      EXPECT_EQ(key->ext, c.key->ext) << text;
    }
  }
}

// Where a sequence ends decides which bytes after Esc belong to the key: too early leaves
// the rest to be typed into a field, too late swallows the next key.
TEST(EscapeSequence, SequenceEndsAtItsFinalByte) {
  const struct {
    const char* afterEsc;
    bool complete;
  } cases[] = {
      {"", false},     {"[", false},     {"[1", false},    {"[1;", false},  {"[1;5", false},
      {"[1;5D", true}, {"[[", false},    {"[[A", true},    {"O", false},    {"O2", false},
      {"O2P", true},   {"[24~", true},   {"[7$", true},    {"[11^", true},  {"x", true},
      {"\x1b", false}, {"\x1b[", false}, {"\x1b[A", true}, {"[\x01", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EscapeSequenceComplete(c.afterEsc), c.complete) << '"' << c.afterEsc << '"';
  EXPECT_EQ(DecodeEscapeSequence("[1;5"), std::nullopt) << "an unfinished sequence is no key";
}

}  // namespace
}  // namespace mulvorak
