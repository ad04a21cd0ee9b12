// The two CSV dialects cell by cell: where a text is quoted, how a number's decimal point is
// written, and what comes before the first row.
#include "data/csv.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mulvorak {
namespace {

TEST(CsvLine, QuotesWhatWouldSplitACellAndWritesTheDialectsDecimalMark) {
  struct Case {
    CsvDialect dialect;
    std::string expected;
  };
  const Case cases[] = {
      // Plain: a comma is quoted, a semicolon is not; numbers keep their point.
      {CsvDialect::kPlain, "t-I,-1.5e-05,,\"a, b\",a; b,\"say \"\"x\"\"\",\"two\nlines\",0\n"},
      // German: a semicolon is quoted, a comma is not; the decimal point becomes a comma.
      {CsvDialect::kGerman, "t-I;-1,5e-05;;a, b;\"a; b\";\"say \"\"x\"\"\";\"two\nlines\";0\n"},
  };
  for (const Case& c : cases) {
    CsvLine line(c.dialect);
    line.Text("t-I")
        .Number("-1.5e-05")
        .Empty()
        .Text("a, b")
        .Text("a; b")
        .Text("say \"x\"")
        .Text("two\nlines")
        .Number("0");
    EXPECT_EQ(line.End(), c.expected);
  }
}

TEST(CsvDialect, NamedByTheOptionAndTheGermanOneStartsWithAByteOrderMark) {
  EXPECT_EQ(CsvDialectNamed(""), CsvDialect::kPlain);
  EXPECT_EQ(CsvDialectNamed("de"), CsvDialect::kGerman);
  EXPECT_EQ(CsvDialectNamed("DE"), std::nullopt);
  EXPECT_EQ(CsvDialectNamed("en"), std::nullopt);
  EXPECT_EQ(CsvStart(CsvDialect::kGerman), "\xEF\xBB\xBF");
  EXPECT_EQ(CsvStart(CsvDialect::kPlain), "");
}

}  // namespace
}  // namespace mulvorak
