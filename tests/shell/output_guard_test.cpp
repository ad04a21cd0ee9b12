// The one rule every command that writes a file follows: no output replaces an input.
#include "shell/output_guard.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_dir.hpp"

namespace mulvorak {
namespace {

// Asks OutputRefusal about one output path at a time, with TANK.ZUB as the only input, and expects
// either the exact refusal text or nothing. The paths reach the input directly, through a symbolic
// link and through a hard link, or merely bear a protected ending. SameFileRefusal is then shown
// to be the narrower check.
TEST(OutputGuard, RefusesTheInputUnderAnyNameAndEveryZubName) {
  testing::TempDir tmp("guard");
  const auto dir = tmp.path();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // links are made.
  std::ofstream(dir / "TANK.ZUB") << "x";
  std::filesystem::create_symlink("TANK.ZUB", dir / "link.txt");
  // A hard link has no target path to follow: only a comparison of the files themselves can tell
  // that it is the input.
  std::filesystem::create_hard_link(dir / "TANK.ZUB", dir / "second.txt");
  std::filesystem::create_symlink("ANDERE.ZUB", dir / "andere.pdf");  // to another input's name
  const std::vector<std::filesystem::path> inputs = {dir / "TANK.ZUB"};
  const std::string same = "-o darf nicht die Eingabe-Datei selbst sein";
  // Endings count in either case. .SAV and .BAK are refused only beside an input of the same name:
  // tank.bak belongs to TANK.ZUB, ANDERE.BAK to none.
  const struct {
    std::filesystem::path output;
    std::optional<std::string> refusal;
  } cases[] = {
      {dir / "TANK.ZUB", same},
      {dir / "." / "TANK.ZUB", same},
      {dir / "link.txt", same},
      {dir / "second.txt", same},
      {dir / "neu.zub", "-o darf keine Eingabe-Datei (.ZUB) sein: \"neu.zub\""},
      {dir / "NEU.Zub", "-o darf keine Eingabe-Datei (.ZUB) sein: \"NEU.Zub\""},
      {dir / "andere.pdf", "-o darf keine Eingabe-Datei (.ZUB) sein: \"andere.pdf\""},
      {dir / "TANK.SAV",
       "-o darf keine Sicherung einer Eingabe-Datei (.SAV, .BAK) sein: \"TANK.SAV\""},
      {dir / "." / "tank.bak",
       "-o darf keine Sicherung einer Eingabe-Datei (.SAV, .BAK) sein: \"tank.bak\""},
      {dir / "ANDERE.BAK", std::nullopt},  // of no input
      {dir / "bericht.txt", std::nullopt},
      {dir / "TANK.ZUB.txt", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OutputRefusal("-o", c.output, inputs), c.refusal) << c.output;
  }
  // A command that writes input files itself refuses only the input.
  EXPECT_EQ(SameFileRefusal("-o", dir / "NEU.ZUB", inputs), std::nullopt);
  EXPECT_EQ(SameFileRefusal("-o", dir / "link.txt", inputs), same);
}

}  // namespace
}  // namespace mulvorak
