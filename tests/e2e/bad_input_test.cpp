// Input files the masks accept although their values are absurd, and files that hold bytes
// no mask would type, through the real program: nothing may show "inf" or "nan" (the program
// promises to catch overflow before it reaches a screen or the paper), and bytes of a file
// must reach the terminal as glyphs, never as control sequences.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <ostream>
#include <string>

#include "common/non_finite.hpp"
#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

using mulvorak::testing::HoldsNull;
using mulvorak::testing::ShowsNonFinite;

// The lines that show "inf" or "nan" as a word of their own; empty when there is none.
std::string LinesShowingNonFinite(const std::string& text) {
  std::string found;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (ShowsNonFinite(line)) found += line + "\n";
    start = end + 1;
  }
  return found;
}

struct AbsurdCase {
  const char* what;
  std::map<int, std::string> lines;  // changed lines of the example tank
};

void PrintTo(const AbsurdCase& c, std::ostream* os) { *os << c.what; }

class AbsurdButAccepted : public ::testing::TestWithParam<AbsurdCase> {};

// The batch commands run the same checks and computation as the dialogue: either a check
// refuses the file (status 2 and its message), or the report and the JSON hold only numbers.
TEST_P(AbsurdButAccepted, PrintAndJsonShowNoInfinity) {
  TempDir work("absurd");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankWith(GetParam().lines));
  const ProcessResult print =
      RunProcess({kBinary.string(), "--print", "TANK", "-o", "-", "--date", "01.01.2000"},
                 CleanEnvironment(), work.path());
  ASSERT_TRUE(print.status == 0 || print.status == 2) << print.status << ": " << print.err;
  if (print.status == 2) {
    EXPECT_FALSE(print.err.empty());
  } else {
    EXPECT_EQ(LinesShowingNonFinite(print.out), "");
  }
  EXPECT_EQ(LinesShowingNonFinite(print.err), "");
  const ProcessResult json =
      RunProcess({kBinary.string(), "--json", "TANK"}, CleanEnvironment(), work.path());
  const auto parsed = nlohmann::json::parse(json.out, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << json.out << json.err;
  if (json.status == 0) {
    EXPECT_FALSE(HoldsNull(parsed)) << json.out;
  }
  EXPECT_EQ(LinesShowingNonFinite(json.out), "");
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, AbsurdButAccepted,
    ::testing::Values(
        AbsurdCase{"ExampleTank", {}},  // the control: a sound tank prints and computes
        // Found by fuzzing: a slab of -1 mm and 1e39 kN/m^3 (1e33 N/mm^3 is a float) pass every
        // check; the listing multiplies back by 10^6 in single precision.
        AbsurdCase{"HugeUnitWeight", {{38, "-1"}, {39, "1e39"}}},
        // Found by fuzzing: r-I 2 mm and a traffic load of -1e38 N/mm^2 give an end-cap
        // pressure p-a-B near -7e37 N/mm^2, which is beyond the float range in bar.
        AbsurdCase{"EndCapPressureInBar", {{13, "2"}, {34, "-1e38"}, {40, "U"}}},
        // Found by fuzzing the dialogue: t-eff-I = t-I - c-1-I - c-2-I with both allowances
        // at the top of the float range is below it; W-1's check message shows the value.
        AbsurdCase{"WallAllowancesBeyondRange", {{15, "3.4e38"}, {16, "1e39"}}}),
    [](const auto& info) { return std::string(info.param.what); });

// The end-cap pressure of the case above on the screen W-4.
TEST(AbsurdButAcceptedOnScreen, W4ShowsNoInfinity) {
  TempDir work("absurdw4");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankWith({{13, "2"}, {34, "-1e38"}, {40, "U"}}));
  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(AcceptLoadedTankUntil(s, "Menü W-4"));
  EXPECT_EQ(LinesShowingNonFinite(s.Dump()), "");
}

// The same allowances in the dialogue: the check of t-eff-I on W-1 shows its value.
TEST(AbsurdButAcceptedOnScreen, W1MessageShowsNoInfinity) {
  TempDir work("absurdw1");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankWith({{15, "3.4e38"}, {16, "1e39"}}));
  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(EnterMaskW1(s));
  s.Keys({"NPage"});
  ASSERT_TRUE(s.WaitForRow(14, " t-eff-I <= 0 ( = "));
  EXPECT_EQ(LinesShowingNonFinite(s.Dump()), "");
}

// A file whose project and position texts and W-1 fields hold every byte from 1 to 255
// but the quote, CR and LF (which a value cannot hold), the control bytes (Esc, BS, BEL, ...)
// included: each is a glyph of code page 437 on the screen, so the terminal shows the masks
// intact and the dialogue goes on. The W-1 fields start with a digit, so that W-1 accepts.
TEST(BytesOfAFile, ReachTheTerminalAsGlyphs) {
  std::string control, high;
  for (int b = 1; b < 32; ++b)
    if (b != '\r' && b != '\n') control += static_cast<char>(b);
  control += '\x7f';
  for (int b = 32; b < 256; ++b)
    if (b != '"' && b != 127) high += static_cast<char>(b);
  const std::string texts = control + high;
  std::map<int, std::string> lines = {{1, texts.substr(0, 59)}, {2, texts.substr(59, 59)}};
  const char* digits = "9999009";  // E-I .. L-A: t-eff-I = 9 - 0 - 0 passes
  for (int line = 11; line <= 17; ++line)
    lines[line] = digits[line - 11] + control.substr(static_cast<std::size_t>(line - 11) * 4, 7);
  TempDir work("bytes");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankWith(lines));
  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));  // the project text comes from line 1
  ASSERT_TRUE(EnterMaskW1(s));
  // The mask's frame is where it belongs: no byte moved the cursor or cleared anything.
  const Rows rows = s.Capture();
  for (int row = 11; row <= 17; ++row) {
    EXPECT_EQ(rows[row - 1].rfind("│", 0), 0u) << s.Dump();
    EXPECT_NE(rows[row - 1].find("││ "), std::string::npos) << s.Dump();
  }
  EXPECT_NE(rows[10].find("E-I"), std::string::npos) << s.Dump();
  // Bytes 23 to 29 of c-2-I, Esc (27) among them, as the glyphs of the code page.
  EXPECT_NE(rows[15].find("│ 0↨↑↓→←∟↔ │"), std::string::npos) << s.Dump();
  EXPECT_NE(rows[16].find("Mantellänge"), std::string::npos) << s.Dump();
  // The start mask shows the project and position texts of lines 1 and 2 in the frame.
  s.Keys({"NPage"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1", "F1Anfang"));
  s.Keys({"F1"});
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  const Rows start = s.Capture();
  EXPECT_EQ(start[14].rfind("│ Projektangabe :  ", 0), 0u) << s.Dump();
  EXPECT_EQ(start[15].rfind("│ Positionstext :  ", 0), 0u) << s.Dump();
  for (int row : {15, 16}) {
    const std::string& r = start[row - 1];
    EXPECT_EQ(r.substr(r.size() - std::string("│").size()), "│") << s.Dump();
  }
  EXPECT_NE(start[18].find("Wahl des Verfahrens"), std::string::npos) << s.Dump();
  s.Keys({"Escape"});
  ASSERT_TRUE(EndsRestored(s, 0));
}

}  // namespace
}  // namespace mulvorak::e2e
