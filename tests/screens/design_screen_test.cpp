// The design search of the wall reached with F10 from W10: the screen around the answer
// (golden file), Enter taking the found t-I into the W-1 field without writing the file
// until F7, any other key back to W10, and which candidates the screen shows.
#include "screens/design_screen.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "screen_test_support.hpp"

namespace mulvorak::test {
namespace {

Keys ToW10Bar() { return ExampleTankToComputation().Add(ExampleTankToW10()); }

TEST(DesignScreen, TheExampleTanksWallSearchAroundItsAnswer) {
  auto d = Walk(ToW10Bar().Add(keys::F(10)));
  const Screen& s = d->console.screen;
  // The example tank (t-I 8, c-1-I 0.3, c-2-I 1.0): the plates 1.5, 2, ..., 50 mm; from 7.5 mm
  // on every wall passes, 7 mm fails the alpha check of the ring solution.
  EXPECT_EQ(Text(s, 6, 27, 27), "Bemessung der Wanddicke t-I");
  // A failed check: its name and the condition, the advice dropped, clear of the frame.
  EXPECT_EQ(Row(s, 15),
            "│        7  nein              -  t-I: alpha > alphagr ( 29.35788 > 29.31459 )  │");
  EXPECT_EQ(Text(s, 16, 2, 62), "      7.5  ja            0.860  alpha-EZ-mb   EZ        Sohle ");
  EXPECT_EQ(AttrLetters(s, 16, 2, 78), std::string(78, 'R'));  // the answer's row
  EXPECT_EQ(AttrLetters(s, 15, 2, 78), std::string(78, 'r'));
  EXPECT_EQ(Row(s, 23),
            "│  Antwort: t-I = 7.5 mm (der kleinste Wert, ab dem jeder größere besteht)     │");
  EXPECT_EQ(AttrLetters(s, 23, 3, 4), "RRRR");
  EXPECT_EQ(Row(s, 25),
            "Enter: t-I = 7.5 in Menü W-1 übernehmen; jede andere Taste: zurück zu Menü W10");
  EXPECT_EQ(CompareWithGolden(s, "w10_design"), "");
}

TEST(DesignScreen, EnterPutsTheWallIntoW1AndOnlyF7SavesIt) {
  auto d = Walk(ToW10Bar().Add(keys::F(10)).Enter());
  EXPECT_EQ(d->terminal.trace.back(), "Menü W-1");
  EXPECT_EQ(Text(d->console.screen, 14, 3, 8), "7.5     ");
  EXPECT_FALSE(d->code.has_value());
  LineArray file;
  EXPECT_FALSE(d->ReadSavedFile(file));  // nothing written

  // Accepted, the wall goes on through the masks; F7 at the W-1 bar writes it.
  auto saved = Walk(ToW10Bar().Add(keys::F(10)).Enter().Accept().Add(keys::F(7)));
  ASSERT_TRUE(saved->ReadSavedFile(file));
  EXPECT_EQ(file[14], "7.5     ");
  EXPECT_EQ(file[13], "1250    ");
}

TEST(DesignScreen, AnyOtherKeyReturnsToW10AsItWas) {
  const auto w10 = Walk(ToW10Bar());
  for (const Key key : {keys::Char('x'), keys::kEsc, keys::F(10), keys::F(2)}) {
    auto back = Walk(ToW10Bar().Add(keys::F(10)).Add(key));
    EXPECT_EQ(back->terminal.trace.back(), "Menü W10");
    EXPECT_EQ(ScreenPicture(back->console.screen), ScreenPicture(w10->console.screen));
    // The W10 bar takes its own keys again: F2 leads to W-1 with the wall as typed.
    auto on = Walk(ToW10Bar().Add(keys::F(10)).Add(key).Add(keys::F(2)));
    EXPECT_EQ(on->terminal.trace.back(), "Menü W-1");
    EXPECT_EQ(Text(on->console.screen, 14, 3, 8), "8       ");
  }
}

TEST(DesignScreen, WithoutAnAnswerEnterReturnsToW10TooAndTheWallStays) {
  // The example tank settling 10 mm over a shell of 12 m: alpha-axial is 1.229 whatever the
  // wall, so no t-I passes.
  Keys settled;
  settled.Field(3, "1250").Field(4, "8").Field(7, "12000").Accept().Enter();
  settled.Accept().Enter();
  settled.Field(7, "N").Accept();
  settled.Add(keys::Char('N')).Accept();
  settled.Add(keys::Char('N')).Field(2, "10").Field(3, "1").Accept().Enter();
  settled.Add(ExampleTankToW10());
  auto d = Walk(Keys(settled).Add(keys::F(10)));
  const Screen& s = d->console.screen;
  EXPECT_EQ(Row(s, 23),
            "│  Antwort: keine (schon der größte Wert von t-I besteht nicht)                │");
  EXPECT_EQ(Text(s, 21, 2, 62), "       50  nein          1.229  alpha-axial   -         First ");
  EXPECT_EQ(AttrLetters(s, 21, 2, 78), std::string(78, 'r'));  // no row is the answer
  EXPECT_EQ(Row(s, 25), "Jede Taste: zurück zu Menü W10");

  auto back = Walk(Keys(settled).Add(keys::F(10)).Enter().Add(keys::F(2)));
  EXPECT_EQ(back->terminal.trace.end()[-2], "Menü W10");
  EXPECT_EQ(back->terminal.trace.back(), "Menü W-1");
  EXPECT_EQ(Text(back->console.screen, 14, 3, 8), "8       ");
}

TEST(DesignScreen, AFailedCheckFitsItsCellWithoutCuttingANumber) {
  const std::string alpha = "alpha > alphagr ( 80.62691 > 36.43169 ); Wanddicke erh\x94hen";
  const std::string beta = "beta > 50.000 ( = 4910716 ); die Wanddicke muss erh\x94ht werden";
  struct Case {
    std::string message;
    std::size_t width;
    std::string cell;
  };
  const Case cases[] = {
      {alpha, 80, "t-I: " + alpha},                                 // fits whole
      {alpha, 45, "t-I: alpha > alphagr ( 80.62691 > 36.43169 )"},  // the advice dropped
      {beta, 45, "t-I: beta > 50.000 ( = 4910716 )"},
      {"a; b; c", 9, "t-I: a; b"},            // only as many clauses as needed
      {alpha, 30, "t-I: alpha > alphagr ("},  // then whole words only
      {alpha, 31, "t-I: alpha > alphagr ( 80.62691"},
      {"Rechnung_ohne_Blank", 10, "t-I: Rechn"},  // no blank: cut at the width
  };
  for (const Case& c : cases) {
    const std::string cell = FailedCheckCell("t-I", c.message, c.width);
    EXPECT_EQ(cell, c.cell) << c.message << " in " << c.width;
    EXPECT_LE(cell.size(), c.width);
  }
}

TEST(DesignScreen, ShowsElevenCandidatesAroundTheAnswerWithinTheList) {
  struct Case {
    std::size_t candidates;
    std::optional<std::size_t> answer;
    std::size_t first;
  };
  const Case cases[] = {
      {97, 11, 6}, {97, 5, 0},           {97, 2, 0},  {97, 95, 86}, {97, std::nullopt, 86},
      {5, 3, 0},   {5, std::nullopt, 0}, {11, 10, 0}, {12, 10, 1},
  };
  for (const Case& c : cases) {
    DesignSearch search{"t-I", std::vector<DesignCandidate>(c.candidates), c.answer};
    EXPECT_EQ(FirstShownCandidate(search), c.first)
        << c.candidates << " candidates, answer " << c.answer.value_or(999);
  }
}

}  // namespace
}  // namespace mulvorak::test
