// The words and the W-1 place of each computation failure: the row of the field it concerns
// and the message from column 11, with the failure's numbers in free format.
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
      {{FailureKind::Beta, justAbove, 50000}, 14, "t-I",
       " beta > 50.000 ( = 50000 ); die Wanddicke muss erh\x94ht werden "},
      {{FailureKind::Alpha, 30, 28.041f}, 14, "t-I",
       " alpha > alphagr ( 30 > 28.041 ); Wanddicke erh\x94hen "},
      {{FailureKind::Discriminant, 0, 0}, 13, "r-I",
       " (alpha^2 - 4*beta) >= 0 ( = 0 ); die Geometrie ist falsch "},
      {{FailureKind::Discriminant, 41, 0}, 13, "r-I",
       " (alpha^2 - 4*beta) >= 0 ( = 41 ); die Geometrie ist falsch "},
      {{FailureKind::NoConvergence, 3.5f, 0}, 14, "t-I",
       " Iteration konvergiert nicht (alpha = 3.5 ); Eingaben pr\x81" "fen "},
      {DivisionByZeroFailure(), 13, "r-I",
       " Rechnung nicht m\x94glich (Division durch 0); Eingaben pr\x81" "fen "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const FailureNotice n = NoticeOf(c.failure);
    EXPECT_EQ(n.row, c.row);
    EXPECT_EQ(n.field, c.row - 10);
    EXPECT_EQ(n.label, c.label);
    EXPECT_EQ(n.message, c.message);
  }
}

}  // namespace
}  // namespace mulvorak
