// Masks W-1, W-2 and W-3 through the headless terminal: the checks in their order with their
// messages, rows and start fields, the boxes that a passing confirmation removes, the
// conversions in place, W-3's stages with the derived soil values and the settlement block.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/parameter_table.hpp"
#include "data/text_table.hpp"
#include "platform/cp437.hpp"
#include "screens/mask_layout.hpp"
#include "screens/mask_w1.hpp"
#include "study/failure_notice.hpp"
#include "screen_test_support.hpp"

namespace mulvorak::test {
namespace {

// The W-1 fields of the example tank, accepted; then the W-1 bar.
Keys ExampleW1() { return Keys().Field(3, "1250").Field(4, "8"); }
Keys ToW2() { return ExampleW1().Accept().Enter(); }
Keys ToW3() { return ToW2().Accept().Enter(); }

// The message of a failed check: its text from column 11 of its row in the input emphasis,
// and the editor's cursor back on the first column of the field to correct.
void ExpectMessage(const Dialogue& d, int row, const std::string& message, int cursorRow,
                   int cursorCol = 3) {
  const Screen& s = d.console.screen;
  const int width = static_cast<int>(Utf8ToCp437(message).size());
  EXPECT_EQ(Text(s, row, 11, width), message);
  EXPECT_EQ(AttrLetters(s, row, 11, width), std::string(static_cast<std::size_t>(width), 'I'));
  EXPECT_EQ(s.CursorRow(), cursorRow);
  EXPECT_EQ(s.CursorCol(), cursorCol);
  EXPECT_FALSE(d.code.has_value());
}

// True when the mask was accepted: its key bar waits on row 1.
bool AtKeyBar(const Dialogue& d) { return Row(d.console.screen, 1).rfind("F1Anfang", 0) == 0; }

struct CheckCase {
  const char* name;
  Keys keys;            // the keys up to and including the accepting F3
  int row;              // 0: the mask is accepted
  const char* message;  // UTF-8
  int cursorRow;
  int cursorCol = 3;
};

void RunCheckCases(const std::vector<CheckCase>& cases) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Walk(c.keys);
    if (c.row == 0) {
      EXPECT_TRUE(AtKeyBar(*d));
    } else {
      EXPECT_FALSE(AtKeyBar(*d));
      ExpectMessage(*d, c.row, c.message, c.cursorRow, c.cursorCol);
    }
  }
}

// ---------------------------------------------------------------------------------------
// W-1

TEST(MaskW1, ChecksInOrder) {
  RunCheckCases({
      {"new file: r-I is empty", Keys().Accept(), 13, " r-I <= 0 ; richtigen Wert eingeben ", 13},
      {"negative E-I with every other field valid", ExampleW1().Field(1, "-1").Accept(), 11,
       " E-I <= 0 ; richtigen Wert eingeben ", 11},
      {"f-y-k-I 0", ExampleW1().Field(2, "0").Accept(), 12,
       " f-y-k-I <= 0 ; richtigen Wert eingeben ", 12},
      {"t-eff-I exactly 0", ExampleW1().Field(4, "1").Field(5, "0.5").Field(6, "0.5").Accept(), 14,
       // the value in free format between the two texts: blank, digit, blank
       " t-eff-I <= 0 ( =  0 ) ; t-I muss entsprechend erhöht werden ", 14},
      {"t-I empty: t-eff-I -1.3", Keys().Field(3, "1250").Accept(), 14,
       " t-eff-I <= 0 ( = -1.3 ) ; t-I muss entsprechend erhöht werden ", 14},
      {"t-I 5: t-eff-I 3.7 passes", ExampleW1().Field(4, "5").Accept(), 0, "", 0},
      {"a decimal comma is a point",
       ExampleW1().Field(4, "1,5").Field(5, "0").Field(6, "0").Accept(), 0, "", 0},
  });
}

TEST(MaskW1, APassingConfirmationRemovesTheMessageOfTheLastFailure) {
  auto fresh = Walk(Keys());
  // r-I fails first; with r-I typed the next confirmation fails at t-eff-I instead, and the
  // box on row 13 is gone.
  auto second = Walk(Keys().Accept().Field(3, "1250").Accept());
  ExpectMessage(*second, 14, " t-eff-I <= 0 ( = -1.3 ) ; t-I muss entsprechend erhöht werden ", 14);
  EXPECT_EQ(Text(second->console.screen, 13, 11, 70), Text(fresh->console.screen, 13, 11, 70));
  EXPECT_EQ(AttrLetters(second->console.screen, 13, 11, 70),
            AttrLetters(fresh->console.screen, 13, 11, 70));
  auto passed = Walk(Keys().Accept().Field(3, "1250").Accept().Field(4, "8").Accept());
  EXPECT_TRUE(AtKeyBar(*passed));
  for (int row : {13, 14}) {
    EXPECT_EQ(Text(passed->console.screen, row, 11, 70), Text(fresh->console.screen, row, 11, 70));
  }
  EXPECT_TRUE(passed->console.screen.savedAreas.empty());
  // t-eff-I and D are set from the fields as typed.
  EXPECT_FLOAT_EQ(passed->state.values.tEffI, 6.7f);
  EXPECT_EQ(passed->state.values.d, 2500.0f);
}

TEST(MaskW1, GeometryMessageOfTheLastComputation) {
  // Each failure of the computation is shown at its row from column 11 in the input
  // emphasis, without a box, in the mask as it is drawn.
  const struct {
    CalcFailure failure;
    int row;
    std::string message;
  } cases[] = {
      {{FailureKind::Beta, 51234.5f, 50000},
       14,
       " beta > 50.000 ( = 51234.5 ); die Wanddicke muss erh\x94ht werden "},
      {{FailureKind::Alpha, 28.1f, 28.04f},
       14,
       " alpha > alphagr ( 28.1 > 28.04 ); Wanddicke erh\x94hen "},
      {{FailureKind::Discriminant, 12.5f, 0},
       13,
       " (alpha^2 - 4*beta) >= 0 ( = 12.5 ); die Geometrie ist falsch "},
      {{FailureKind::NoConvergence, 3.5f, 0},
       14,
       " Iteration konvergiert nicht (alpha = 3.5 ); Eingaben pr\x81"
       "fen "},
      {DivisionByZeroFailure(), 13,
       " Rechnung nicht m\x94glich (Division durch 0); Eingaben pr\x81"
       "fen "},
  };
  for (const auto& c : cases) {
    Screen screen;
    TextTable texts = MakeTextTable();
    DrawMaskW1(screen, texts, "TANK1.ZUB", c.failure);
    const int width = static_cast<int>(c.message.size());
    EXPECT_EQ(screen.TextAt(c.row, 11, width), c.message);
    EXPECT_EQ(AttrLetters(screen, c.row, 11, width),
              std::string(static_cast<std::size_t>(width), 'I'));
    EXPECT_TRUE(screen.savedAreas.empty());
    EXPECT_EQ(screen.Foreground(), 0) << "back to the input colours";
    EXPECT_EQ(screen.Background(), 2);
  }
}

TEST(MaskW1, Layout) {
  auto d = Walk(Keys());
  EXPECT_TRUE(CompareWithGolden(d->console.screen, "w1_new_file").empty())
      << CompareWithGolden(d->console.screen, "w1_new_file");
}

// ---------------------------------------------------------------------------------------
// W-2

TEST(MaskW2, ChecksInOrder) {
  const std::string overpressure =
      " bei Betriebsüberdruck muss ein Prüfüberdruck eingegeben werden ";
  const std::string underpressure =
      " bei Betriebsunterdruck muss ein Prüfunterdruck eingegeben werden ";
  RunCheckCases({
      {"defaults pass", ToW2().Accept(), 0, "", 0},
      {"h-F 999.999", ToW2().Field(1, "999.999").Accept(), 11,
       " h-F < 1000 ; richtigen Wert eingeben ", 11},
      {"h-F 1000", ToW2().Field(1, "1000").Accept(), 0, "", 0},
      {"overpressure without test pressure", ToW2().Field(2, "0.05").Accept(), 13,
       overpressure.c_str(), 13},
      {"overpressure, equal test pressure", ToW2().Field(2, "0.05").Field(3, "0.05").Accept(), 0,
       "", 0},
      {"underpressure, test pressure 0", ToW2().Field(2, "-0.005").Field(3, "0").Accept(), 13,
       underpressure.c_str(), 13},
      {"underpressure, equal test vacuum", ToW2().Field(2, "-0.005").Field(3, "-0.005").Accept(), 0,
       "", 0},
      {"underpressure, larger test vacuum", ToW2().Field(2, "-0.005").Field(3, "-0.01").Accept(), 0,
       "", 0},
      {"p-B 0 skips the pressure checks", ToW2().Field(3, "-5").Accept(), 0, "", 0},
      {"traffic load with psi 0.9", ToW2().Field(4, "0.01").Field(5, "0.9").Accept(), 15,
       " psi < 1 ; richtigen Wert eingeben ", 15},
      {"no traffic load: psi empty passes", ToW2().Field(5, "").Accept(), 0, "", 0},
      {"slab without unit weight", ToW2().Field(8, "200").Field(9, "0").Accept(), 19,
       " gamma-Bet <= 0 ; richtigen Wert eingeben ", 19},
      {"N-variabel x", ToW2().Field(10, "x").Accept(), 20,
       " Nur Eingabe  ' '  oder  'F'  oder  'U'  oder  'S'  möglich ", 20, 10},
      {"N-variabel u", ToW2().Field(10, "u").Accept(), 0, "", 0},
      {"S-E 1", ToW2().Field(11, "1").Accept(), 0, "", 0},
      {"S-E 0.9", ToW2().Field(11, "0.9").Accept(), 21, " S-E < 1 ; richtigen Wert eingeben ", 21},
      {"S-B 0.9", ToW2().Field(12, "0.9").Accept(), 22, " S-B < 1 ; richtigen Wert eingeben ", 22},
      {"S-P 0.9", ToW2().Field(13, "0.9").Accept(), 23, " S-P < 1 ; richtigen Wert eingeben ", 23},
  });
}

TEST(MaskW2, LowerCaseChoiceIsStoredAsCapital) {
  auto d = Walk(ToW2().Field(10, "u").Accept().Add(keys::F(1)).Add(keys::Char('n')));
  ASSERT_EQ(d->code, ResultCode::kStart);
  EXPECT_EQ(d->state.lines[40], "U");
  EXPECT_EQ(d->state.values.nVariabel, 'U');
}

TEST(MaskW2, UnlabelledFieldsAreEditedButNotStored) {
  auto d =
      Walk(ToW2().Field(6, "77").Field(7, "abc").Accept().Add(keys::F(1)).Add(keys::Char('n')));
  ASSERT_EQ(d->code, ResultCode::kStart);
  EXPECT_EQ(d->state.lines[36], "");
  EXPECT_EQ(d->state.lines[37], "");
}

TEST(MaskW2, Layout) {
  auto d = Walk(ToW2());
  EXPECT_TRUE(CompareWithGolden(d->console.screen, "w2_defaults").empty())
      << CompareWithGolden(d->console.screen, "w2_defaults");
}

// ---------------------------------------------------------------------------------------
// W-3

// W-1 and W-2 with a radius and an earth cover, then W-3 group 1 with the given fields.
Keys ToW3With(const char* rI, const char* hF) {
  return Keys().Field(3, rI).Field(4, "8").Accept().Enter().Field(1, hF).Accept().Enter();
}
// Group 1 with the answer N, group 3 N: then group 5 waits.
Keys ToGroup5() { return ToW3().Field(7, "N").Accept().Add(keys::Char('N')).Accept(); }

TEST(MaskW3, Group1ChecksInOrder) {
  const char* sumMessage = " h-Gw > (h-F + D) ( = 3500 ) ; richtigen Wert eingeben ";

  for (const CheckCase& c : std::vector<CheckCase>{
           // h-F 1000 and D 2500: the water may stand up to 3500 mm above the bottom.
           {"h-Gw = h-F + D", ToW3().Field(1, "3500").Field(7, "N").Accept(), 0, "", 0},
           {"h-Gw 1 mm more", ToW3().Field(1, "3501").Field(7, "N").Accept(), 11, sumMessage, 11},
           {"gamma-B-Erd 0", ToW3().Field(2, "0").Field(7, "N").Accept(), 12,
            " gamma-B-Erd <= 0 ; richtigen Wert eingeben ", 12},
           {"no water: both water unit weights 0",
            ToW3().Field(3, "0").Field(5, "0").Field(7, "N").Accept(), 0, "", 0},
           {"water below the crown: gamma-B-E-Gw 0 passes",
            ToW3().Field(1, "1000").Field(3, "0").Field(7, "N").Accept(), 0, "", 0},
           {"water below the crown: gamma-B-H-Gw 0",
            ToW3().Field(1, "1000").Field(5, "0").Field(7, "N").Accept(), 15,
            " gamma-B-H-Gw <= 0 ; richtigen Wert eingeben ", 15},
           {"water above the crown: gamma-B-E-Gw 0",
            ToW3().Field(1, "3000").Field(3, "0").Field(7, "N").Accept(), 13,
            " gamma-B-E-Gw <= 0 ; richtigen Wert eingeben ", 13},
           {"gamma-B-Hin 0", ToW3().Field(4, "0").Field(7, "N").Accept(), 14,
            " gamma-B-Hin <= 0 ; richtigen Wert eingeben ", 14},
           {"lambda-Einbau 0", ToW3().Field(6, "0").Field(7, "N").Accept(), 16,
            " lambda-Einbau <= 0 ; richtigen Wert eingeben ", 16},
           {"empty answer", ToW3().Accept(), 17, " Eingabe  'j' bzw. 'J'  oder  'n' bzw. 'N' ", 17,
            10},
       }) {
    SCOPED_TRACE(c.name);
    auto d = Walk(c.keys);
    if (c.row == 0) {
      // Group 1 passed: the E-S question of group 3 waits in its editor.
      EXPECT_EQ(d->console.screen.CursorRow(), 19);
      EXPECT_EQ(Text(d->console.screen, 19, 24, 11), "j/J od. n/N");
    } else {
      ExpectMessage(*d, c.row, c.message, c.cursorRow, c.cursorCol);
    }
  }
}

TEST(MaskW3, LaterGroupsAppearOnlyAsTheyAreReached) {
  auto group1 = Walk(ToW3());
  for (int row = 18; row <= 23; ++row) {
    EXPECT_EQ(Text(group1->console.screen, row, 24, 12), "            ") << "row " << row;
  }
  // "j" is taken as "J"; lambda-Betr. is then typed in group 2 on row 18.
  auto typed = Walk(ToW3().Field(7, "j").Accept());
  EXPECT_EQ(Text(typed->console.screen, 18, 24, 12), "lambda-Betr.");
  EXPECT_EQ(typed->console.screen.CursorRow(), 18);
  EXPECT_EQ(Text(typed->console.screen, 18, 3, 8), "    0.5 ");
  // With "N" row 18 stays empty and the question of group 3 waits on row 19.
  auto derived = Walk(ToW3().Field(7, "N").Accept());
  EXPECT_EQ(Text(derived->console.screen, 18, 1, 80), Text(group1->console.screen, 18, 1, 80));
  EXPECT_EQ(derived->console.screen.CursorRow(), 19);
  EXPECT_EQ(Text(derived->console.screen, 21, 24, 12), "            ");
  // E-S typed: group 4 on row 20 with its unit.
  auto eS = Walk(ToW3().Field(7, "N").Accept().Add(keys::Char('J')).Accept());
  EXPECT_EQ(Text(eS->console.screen, 20, 15, 12), "N/mm² ││ E-S");
  EXPECT_EQ(eS->console.screen.CursorRow(), 20);
}

// Row 18 as group 2 shows it before anything is typed there.
std::unique_ptr<Dialogue> Group2Waiting() { return Walk(ToW3().Field(7, "J").Accept()); }

TEST(MaskW3, TypedValuesAreChecked) {
  auto lambda = Walk(ToW3().Field(7, "J").Accept().Field(1, "0").Accept());
  ExpectMessage(*lambda, 18, " lambda-Betrieb <= 0 ; richtigen Wert eingeben ", 18);
  auto eS =
      Walk(ToW3().Field(7, "N").Accept().Add(keys::Char('J')).Accept().Field(1, "0").Accept());
  ExpectMessage(*eS, 20, " E-S <= 0 ; richtigen Wert eingeben ", 20);
  auto answer = Walk(ToW3().Field(7, "N").Accept().Add(keys::Char('x')).Accept());
  ExpectMessage(*answer, 19, " Eingabe  'j' bzw. 'J'  oder  'n' bzw. 'N' ", 19, 10);
  // Corrected, the message box goes and the typed values are taken unchanged.
  auto fixed = Walk(ToW3()
                        .Field(7, "J")
                        .Accept()
                        .Field(1, "0")
                        .Accept()
                        .Field(1, "0.45")
                        .Accept()
                        .Add(keys::Char('J'))
                        .Accept()
                        .Field(1, "12")
                        .Accept()
                        .Add(keys::Char('N'))
                        .Accept());
  EXPECT_TRUE(AtKeyBar(*fixed));
  EXPECT_EQ(fixed->state.values.lambdaBetr, 0.45f);
  EXPECT_EQ(fixed->state.values.eS, 12.0f);
  EXPECT_EQ(Text(fixed->console.screen, 18, 11, 70),
            Text(Group2Waiting()->console.screen, 18, 11, 70));
  EXPECT_TRUE(fixed->console.screen.savedAreas.empty());
}

TEST(MaskW3, DerivedSoilValuesFromEarthCoverAndDiameter) {
  const struct {
    const char* rI;
    const char* hF;
    float lambdaBetr, eS;  // the derivation rule: 0.3/5.5 up to h-F 1000, 0.5/30 from h-F = D
  } cases[] = {
      {"1500", "1000", 0.3f, 5.5f},    // D 3000
      {"1500", "2000", 0.4f, 17.75f},  // halfway: 0.3 + 0.2 / 2 and 5.5 + 24.5 / 2
      {"1500", "3000", 0.5f, 30.0f},
      {"400", "1000", 0.5f, 30.0f},  // D 800: h-F >= D overrides the rule for h-F <= 1000
  };
  for (const auto& c : cases) {
    auto d = Walk(ToW3With(c.rI, c.hF)
                      .Field(7, "N")
                      .Accept()
                      .Add(keys::Char('N'))
                      .Accept()
                      .Add(keys::Char('N'))
                      .Accept()
                      .Add(keys::F(1))
                      .Add(keys::Char('n')));
    ASSERT_EQ(d->code, ResultCode::kStart) << c.rI << "/" << c.hF;
    EXPECT_FLOAT_EQ(d->state.values.lambdaBetr, c.lambdaBetr) << c.rI << "/" << c.hF;
    EXPECT_FLOAT_EQ(d->state.values.eS, c.eS) << c.rI << "/" << c.hF;
    // The fields keep their texts.
    EXPECT_EQ(d->state.lines[58], "    0.5 ");
    EXPECT_EQ(d->state.lines[60], "   30.0 ");
  }
}

TEST(MaskW3, SettlementValues) {
  // No settlement and no factor: F-Setz becomes 1 without a message.
  auto none = Walk(ToGroup5().Add(keys::Char('N')).Accept());
  EXPECT_TRUE(AtKeyBar(*none));
  EXPECT_EQ(none->state.values.fSetz, 1.0f);
  // A shell length given: F-Setz must reach 1; 1.2 is taken unchanged.
  Keys withLength = Keys()
                        .Field(3, "1250")
                        .Field(4, "8")
                        .Field(7, "12000")
                        .Accept()
                        .Enter()
                        .Accept()
                        .Enter()
                        .Field(7, "N")
                        .Accept()
                        .Add(keys::Char('N'))
                        .Accept();
  auto low = Walk(Keys(withLength).Field(1, "N").Field(2, "10").Field(3, "0.5").Accept());
  ExpectMessage(*low, 23, " F-Setz < 1 ; richtigen Wert eingeben ", 23);
  auto ok = Walk(Keys(withLength).Field(1, "N").Field(2, "10").Field(3, "1.2").Accept());
  EXPECT_TRUE(AtKeyBar(*ok));
  EXPECT_EQ(ok->state.values.fSetz, 1.2f);
  EXPECT_EQ(ok->state.values.fMax, 10.0f);
  auto sandBed = Walk(ToGroup5().Accept());
  ExpectMessage(*sandBed, 21, " Eingabe  'j' bzw. 'J'  oder  'n' bzw. 'N' ", 21, 10);
}

TEST(MaskW3, SettlementWithoutShellLengthHoldsTheKeyBar) {
  const Keys blocked = ToGroup5().Field(1, "N").Field(2, "10").Accept();
  const std::string message = " Bei Setzungen muss im Menü W-1 die Mantellänge L-A angegeben sein ";
  for (Key key : {keys::kEnter, keys::F(5), keys::F(9), keys::Char('x')}) {
    auto d = Walk(Keys(blocked).Add(key).Add(key));
    EXPECT_TRUE(AtKeyBar(*d));
    EXPECT_EQ(Row(d->console.screen, 1),
              "F1Anfang F2Geo-Werk F3Ein-Ken F4Bodenw F5       F6      F7Speich F8      F9");
    EXPECT_EQ(d->terminal.trace.back(), "Menü W-3") << "no computation";
    const int width = static_cast<int>(Utf8ToCp437(message).size());
    EXPECT_EQ(Text(d->console.screen, 22, 11, width), message);
    EXPECT_EQ(AttrLetters(d->console.screen, 22, 11, width), std::string(width, 'I'));
    EXPECT_TRUE(d->console.screen.savedAreas.empty()) << "the message is not in a box";
    EXPECT_EQ(Row(d->console.screen, 2), "") << "no hint of PgDn while it goes nowhere";
  }
  // F2 leads back to W-1 to enter L-A; F4 draws W-3 again from group 1 without the message.
  auto w1 = Walk(Keys(blocked).Add(keys::F(2)));
  EXPECT_EQ(w1->terminal.trace.back(), "Menü W-1");
  auto again = Walk(Keys(blocked).Add(keys::F(4)));
  EXPECT_EQ(again->console.screen.CursorRow(), 11);
  auto fresh = Walk(ToW3());
  EXPECT_EQ(Text(again->console.screen, 22, 11, 70), Text(fresh->console.screen, 22, 11, 70));
  // With f-max set back to 0 the calculation goes on.
  auto on = Walk(Keys(blocked)
                     .Add(keys::F(4))
                     .Field(7, "N")
                     .Accept()
                     .Add(keys::Char('N'))
                     .Accept()
                     .Field(2, "0")
                     .Accept()
                     .Enter());
  EXPECT_EQ(on->terminal.trace.back(), "Menü W-4");
}

TEST(MaskW3, Layout) {
  auto d = Walk(ToW3()
                    .Field(7, "J")
                    .Accept()
                    .Add(Keys().Field(1, "0.45"))
                    .Accept()
                    .Add(keys::Char('J'))
                    .Accept()
                    .Field(1, "12")
                    .Accept());
  EXPECT_TRUE(CompareWithGolden(d->console.screen, "w3_all_groups").empty())
      << CompareWithGolden(d->console.screen, "w3_all_groups");
}

// ---------------------------------------------------------------------------------------
// The message boxes

// Only the saved area is restored when a later check passes, so every message must fit into
// its box: the limit message of every field that has one and each other message (with a
// typical number where it shows one).
TEST(MaskMessageBox, EveryMessageFitsItsBox) {
  const auto at = [](MaskMessage message, std::string_view label, double number = 0) {
    const Parameter& p = FindParameter(label);
    MaskFailure f;
    f.message = message;
    f.group = p.group;
    f.startField = p.field;
    f.row = p.row;
    f.number = number;
    return f;
  };
  struct Case {
    MaskFailure failure;
    int width;
  };
  std::vector<Case> cases = {
      {at(MaskMessage::kNoEffectiveWall, "t-I", -1.3), 70},
      {at(MaskMessage::kOverpressurePair, "p-P"), 64},
      {at(MaskMessage::kUnderpressurePair, "p-P"), 66},
      {at(MaskMessage::kChoice, "N-variabel"), 60},
      {at(MaskMessage::kYesNo, "j/n-E-S"), 70},
      {at(MaskMessage::kWaterAboveCover, "h-Gw", 3500), 70},
  };
  for (const Parameter& p : kParameters)
    if (p.check == FieldCheck::kLimitCheck) cases.push_back({at(MaskMessage::kLimit, p.label), 70});
  for (const Case& c : cases) {
    const std::string message = NoticeOf(c.failure).message;
    SCOPED_TRACE(Cp437ToUtf8(message));
    EXPECT_EQ(MaskMessageBoxWidth(c.failure.message), c.width);
    EXPECT_LE(message.size(), static_cast<std::size_t>(c.width));
  }
}

}  // namespace
}  // namespace mulvorak::test
