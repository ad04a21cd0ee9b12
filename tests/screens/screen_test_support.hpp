// Helpers of the screen tests: whole screens as text and attribute rows compared with golden
// files, a calculation dialogue driven by a key script, and the example tank's inputs.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_dir.hpp"
#include "data/data_file.hpp"
#include "platform/screen.hpp"
#include "platform/terminal.hpp"
#include "screens/program_state.hpp"

namespace mulvorak::test {

// The screen as 25 UTF-8 text rows followed by 25 attribute rows, one letter per cell:
// '.' 7 on 0 (cleared), 'f' field colours, 'i' input colours, 'I' input emphasis,
// 'r' result colours, 'R' result emphasis, '?' any other attribute.
std::string ScreenPicture(const Screen& screen);

// Compares the screen with tests/screens/golden/<name>.txt; MULVORAK_UPDATE_GOLDEN=1 rewrites
// the file instead. Returns an empty string on a match, else a row-by-row diff.
std::string CompareWithGolden(const Screen& screen, const std::string& name);

// The attribute letters of columns [col, col + width) of a row (see ScreenPicture).
std::string AttrLetters(const Screen& screen, int row, int col, int width);
// Columns [col, col + width) of a row as UTF-8.
std::string Text(const Screen& screen, int row, int col, int width);
// A row as UTF-8 with its trailing blanks removed.
std::string Row(const Screen& screen, int row);

// A headless terminal that notes, at every key it hands out, the name of the screen shown
// (row 4 from column 2, where every header writes text entry 1).
class RecordingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  Key ReadKey(const Screen& screen) override;
  // The screen names in order, a name repeated only when another came between.
  std::vector<std::string> trace;
  // Beside each name: row 2 (the hint row) as UTF-8 without trailing blanks, and whether all
  // of it was in the colours the screen was cleared in.
  std::vector<std::string> hints;
  bool hintsInClearColours = true;
};

// A calculation as the shell starts it: a state whose data file lives in a fresh temporary
// folder, a recording terminal fed with the keys, and the console.
struct Dialogue {
  explicit Dialogue(std::vector<Key> script = {});
  // Runs the calculation until it returns (true) or the script runs out (false); the screen
  // then shows what the last key led to.
  bool Run();
  // The data file as a line array; false when it does not exist.
  bool ReadSavedFile(LineArray& lines) const;

  RecordingTerminal terminal;
  Console console{terminal};
  ProgramState state;
  testing::TempDir tempDir{"screens"};
  std::filesystem::path folder = tempDir.path();
  std::optional<ResultCode> code;  // the returned result code, once the calculation ended
};

// A fresh dialogue run by the keys (the screen then shows what the last key led to).
std::unique_ptr<Dialogue> Walk(const std::vector<Key>& keys);

// A key script assembled piece by piece.
class Keys {
 public:
  Keys& Add(Key key) {
    keys_.push_back(key);
    return *this;
  }
  Keys& Add(const std::vector<Key>& keys);
  Keys& Add(const Keys& more) { return Add(more.keys_); }
  // Replaces the text of field `field` (from 1) of the mask in the editor: Home, Down to
  // the field, End clears the field from its start, then the text (UTF-8) is typed.
  Keys& Field(int field, const std::string& text);
  // Accepts the mask with F3, which the editor takes in any field.
  Keys& Accept() { return Add(keys::F(3)); }
  Keys& Enter() { return Add(keys::kEnter); }
  operator std::vector<Key>() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

// The example tank of the intermediate results (r-I 1250, t-I 8, c-1-I 0.3, c-2-I 1.0,
// h-F 1000, soil defaults, every answer N) typed into a new calculation, up to and
// including the key that leaves the W-3 key bar towards the computation.
Keys ExampleTankToComputation();
// The same tank from the computation on to the W10 key bar: a key at W-4, W-5, the W-8 bar
// and W-9 (p-B and p-P are 0, so W-6 and W-7 do not appear).
Keys ExampleTankToW10();

}  // namespace mulvorak::test
