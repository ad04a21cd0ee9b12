// The terminal shrinks below 80 x 25 while a field is being edited, then grows back: the
// notice (with the window's present size) replaces the screen meanwhile, keys typed then are
// dropped (they would act unseen), and afterwards the field's text and the cursor are where
// they were and editing goes on. A window too small from the start (tmux does not follow the
// request to grow) shows the notice until it is enlarged.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

constexpr const char* kNotice = "Das Fenster muss mindestens 80 x 25 Zeichen groß sein";

// The notice's second row: the window's present size.
std::string SizeRow(int cols, int rows) {
  return "Jetzt " + std::to_string(cols) + " x " + std::to_string(rows) + " Zeichen";
}

struct SmallSize {
  const char* what;
  int cols, rows;
};

void PrintTo(const SmallSize& c, std::ostream* os) { *os << c.what; }

class ResizedWhileEditing : public ::testing::TestWithParam<SmallSize> {};

TEST_P(ResizedWhileEditing, ShowsTheNoticeThenTheFieldAndCursorSurvive) {
  const SmallSize& size = GetParam();
  TempDir work("resize");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(EnterMaskW1(s));
  s.Keys({"Enter", "Enter", "End"});
  s.Type("12");  // r-I on row 13, columns 3 to 10: the cursor behind "12" in column 5
  ASSERT_TRUE(s.WaitForRow(13, "│ 12       │"));
  ASSERT_EQ(s.Cursor(), std::make_pair(13, 5));

  s.Resize(size.cols, size.rows);
  ASSERT_TRUE(s.WaitForRow(1, kNotice));
  ASSERT_TRUE(s.WaitForRow(2, SizeRow(size.cols, size.rows)));
  EXPECT_EQ(s.Row(4).find("Menü W-1"), std::string::npos) << "the mask is still shown";
  s.Type("9");  // dropped: the field is not visible
  ASSERT_TRUE(s.WaitForInputTaken());

  s.Resize(80, 25);
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1"));
  ASSERT_TRUE(s.WaitForRow(13, "│ 12       │"));
  EXPECT_EQ(s.Cursor(), std::make_pair(13, 5));
  EXPECT_EQ(s.Row(1).find(kNotice), std::string::npos);

  s.Type("50");  // editing goes on where it was
  ASSERT_TRUE(s.WaitForRow(13, "│ 1250     │"));
  s.Keys({"NPage"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1", "F2Geo-Werk")) << "the edited mask was not accepted";
  s.Keys({"F1"});  // back to the start: nothing was saved, and the program ends normally
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  s.Keys({"Escape"});
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(ReadBytes(work.path() / "TANK.ZUB"), ExampleTankFile());
}

INSTANTIATE_TEST_SUITE_P(Faults, ResizedWhileEditing,
                         ::testing::Values(SmallSize{"Narrower", 79, 25},
                                           SmallSize{"Lower", 80, 24}, SmallSize{"Tiny", 60, 10}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(TooSmallAtStart, ShowsTheNoticeWithTheSizeUntilTheWindowIsEnlarged) {
  TempDir work("resize");
  TmuxSession s({work.path(), {}, 80, 24});
  ASSERT_TRUE(s.WaitForRow(1, kNotice));
  ASSERT_TRUE(s.WaitForRow(2, SizeRow(80, 24)));
  s.Resize(80, 25);
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  EXPECT_EQ(s.Row(1).find(kNotice), std::string::npos);
}

// On a terminal without a cursor-shape sequence insert mode is the very visible cursor; after
// the notice has hidden it, it must come back visible, not merely very visible.
TEST(TooSmallAtStart, InsertCursorIsVisibleAgainAfterTheNotice) {
  TempDir work("resize");
  TmuxSession s({work.path(), {}, 80, 25, "screen"});
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  auto cursorShown = [&](const Rows&) { return s.Format("#{cursor_flag}") == "1"; };
  s.Keys({"IC"});  // Ins
  ASSERT_TRUE(s.WaitForInputTaken());
  ASSERT_TRUE(s.WaitUntil(cursorShown, "the insert cursor"));
  s.Resize(80, 24);
  ASSERT_TRUE(s.WaitForRow(1, kNotice));
  EXPECT_EQ(s.Format("#{cursor_flag}"), "0");
  s.Resize(80, 25);
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  EXPECT_TRUE(s.WaitUntil(cursorShown, "the insert cursor to be visible again"));
}

}  // namespace
}  // namespace mulvorak::e2e
