// Fuzzes the calculation dialogue on the bytes of an input data file: the file is read into
// the line array as the start mask would, and a headless console walks the calculation by
// accepting every mask and answering every bar and result screen (PgDn again and again,
// then F9). Every screen the user would see is looked at when it waits for a key: no result
// screen W-4 to W10 and no message on a mask may show "inf" or "nan"; a calculation that
// ends returns 1, 8 or 9. Mask fields (columns 1 to 10 of rows 11 to 23) are left out of the
// look: they show the file's texts as typed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/non_finite.hpp"
#include "data/data_file.hpp"
#include "field_line_mutator.hpp"
#include "platform/terminal.hpp"
#include "screens/calculation_dialogue.hpp"
#include "screens/program_state.hpp"

namespace {

using namespace mulvorak;

using mulvorak::testing::ShowsNonFinite;

// Plays a key script and looks at every screen shown.
class WatchingTerminal : public Terminal {
 public:
  explicit WatchingTerminal(std::vector<Key> script) : script_(std::move(script)) {}
  Key ReadKey(const Screen& screen) override {
    Look(screen);
    if (next_ >= script_.size()) throw KeyScriptExhausted();
    return script_[next_++];
  }
  void Present(const Screen& screen) override { Look(screen); }
  void Bell() override {}

 private:
  static void Look(const Screen& screen) {
    const std::string menu = screen.RowText(4);
    const bool mask = menu.find("W-1") != std::string::npos ||
                      menu.find("W-2") != std::string::npos ||
                      menu.find("W-3") != std::string::npos;
    for (int r = 1; r <= Screen::kRows; ++r) {
      std::string row = screen.RowText(r);
      if (mask && r >= 11 && r <= 23) row.replace(0, 10, 10, ' ');
      if (ShowsNonFinite(row)) {
        std::fprintf(stderr, "violated: a screen shows inf or nan\n");
        for (int k = 1; k <= Screen::kRows; ++k)
          std::fprintf(stderr, "%2d|%s\n", k, screen.RowText(k).c_str());
        std::abort();
      }
    }
  }

  std::vector<Key> script_;
  std::size_t next_ = 0;
};

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  return mulvorak::fuzz::MutateFieldLines(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProgramState state;
  if (ReadDataFile(std::string_view(reinterpret_cast<const char*>(data), size), state.lines) == 0)
    return 0;
  state.resultCode =
      ResultCode::kStart;  // an existing file was read: the fields come from its lines
  state.dataFileName = "FUZZ.ZUB";
  state.directory = "/nonexistent-mulvorak-fuzz";  // F7 is never pressed; nothing is written
  state.today = "01.01.2000";

  // Enough PgDn to accept the masks (W-3 has up to five groups), pass the bars and the result
  // screens (W-4 to W-9) and stay at the W10 bar; then F9 ends the calculation there.
  std::vector<Key> script(40, keys::kPgDn);
  script.push_back(keys::F(9));
  WatchingTerminal terminal(script);
  Console console(terminal);
  try {
    const ResultCode code = RunCalculationDialogue(console, state);
    if (code != ResultCode::kStart && code != ResultCode::kPrint && code != ResultCode::kEnd) {
      std::fprintf(stderr, "violated: the calculation returned %d\n", static_cast<int>(code));
      std::abort();
    }
  } catch (const KeyScriptExhausted&) {
    // A mask that keeps refusing its values (or the settlement block) used up the keys.
  }
  return 0;
}
