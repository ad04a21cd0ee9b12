// The emergency copy as the end path asks for it while the dialogue waits for a key: what
// was typed since the file was read or saved, a value not yet accepted included, and nothing
// when nothing differs.
#include "shell/emergency_copy.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

// Asks for the copy at the moment the key script runs out, as a signal would in that wait.
class AskingTerminal : public HeadlessTerminal {
 public:
  Key ReadKey(const Screen& screen) override {
    if (Remaining() == 0) asked = EmergencyCopyOf(*state, *console);
    return HeadlessTerminal::ReadKey(screen);
  }
  const ProgramState* state = nullptr;
  const Console* console = nullptr;
  std::optional<EmergencyCopy> asked;
};

const auto kOpenTank = FillStartMask("", "", "W", "tank", "");
const auto kNewTank = FillStartMask("", "", "W", "", "tank");
// From the shell's key bar into W-1, to r-I (field 3), cleared and typed, not accepted.
const auto kTypeRI =
    std::vector<Key>{keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnd} + Type("1300");

struct CopyCase {
  const char* what;
  bool existing;
  std::vector<Key> keys;               // after the start mask
  std::map<int, std::string> changed;  // lines that differ from the file; empty: no copy
};

std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.what; }

const CopyCase kCopyCases[] = {
    {"NothingTypedAtTheKeyBar", true, {}, {}},
    {"AcceptedUnchangedMasks", true, {keys::kEnter, keys::kPgDn, keys::kEnter, keys::kPgDn}, {}},
    {"TypedNotAccepted", true, kTypeRI, {{13, "1300    "}}},
    {"CommaTypedNotAccepted",
     true,
     {keys::kEnter, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnd, keys::Char('0'),
      keys::Char(','), keys::Char('4')},
     {{15, "0.4     "}}},
    {"AcceptedThenInW2",
     true,
     kTypeRI + keys::kPgDn + keys::kEnter + keys::kEnd + Type("1500"),
     {{13, "1300    "}, {31, "1500    "}}},
    {"AcceptedThenBackAtTheStart", true, kTypeRI + keys::kPgDn + keys::F(1), {{13, "1300    "}}},
    {"SavedAfterTyping", true, kTypeRI + keys::kPgDn + keys::F(7), {}},
    {"DefaultsOfANewFile", false, {keys::kEnter, keys::kPgDn}, {}},
};

class EmergencyCopyTest : public ShellDialogueTest,
                          public ::testing::WithParamInterface<CopyCase> {};

TEST_P(EmergencyCopyTest, HoldsWhatWasTypedSinceReadingOrSaving) {
  const CopyCase& c = GetParam();
  const std::string file = ExampleTankBytes();
  if (c.existing) WriteBytes(dir.path() / "TANK.ZUB", file);
  AskingTerminal asking;
  asking.state = &state;
  Console at(asking);
  asking.console = &at;
  asking.Push((c.existing ? kOpenTank : kNewTank) + c.keys);
  RunScript(at, asking, state);

  if (c.changed.empty()) {
    EXPECT_FALSE(asking.asked) << asking.asked->bytes;
    return;
  }
  ASSERT_TRUE(asking.asked);
  EXPECT_EQ(asking.asked->path, dir.path() / "TANK.SAV");
  EXPECT_EQ(asking.asked->original, dir.path() / "TANK.ZUB");
  // The editor hands back every field of a mask padded to its width: blanks at the end of a
  // value are not compared.
  LineArray expected, copied;
  ReadDataFile(file, expected);
  for (const auto& [line, text] : c.changed) expected[line] = text;
  ASSERT_EQ(ReadDataFile(asking.asked->bytes, copied), kDataLines);
  for (int n = 1; n <= kDataLines; ++n)
    EXPECT_EQ(TrimmedRight(copied[n]), TrimmedRight(expected[n])) << "line " << n;
}

INSTANTIATE_TEST_SUITE_P(Cases, EmergencyCopyTest, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(EmergencyCopyPath, IsBesideTheDataFileAndNeverTheDataFileItself) {
  ProgramState state = MakeState("/tmp/work");
  EXPECT_FALSE(EmergencyCopyPathOf(state));  // no file named yet
  state.dataFileName = "TANK.ZUB";
  EXPECT_EQ(EmergencyCopyPathOf(state), std::filesystem::path("/tmp/work/TANK.SAV"));
  state.dataFileName = "A.ZUB.ZUB";
  EXPECT_EQ(EmergencyCopyPathOf(state), std::filesystem::path("/tmp/work/A.ZUB.SAV"));
}

}  // namespace
}  // namespace mulvorak
