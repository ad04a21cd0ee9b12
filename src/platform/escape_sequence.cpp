#include "platform/escape_sequence.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

namespace mulvorak {
namespace {

constexpr char kEsc = '\x1b';

// How a modifier (xterm's parameter: 2 Shift, 3 Alt, 5 Ctrl, ...) changes a key.
enum class Kind {
  Plain,     // no modifier allowed
  Cursor,    // Shift gives the same code (as on the PC keyboard); Ctrl, Alt: unknown
  Function,  // Shift, Ctrl and Alt have codes of their own; `key.ext` holds the number 1-12
};

struct Named {
  char code;  // the final byte, or the number of a CSI n ~ sequence
  Key key;
  Kind kind;
};

constexpr Key FunctionKey(int n) { return Key{0, n}; }

// The letters of CSI [1;m] X and SS3 [m] X alike (xterm, VT220): the cursor keys and PF1-PF4.
constexpr std::array<Named, 11> kLetters{{
    {'A', keys::kUp, Kind::Cursor},
    {'B', keys::kDown, Kind::Cursor},
    {'C', keys::kRight, Kind::Cursor},
    {'D', keys::kLeft, Kind::Cursor},
    {'H', keys::kHome, Kind::Cursor},
    {'F', keys::kEnd, Kind::Cursor},
    {'E', keys::kKeypad5, Kind::Cursor},
    {'P', FunctionKey(1), Kind::Function},
    {'Q', FunctionKey(2), Kind::Function},
    {'R', FunctionKey(3), Kind::Function},
    {'S', FunctionKey(4), Kind::Function},
}};

// CSI alone: Shift+Tab.
constexpr std::array<Named, 1> kCsiLetters{{{'Z', keys::kShiftTab, Kind::Plain}}};

// SS3 alone: the application keypad: Enter, Tab and the keys that stand for the characters
// printed on them.
constexpr std::array<Named, 19> kSs3Letters{{
    {'M', keys::kEnter, Kind::Plain},    {'p', keys::Char('0'), Kind::Plain},
    {'q', keys::Char('1'), Kind::Plain}, {'r', keys::Char('2'), Kind::Plain},
    {'s', keys::Char('3'), Kind::Plain}, {'t', keys::Char('4'), Kind::Plain},
    {'u', keys::Char('5'), Kind::Plain}, {'v', keys::Char('6'), Kind::Plain},
    {'w', keys::Char('7'), Kind::Plain}, {'x', keys::Char('8'), Kind::Plain},
    {'y', keys::Char('9'), Kind::Plain}, {'n', keys::Char('.'), Kind::Plain},
    {'l', keys::Char(','), Kind::Plain}, {'j', keys::Char('*'), Kind::Plain},
    {'k', keys::Char('+'), Kind::Plain}, {'m', keys::Char('-'), Kind::Plain},
    {'o', keys::Char('/'), Kind::Plain}, {'X', keys::Char('='), Kind::Plain},
    {'I', keys::kTab, Kind::Plain},
}};

// CSI n [;m] ~ (xterm, VT220: 1 Find = Home, 4 Select = End; rxvt: 7 Home, 8 End; also
// rxvt's n ^ with Ctrl, n $ with Shift, n @ with both).
constexpr std::array<Named, 20> kCsiNumbers{{
    {1, keys::kHome, Kind::Cursor},        {2, keys::kIns, Kind::Cursor},
    {3, keys::kDel, Kind::Cursor},         {4, keys::kEnd, Kind::Cursor},
    {5, keys::kPgUp, Kind::Cursor},        {6, keys::kPgDn, Kind::Cursor},
    {7, keys::kHome, Kind::Cursor},        {8, keys::kEnd, Kind::Cursor},
    {11, FunctionKey(1), Kind::Function},  {12, FunctionKey(2), Kind::Function},
    {13, FunctionKey(3), Kind::Function},  {14, FunctionKey(4), Kind::Function},
    {15, FunctionKey(5), Kind::Function},  {17, FunctionKey(6), Kind::Function},
    {18, FunctionKey(7), Kind::Function},  {19, FunctionKey(8), Kind::Function},
    {20, FunctionKey(9), Kind::Function},  {21, FunctionKey(10), Kind::Function},
    {23, FunctionKey(11), Kind::Function}, {24, FunctionKey(12), Kind::Function},
}};

// The Linux console's F1-F5: CSI [ A ... CSI [ E.
constexpr std::string_view kConsoleFunctionKeys = "ABCDE";

std::optional<Key> WithModifier(const Named& named, int modifier) {
  switch (named.kind) {
    case Kind::Plain:
      if (modifier == 1) return named.key;
      return std::nullopt;
    case Kind::Cursor:
      if (modifier == 1 || modifier == 2) return named.key;
      return std::nullopt;
    case Kind::Function: {
      const int n = named.key.ext;
      switch (modifier) {  // the ones the PC keyboard has codes for
        case 1: return keys::F(n);
        case 2: return keys::F(n, keys::Held::kShift);
        case 5: return keys::F(n, keys::Held::kCtrl);
        case 3: return keys::F(n, keys::Held::kAlt);
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

template <std::size_t N>
const Named* Find(const std::array<Named, N>& table, int code) {
  for (const auto& row : table)
    if (row.code == code) return &row;
  return nullptr;
}

// A final letter: one of both kinds of sequence, else one of the kind's own.
template <std::size_t N>
const Named* FindLetter(const std::array<Named, N>& own, char letter) {
  const Named* named = Find(kLetters, letter);
  return named != nullptr ? named : Find(own, letter);
}

// A decimal parameter; -1 when the text is not one.
int Number(std::string_view text) {
  int value = 0;
  if (text.empty()) return -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }
bool IsParameter(char c) { return c >= 0x20 && c <= 0x3F && c != '$'; }

std::optional<Key> DecodeCsi(std::string_view body) {  // after "["
  if (body.size() == 2 && body[0] == '[') {
    const auto at = kConsoleFunctionKeys.find(body[1]);
    if (at == std::string_view::npos) return std::nullopt;
    return keys::F(1 + static_cast<int>(at));  // [[A to [[E: F1 to F5
  }
  const char final = body.back();
  const std::string_view parameters = body.substr(0, body.size() - 1);
  const auto semicolon = parameters.find(';');
  const std::string_view first = parameters.substr(0, semicolon);
  int modifier = 1;
  if (semicolon != std::string_view::npos) {
    modifier = Number(parameters.substr(semicolon + 1));
    if (modifier < 1) return std::nullopt;
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    const Named* named = Find(kCsiNumbers, Number(first));
    if (named == nullptr) return std::nullopt;
    if (final != '~') {
      if (semicolon != std::string_view::npos) return std::nullopt;
      modifier = final == '$' ? 2 : final == '^' ? 5 : 6;
    }
    return WithModifier(*named, modifier);
  }
  // Letters: no parameters, or "1;m".
  if (!(parameters.empty() || (first == "1" && semicolon != std::string_view::npos)))
    return std::nullopt;
  const Named* named = FindLetter(kCsiLetters, final);
  if (named == nullptr) return std::nullopt;
  return WithModifier(*named, modifier);
}

std::optional<Key> DecodeSs3(std::string_view body) {  // after "O"
  const std::string_view digits = body.substr(0, body.size() - 1);
  const int modifier = digits.empty() ? 1 : Number(digits);
  if (modifier < 1) return std::nullopt;
  const Named* named = FindLetter(kSs3Letters, body.back());
  if (named == nullptr) return std::nullopt;
  return WithModifier(*named, modifier);
}

}  // namespace

bool EscapeSequenceComplete(std::string_view afterEsc) {
  if (afterEsc.empty()) return false;
  switch (afterEsc[0]) {
    case kEsc:  // Alt with a key that is a sequence itself
      return EscapeSequenceComplete(afterEsc.substr(1));
    case '[':
      if (afterEsc.size() >= 2 && afterEsc[1] == '[') return afterEsc.size() >= 3;
      for (std::size_t i = 1; i < afterEsc.size(); ++i)
        if (!IsParameter(afterEsc[i])) return true;  // the final byte (or a broken sequence)
      return false;
    case 'O':
      for (std::size_t i = 1; i < afterEsc.size(); ++i)
        if (!IsDigit(afterEsc[i])) return true;
      return false;
    default:  // Alt with a character
      return true;
  }
}

std::optional<Key> DecodeEscapeSequence(std::string_view afterEsc) {
  if (afterEsc.size() < 2 || !EscapeSequenceComplete(afterEsc)) return std::nullopt;
  const std::string_view body = afterEsc.substr(1);
  if (!(IsFinal(body.back()) || body.back() == '$')) return std::nullopt;
  if (afterEsc[0] == '[') return DecodeCsi(body);
  if (afterEsc[0] == 'O') return DecodeSs3(body);
  return std::nullopt;
}

}  // namespace mulvorak
