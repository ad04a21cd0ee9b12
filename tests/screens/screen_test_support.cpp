/*
 * Turns a key script into a finished calculation dialogue and its screen into text that tests can
 * compare. A Keys script feeds the Dialogue's recording terminal, Run drives the calculation until
 * it returns or the keys run out, and the console then holds the last screen. The picture helpers
 * read that screen cell by cell, with rows and columns counted from 1.
 */
#include "screen_test_support.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "common/golden.hpp"
#include "data/data_file.hpp"
#include "platform/cp437.hpp"
#include "screens/calculation_dialogue.hpp"
#include "screens/saving.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak::test {
namespace {

char AttrLetter(unsigned char attr) {
  switch (attr) {
    case MakeAttr(7, 0): return '.';
    case MakeAttr(0, 7): return 'f';
    case MakeAttr(0, 2): return 'i';
    case MakeAttr(14, 6): return 'I';
    case MakeAttr(14, 2): return 'r';
    case MakeAttr(0, 6): return 'R';
    default: return '?';
  }
}

}  // namespace

std::string AttrLetters(const Screen& screen, int row, int col, int width) {
  std::string letters;
  // Stops at the right edge, so the result can be shorter than width: on 80 columns, col 79 with
  // width 5 gives two letters.
  for (int c = col; c < col + width && c <= Screen::kCols; ++c) {
    letters += AttrLetter(screen.At(row, c).attr);
  }
  return letters;
}

std::string Text(const Screen& screen, int row, int col, int width) {
  return Cp437ToUtf8(screen.TextAt(row, col, width));
}

std::string Row(const Screen& screen, int row) {
  std::string text = screen.RowUtf8(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ScreenPicture(const Screen& screen) {
  std::string out;
  // The closing bar keeps trailing blanks of a row visible in the golden file and its diffs.
  for (int row = 1; row <= Screen::kRows; ++row) out += screen.RowUtf8(row) + "|\n";
  out += "--- attributes ---\n";
  for (int row = 1; row <= Screen::kRows; ++row) {
    out += AttrLetters(screen, row, 1, Screen::kCols) + "\n";
  }
  return out;
}

std::string CompareWithGolden(const Screen& screen, const std::string& name) {
  return testing::CompareWithGolden(ScreenPicture(screen), "screens", name + ".txt",
                                    testing::GoldenText::kUtf8);
}

Dialogue::Dialogue(std::vector<Key> script) : terminal(std::move(script)) {
  state.directory = folder;
  state.dataFileName = "TANK1.ZUB";
  state.projectText = "Halle 3";
  state.positionText = "Pos. 7";
  state.methodLetter = "W";
  state.resultCode = ResultCode::kNone;      // a new file: the masks start from the defaults
  // Taken last, so that the snapshot comes from a state that already has the fields set above.
  state.storedInputs = InputLinesOf(state);  // as the start mask leaves a new file
}

bool Dialogue::Run() {
  try {
    code = RunCalculationDialogue(console, state);
    return true;
  } catch (const KeyScriptExhausted&) {
    return false;
  }
}

Key RecordingTerminal::ReadKey(const Screen& screen) {
  const std::string name = Cp437ToUtf8(screen.TextAt(4, 2, 8));
  // Noted before the base class hands out the key, so the screen still waiting when the script
  // runs out is in the trace too; tests read it with trace.back().
  if (trace.empty() || trace.back() != name) {
    trace.push_back(name);
    hints.push_back(Row(screen, 2));
    // The flag covers the whole walk: one cell in another colour leaves it false for good.
    for (int col = 1; col <= Screen::kCols; ++col)
      hintsInClearColours &= screen.At(2, col).attr == MakeAttr(kClearColours.fg, kClearColours.bg);
  }
  return HeadlessTerminal::ReadKey(screen);
}

bool Dialogue::ReadSavedFile(LineArray& lines) const {
  std::ifstream in(folder / state.dataFileName, std::ios::binary);
  if (!in) return false;
  std::stringstream bytes;
  bytes << in.rdbuf();
  ReadDataFile(bytes.str(), lines);
  return true;
}

Keys& Keys::Add(const std::vector<Key>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
  return *this;
}

// Field(4, "8") becomes Home, three times Down, End and the key 8; field 1 needs no Down.
Keys& Keys::Field(int field, const std::string& text) {
  Add(keys::kHome);
  for (int i = 1; i < field; ++i) Add(keys::kDown);
  Add(keys::kEnd);
  return Add(keys::Type(Utf8ToCp437(text)));
}

Keys ExampleTankToComputation() {
  Keys k;
  k.Field(3, "1250").Field(4, "8").Accept().Enter();  // W-1 and its bar
  k.Accept().Enter();                                 // W-2 with its defaults, its bar
  k.Field(7, "N").Accept();                           // W-3 group 1
  k.Add(keys::Char('N')).Accept();                    // group 3: E-S derived
  k.Add(keys::Char('N')).Accept();                    // group 5: no sand bed, no settlement
  return k.Enter();                                   // W-3 bar: on to the computation
}

// Run's result is dropped because a script that runs out is a normal end here. The dialogue lives
// on the heap, so its console and terminal stay in place when the pointer is returned.
std::unique_ptr<Dialogue> Walk(const std::vector<Key>& keys) {
  auto d = std::make_unique<Dialogue>(keys);
  d->Run();
  return d;
}

Keys ExampleTankToW10() { return Keys().Enter().Enter().Enter().Enter(); }

}  // namespace mulvorak::test
