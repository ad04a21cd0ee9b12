// A first calculation as the README tells it, on a fresh home: the folder made, the shipped
// example copied into it, the program started there, and only the keys the README names
// (Enter, W, the file name, then PgDn through the masks and any key through the results).
// Each screen's second row names the key that goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

// Presses `key` until `menu` is shown (at most `limit` times); every screen on the way must
// show `hint` on row 2. Each press waits until the screen has changed into one that shows
// the menu or the hint, so that no key is pressed ahead of the screen it is meant for.
::testing::AssertionResult PressUntil(TmuxSession& s, const char* key, std::string_view menu,
                                      std::string_view hint, int limit) {
  for (int press = 0; press < limit; ++press) {
    MULVORAK_STEP(s.WaitForRow(2, hint));
    const Rows before = s.Capture();
    s.Keys({key});
    MULVORAK_STEP(s.WaitUntil(
        [&](const Rows& rows) {
          return rows != before && rows.size() >= 4 &&
                 (rows[3].find(menu) != std::string::npos ||
                  rows[1].find(hint) != std::string::npos);
        },
        std::string("the next screen after ") + key));
    if (s.Row(4).find(menu) != std::string::npos) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "no \"" << menu << "\" after " << limit << " " << key << ":\n"
         << s.Dump();
}

TEST(FirstRun, TheReadmeTutorialWorksAsWrittenOnAFreshHome) {
  TempDir home("home");
  // mkdir -p ~/tanks, cp examples/BEISPIEL.ZUB ~/tanks/, cd ~/tanks
  const auto tanks = home.path() / "tanks";
  std::filesystem::create_directories(tanks);
  std::filesystem::copy_file(std::filesystem::path(MULVORAK_TESTS_DIR) / "../examples/BEISPIEL.ZUB",
                             tanks / "BEISPIEL.ZUB");
  TmuxSession s({tanks, {{"HOME", home.path().string()}}});

  // Enter twice, W and Enter, BEISPIEL and Enter, Enter once more on the empty second field.
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  ASSERT_TRUE(s.WaitForRow(22, "Eingabe-Datei angeben"));
  s.Keys({"Enter", "Enter"});
  s.Type("W");
  s.Keys({"Enter"});
  s.Type("BEISPIEL");
  s.Keys({"Enter", "Enter"});
  ASSERT_TRUE(s.WaitForRow(1, "F7Speich"));

  // PgDn: W-1 with the geometry of the file; PgDn accepts each mask and goes on, through the
  // groups of W-3 until the computation starts.
  s.Keys({"NPage"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1"));
  EXPECT_NE(s.Row(13).find("1250"), std::string::npos) << s.Dump();
  ASSERT_TRUE(PressUntil(s, "NPage", "Menü W-4", "weiter: PgDn", 12));

  // The results: any key goes on, up to the W10 key bar, where F10 is named.
  ASSERT_TRUE(PressUntil(s, "Enter", "Menü W-5", "weiter: beliebige Taste", 1));
  EXPECT_NE(s.Row(2).find("F10 Ringschnittgrößen"), std::string::npos) << s.Dump();
  ASSERT_TRUE(PressUntil(s, "Enter", "Menü W10", "weiter: beliebige Taste", 4));
  ASSERT_TRUE(WaitForScreen(s, "Menü W10", "F9Ende"));
  EXPECT_NE(s.Row(2).find("F10 Bemessung der Wanddicke t-I"), std::string::npos) << s.Dump();

  // F9 ends; nothing was written beside the example but what the tutorial asked for.
  s.Keys({"F9"});
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(FolderContents(tanks).size(), 1u);
}

}  // namespace
}  // namespace mulvorak::e2e
