// The words and the place of each failure: a computation's on W-1 at the row of the field it
// concerns, a mask check's at its field; the numbers in free format between the texts.
#include "study/failure_notice.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mulvorak {
namespace {

TEST(FailureNotice, MessageRowAndFieldOfEachKind) {
  struct Case {
    CalcFailure failure;
    int row;
    const char* label;
    const char* message;
  };
  const float justAbove = std::nextafter(50000.0f, 1e9f);
  const Case cases[] = {
      // 50000.004 shows with seven significant digits as 50000.
      {{FailureKind::Beta, justAbove, 50000},
       14,
       "t-I",
       " beta > 50.000 ( = 50000 ); die Wanddicke muss erh\x94ht werden "},
      {{FailureKind::Alpha, 30, 28.041f},
       14,
       "t-I",
       " alpha > alphagr ( 30 > 28.041 ); Wanddicke erh\x94hen "},
      {{FailureKind::Discriminant, 0, 0},
       13,
       "r-I",
       " (alpha^2 - 4*beta) >= 0 ( = 0 ); die Geometrie ist falsch "},
      {{FailureKind::Discriminant, 41, 0},
       13,
       "r-I",
       " (alpha^2 - 4*beta) >= 0 ( = 41 ); die Geometrie ist falsch "},
      {{FailureKind::NoConvergence, 3.5f, 0},
       14,
       "t-I",
       " Iteration konvergiert nicht (alpha = 3.5 ); Eingaben pr\x81"
       "fen "},
      {DivisionByZeroFailure(), 13, "r-I",
       " Rechnung nicht m\x94glich (Division durch 0); Eingaben pr\x81"
       "fen "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const FailureNotice n = NoticeOf(c.failure);
    EXPECT_EQ(n.screen, "W-1");
    EXPECT_EQ(n.group, 1);
    EXPECT_EQ(n.row, c.row);
    EXPECT_EQ(n.field, c.row - 10);
    EXPECT_EQ(n.label, c.label);
    EXPECT_EQ(n.message, c.message);
  }
}

// A mask check's failure as its confirmation gives it: message, group, field, row, number.
MaskFailure Mask(MaskMessage message, FieldGroupId group, int field, int row, double number = 0) {
  MaskFailure f;
  f.message = message;
  f.group = group;
  f.startField = field;
  f.row = row;
  f.number = number;
  return f;
}

TEST(FailureNotice, WordsOfEachMaskMessage) {
  using enum MaskMessage;
  using enum FieldGroupId;
  struct Case {
    MaskFailure failure;
    const char* label;
    const char* message;
  };
  const Case cases[] = {
      // A limit message is the limit text of the field's row.
      {Mask(kLimit, kW1, 3, 13), "r-I", " r-I <= 0 ; richtigen Wert eingeben "},
      {Mask(kLimit, kW2, 9, 19), "gamma-Beton", " gamma-Bet <= 0 ; richtigen Wert eingeben "},
      {Mask(kLimit, kW3Group2, 1, 18), "lambda-Betr.",
       " lambda-Betrieb <= 0 ; richtigen Wert eingeben "},
      {Mask(kLimit, kW3Group5, 3, 23), "F-Setz", " F-Setz < 1 ; richtigen Wert eingeben "},
      // t-eff-I between the texts: blank, digit, blank for 0; a minus sign, no leading 0.
      {Mask(kNoEffectiveWall, kW1, 4, 14, 0), "t-I",
       " t-eff-I <= 0 ( =  0 ) ; t-I muss entsprechend erh\x94ht werden "},
      {Mask(kNoEffectiveWall, kW1, 4, 14, -0.5), "t-I",
       " t-eff-I <= 0 ( = -.5 ) ; t-I muss entsprechend erh\x94ht werden "},
      {Mask(kNoEffectiveWall, kW1, 4, 14, 235), "t-I",
       " t-eff-I <= 0 ( =  235 ) ; t-I muss entsprechend erh\x94ht werden "},
      {Mask(kNoEffectiveWall, kW1, 4, 14, -6.802823E+38), "t-I",
       " t-eff-I <= 0 ( = -6.802823E+38 ) ; t-I muss entsprechend erh\x94ht werden "},
      {Mask(kOverpressurePair, kW2, 3, 13), "p-P",
       " bei Betriebs\x81"
       "berdruck muss ein Pr\x81"
       "f\x81"
       "berdruck eingegeben werden "},
      {Mask(kUnderpressurePair, kW2, 3, 13), "p-P",
       " bei Betriebsunterdruck muss ein Pr\x81"
       "funterdruck eingegeben werden "},
      {Mask(kChoice, kW2, 10, 20), "N-variabel",
       " Nur Eingabe  ' '  oder  'F'  oder  'U'  oder  'S'  m\x94glich "},
      {Mask(kYesNo, kW3Group1, 7, 17), "j/n-lambda-Betr.",
       " Eingabe  'j' bzw. 'J'  oder  'n' bzw. 'N' "},
      {Mask(kWaterAboveCover, kW3Group1, 1, 11, 3500), "h-Gw",
       " h-Gw > (h-F + D) ( = 3500 ) ; richtigen Wert eingeben "},
      {SettlementWithoutLAFailure(), "f-max",
       " Bei Setzungen muss im Men\x81 W-1 die Mantell\x84nge L-A angegeben sein "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const FailureNotice n = NoticeOf(c.failure);
    EXPECT_EQ(n.row, c.failure.row);
    EXPECT_EQ(n.field, c.failure.startField);
    EXPECT_EQ(n.label, c.label);
    EXPECT_EQ(n.message, c.message);
  }
  // The settlement hold is shown at the row of f-max, W-3 group 5 field 2.
  EXPECT_EQ(NoticeOf(SettlementWithoutLAFailure()).screen, "W-3");
  EXPECT_EQ(NoticeOf(SettlementWithoutLAFailure()).group, 5);
  EXPECT_EQ(NoticeOf(SettlementWithoutLAFailure()).row, 22);
  EXPECT_EQ(NoticeOf(SettlementWithoutLAFailure()).field, 2);
}

// The batch report names the mask and, on W-3, the field group of a failure.
TEST(FailureNotice, MaskAndGroupOfEachFieldGroup) {
  using enum FieldGroupId;
  struct Case {
    FieldGroupId group;
    const char* screen;
    int number;
  };
  const Case cases[] = {{kW1, "W-1", 1},       {kW2, "W-2", 1},       {kW3Group1, "W-3", 1},
                        {kW3Group2, "W-3", 2}, {kW3Group3, "W-3", 3}, {kW3Group4, "W-3", 4},
                        {kW3Group5, "W-3", 5}};
  for (const Case& c : cases) {
    const FailureNotice n = NoticeOf(Mask(MaskMessage::kYesNo, c.group, 1, 0));
    EXPECT_EQ(n.screen, c.screen) << c.number;
    EXPECT_EQ(n.group, c.number) << c.screen;
  }
}

}  // namespace
}  // namespace mulvorak
