#include "screen_test_support.hpp"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "data/data_file.hpp"
#include "platform/cp437.hpp"
#include "screens/calculation_dialogue.hpp"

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

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".txt");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string AttrLetters(const Screen& screen, int row, int col, int width) {
  std::string letters;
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
  for (int row = 1; row <= Screen::kRows; ++row) out += screen.RowUtf8(row) + "|\n";
  out += "--- attributes ---\n";
  for (int row = 1; row <= Screen::kRows; ++row) {
    out += AttrLetters(screen, row, 1, Screen::kCols) + "\n";
  }
  return out;
}

std::string CompareWithGolden(const Screen& screen, const std::string& name) {
  const std::string actual = ScreenPicture(screen);
  const std::filesystem::path path = GoldenPath(name);
  const char* update = std::getenv("MULVORAK_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return "golden file missing: " + path.string() + " (MULVORAK_UPDATE_GOLDEN=1 writes it)";
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == actual) return {};
  const std::vector<std::string> want = Lines(expected.str());
  const std::vector<std::string> got = Lines(actual);
  std::string diff = "screen differs from " + path.string() + ":\n";
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "<none>";
    const std::string g = i < got.size() ? got[i] : "<none>";
    if (w != g) diff += "line " + std::to_string(i + 1) + "\n  want: " + w + "\n  got:  " + g + "\n";
  }
  return diff;
}

Dialogue::Dialogue(std::vector<Key> script) : terminal(std::move(script)) {
  static std::atomic<int> counter{0};
  folder = std::filesystem::temp_directory_path() /
           ("mulvorak_screens_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(folder);
  state.directory = folder;
  state.dataFileName = "TANK1.ZUB";
  state.projectText = "Halle 3";
  state.positionText = "Pos. 7";
  state.methodLetter = "W";
  state.resultCode = 0;  // a new file: the masks start from the defaults
}

Dialogue::~Dialogue() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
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
  if (trace.empty() || trace.back() != name) trace.push_back(name);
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

Keys& Keys::Field(int field, const std::string& text) {
  Add(keys::kHome);
  for (int i = 1; i < field; ++i) Add(keys::kDown);
  Add(keys::kEnd);
  return Add(keys::Type(Utf8ToCp437(text)));
}

Keys ExampleTankToComputation() {
  Keys k;
  k.Field(3, "1250").Field(4, "8").Accept().Enter();  // W-1 and its bar
  k.Accept().Enter();                                  // W-2 with its defaults, its bar
  k.Field(7, "N").Accept();                            // W-3 group 1
  k.Add(keys::Char('N')).Accept();                     // group 3: E-S derived
  k.Add(keys::Char('N')).Accept();                     // group 5: no sand bed, no settlement
  return k.Enter();                                    // W-3 bar: on to the computation
}

Keys ExampleTankToW10() { return Keys().Enter().Enter().Enter().Enter(); }

}  // namespace mulvorak::test
