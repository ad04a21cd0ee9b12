// Fuzzes the field mask editor through its keys: the input bytes choose one of the program's
// field tables, the start field and the passed texts, and the rest becomes a key script (the
// special keys, refused keys and every character) that a headless console plays into
// EditFields, run again after every accept as the masks do. After each run:
// - accepted: every text exactly its field's width, no comma, no double quote or line feed
//   the user could not have passed in; the current field valid and holding the cursor; the
//   screen shows each text in the field colours (with the commas it had before acceptance);
// - Esc, or a script that ran out inside the editor: texts and current field as passed (the
//   screen still shows the edits, so the fields are drawn again before the next run);
// - always: no cell outside the fields changed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal.hpp"
#include "require.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/field_editor.hpp"

namespace {

using namespace mulvorak;

// The field tables of the start mask, W-1, W-2 and the settlement group of W-3.
const std::vector<FieldSpec> kLayouts[] = {
    {{15, 20, 78}, {16, 20, 78}, {19, 78, 78}, {23, 27, 34}, {23, 44, 51}},
    {{11, 3, 10}, {12, 3, 10}, {13, 3, 10}, {14, 3, 10}, {15, 3, 10}, {16, 3, 10}, {17, 3, 10}},
    {{11, 3, 10},
     {12, 3, 10},
     {13, 3, 10},
     {14, 3, 10},
     {15, 3, 10},
     {16, 3, 10},
     {17, 3, 10},
     {18, 3, 10},
     {19, 3, 10},
     {20, 10, 10},
     {21, 3, 10},
     {22, 3, 10},
     {23, 3, 10}},
    {{21, 10, 10}, {22, 3, 10}, {23, 3, 10}},
};

// Bytes 0-31 are the keys of the PC keyboard the editor knows or refuses; every other byte
// is typed as that code page 437 character.
Key KeyOf(unsigned char b) {
  static const Key kSpecial[32] = {
      Key{0, 0},       keys::kBackspace, keys::kTab,    keys::kEnter,    keys::kShiftTab,
      keys::kHome,     keys::kUp,        keys::kLeft,   keys::kRight,    keys::kEnd,
      keys::kDown,     keys::kPgDn,      keys::kIns,    keys::kDel,      keys::F(1),
      keys::F(2),      keys::F(3),       keys::F(4),    keys::F(5),      keys::F(9),
      keys::F(10),     keys::kPgUp,      keys::kEsc,    keys::Char('"'), keys::Char('\n'),
      keys::Char(','), keys::Char(0x81), keys::Char(7), keys::Char('1'), keys::Char('.'),
      keys::Char(' '), keys::Char('-')};
  return b < 32 ? kSpecial[b] : keys::Char(b);
}

bool InField(const std::vector<FieldSpec>& fields, int row, int col) {
  for (const FieldSpec& f : fields)
    if (row == f.row && col >= f.first && col <= f.last) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::vector<FieldSpec>& fields = kLayouts[data[0] % 4];
  const int n = static_cast<int>(fields.size());
  int current = 1 + data[1] % n;
  std::size_t pos = 2;

  // Passed texts: some shorter, some longer than the field; never a quote or line feed,
  // which no file line or earlier edit can hold.
  std::vector<std::string> texts(static_cast<std::size_t>(n));
  for (int i = 0; i < n && pos < size; ++i) {
    const int width =
        fields[static_cast<std::size_t>(i)].last - fields[static_cast<std::size_t>(i)].first + 1;
    const std::size_t length = data[pos++] % static_cast<std::size_t>(width + 3);
    for (std::size_t k = 0; k < length && pos < size; ++k, ++pos) {
      char c = static_cast<char>(data[pos]);
      if (c == '"' || c == '\n') c = '\'';
      texts[static_cast<std::size_t>(i)] += c;
    }
  }
  std::vector<Key> script;
  for (; pos < size; ++pos) script.push_back(KeyOf(data[pos]));

  HeadlessTerminal terminal(script);
  Console console(terminal);
  Screen& screen = console.screen;
  // The caller's screen: a pattern behind the fields, then every field drawn as passed.
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      screen.Put(r, c, Cell{static_cast<unsigned char>('A' + (r + c) % 26), MakeAttr(0, 2)});
  auto drawFields = [&] {
    SetColours(screen, kFieldColours);
    for (int i = 0; i < n; ++i) {
      const FieldSpec& f = fields[static_cast<std::size_t>(i)];
      std::string shown = texts[static_cast<std::size_t>(i)];
      shown.resize(static_cast<std::size_t>(f.last - f.first + 1), ' ');
      screen.Write(f.row, f.first, shown);
    }
  };
  drawFields();
  const Screen background = screen;

  for (int run = 0; run < 64; ++run) {
    const std::vector<std::string> passed = texts;
    const int passedField = current;
    EditResult result;
    bool exhausted = false;
    try {
      result = EditFields(console, fields, texts, kFieldColours, current);
      current = result.currentField;
    } catch (const KeyScriptExhausted&) {
      exhausted = true;
    }

    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c)
        if (!InField(fields, r, c))
          Require(screen.At(r, c) == background.At(r, c), "no cell outside the fields changes");

    if (exhausted || result.end == EditEnd::kEscaped) {
      Require(texts == passed && current == passedField,
              "Esc (or an interrupted run) hands nothing back");
      if (exhausted) break;
      drawFields();  // Esc leaves the edits on the screen; a caller that edits again redraws
      continue;
    }
    Require(result.functionKey == 0 || result.functionKey == 1 || result.functionKey == 3 ||
                result.functionKey == 4,
            "an acceptance names F1, F3, F4, or no function key");
    Require(current >= 1 && current <= n, "the current field is one of the fields");
    const FieldSpec& at = fields[static_cast<std::size_t>(current - 1)];
    Require(screen.CursorRow() == at.row && screen.CursorCol() >= at.first &&
                screen.CursorCol() <= at.last,
            "the cursor stands in the current field");
    for (int i = 0; i < n; ++i) {
      const FieldSpec& f = fields[static_cast<std::size_t>(i)];
      const std::string& t = texts[static_cast<std::size_t>(i)];
      Require(static_cast<int>(t.size()) == f.last - f.first + 1,
              "an accepted text is exactly its field's width");
      Require(t.find_first_of(",\"\n") == std::string::npos,
              "no comma, double quote or line feed in an accepted text");
      for (int k = 0; k < static_cast<int>(t.size()); ++k) {
        const Cell cell = screen.At(f.row, f.first + k);
        const char shown = cell.ch == ',' ? '.' : static_cast<char>(cell.ch);
        if (shown != t[static_cast<std::size_t>(k)]) {
          std::fprintf(stderr, "run %d, field %d, position %d: screen %02x, text %02x\n", run,
                       i + 1, k + 1, cell.ch,
                       static_cast<unsigned char>(t[static_cast<std::size_t>(k)]));
          Require(false, "the screen shows the accepted text");
        }
        Require(cell.attr == MakeAttr(0, 7), "fields are drawn in the field colours");
      }
    }
  }
  return 0;
}
