// The data file's bytes and the line array: the writing format, the round trip, and files
// written by other editors or damaged by accident.
#include "data/data_file.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "data/parameter_table.hpp"

namespace mulvorak {
namespace {

using namespace std::string_literals;

TEST(WriteDataFile, ExactlyTwoHundredQuotedLinesWithCrLf) {
  LineArray lines;
  lines[1] = "Projekt";
  lines[3] = "W";
  FieldGroupsToLines(DefaultFieldGroups(), lines);
  const std::string bytes = WriteDataFile(lines);

  // A new file saved without changes: lines 1-3, seven empty values, then the W-1 defaults.
  std::string expected = "\"Projekt\"\r\n\"\"\r\n\"W\"\r\n";
  for (int n = 4; n <= 10; ++n) expected += "\"\"\r\n";
  expected +=
      "\"210000  \"\r\n\"   235  \"\r\n\"\"\r\n\"\"\r\n\"    0.3 \"\r\n\"    1.0 \"\r\n\"\"\r\n";
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);

  std::size_t lineEnds = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) lineEnds += bytes.compare(i, 2, "\r\n") == 0;
  EXPECT_EQ(lineEnds, 200u);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\"\"\r\n");  // line 200 is empty and ends the file
}

TEST(DataFile, RoundTripKeepsEveryValueByteForByte) {
  LineArray lines;
  for (int n = 1; n <= kDataLines; ++n) {
    // Blanks at both ends, commas, a NUL and bytes above 127 all survive the quotes.
    lines[n] = "  v" + std::to_string(n) + ", x  " + "\x84\xE1\xFD"s + '\0' + " ";
  }
  lines[7] = "";
  lines[8] = "        ";
  LineArray back;
  EXPECT_EQ(ReadDataFile(WriteDataFile(lines), back), kDataLines);
  EXPECT_EQ(back, lines);
}

TEST(DataFile, LinesOutsideTheMasksPassThroughACalculation) {
  // A file whose line n is "L<n>", read, copied into the masks' fields and back, and written
  // again: every byte is the same, so lines 4-10, 18-30, 36, 37, 44-50 and 64-200 were
  // carried through and the mask lines went back where they came from.
  std::string file;
  for (int n = 1; n <= kDataLines; ++n) file += "\"L" + std::to_string(n) + "\"\r\n";
  LineArray lines;
  ASSERT_EQ(ReadDataFile(file, lines), kDataLines);
  FieldGroups groups = FieldGroupsFromLines(lines);
  groups.w2[5] = "typed";  // the unlabelled W-2 fields are edited but never stored
  groups.w2[6] = "typed";
  FieldGroupsToLines(groups, lines);
  EXPECT_EQ(WriteDataFile(lines), file);
}

struct ReadCase {
  const char* name;
  std::string bytes;
  int count;
  std::vector<std::string> values;  // lines 1, 2, ... as read
};

TEST(ReadDataFile, ReadingRuleAndDamagedFiles) {
  const ReadCase cases[] = {
      {"CR LF", "\"a\"\r\n\"b\"\r\n", 2, {"a", "b"}},
      {"LF only", "\"a\"\n\"b\"\n", 2, {"a", "b"}},
      {"CR alone", "\"a\"\r\"b\"\r", 2, {"a", "b"}},
      {"no final line end", "\"a\"\r\n\"b\"", 2, {"a", "b"}},
      {"LF CR is two line ends", "\"a\"\n\r\"b\"", 3, {"a", "", "b"}},
      {"empty lines are empty values", "a\r\n\r\n\nb", 4, {"a", "", "", "b"}},
      {"empty quoted value", "\"\"\r\n\"x\"", 2, {"", "x"}},
      {"blanks inside quotes are kept", "   \"  x  \"\r\n", 1, {"  x  "}},
      {"comma inside quotes", "\"1,5\"\r\n", 1, {"1,5"}},
      {"rest of a quoted line skipped", "\"a\" junk, more\r\n\"b\"\r\n", 2, {"a", "b"}},
      {"missing closing quote takes the line", "\"abc  \r\n\"d\"\r\n", 2, {"abc  ", "d"}},
      {"unquoted: commas split, blanks trimmed", "  x , y  ,z\r\nw  ", 4, {"x", "y", "z", "w"}},
      {"unquoted value ending in a comma", "a,\r\nb", 3, {"a", "", "b"}},
      {"quote inside an unquoted value", "ab\"c\r\n", 1, {"ab\"c"}},
      {"NUL and bytes 128-255 kept",
       "\"\x84"s + '\0' + "\xFF\"\r\n\"\x81\"",
       2,
       {"\x84"s + '\0' + "\xFF", "\x81"}},
      {"blank last line", "\"a\"\r\n   ", 2, {"a", ""}},
  };
  for (const ReadCase& c : cases) {
    LineArray lines;
    lines[c.count + 1] = "earlier";
    EXPECT_EQ(ReadDataFile(c.bytes, lines), c.count) << c.name;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_EQ(lines[static_cast<int>(i) + 1], c.values[i]) << c.name << ", line " << i + 1;
    }
    EXPECT_EQ(lines[c.count + 1], "earlier") << c.name << ": the line after the last read";
  }
}

TEST(ReadDataFile, EmptyFileReadsNothingAndKeepsTheLines) {
  LineArray lines;
  lines[1] = "kept";
  EXPECT_EQ(ReadDataFile("", lines), 0);
  EXPECT_EQ(lines[1], "kept");
}

TEST(ReadDataFile, StopsAfterTwoHundredValues) {
  std::string file;
  for (int n = 1; n <= 250; ++n) file += "\"v" + std::to_string(n) + "\"\r\n";
  LineArray lines;
  EXPECT_EQ(ReadDataFile(file, lines), kDataLines);
  EXPECT_EQ(lines[200], "v200");
  // Also when the values come several to a line.
  std::string packed(300, ',');
  EXPECT_EQ(ReadDataFile(packed, lines), kDataLines);
}

TEST(ReadDataFile, VeryLongLinesAreReadWhole) {
  const std::string longText(200000, 'x');
  LineArray lines;
  EXPECT_EQ(ReadDataFile("\"" + longText + "\"\r\n\"next\"\r\n" + longText, lines), 3);
  EXPECT_EQ(lines[1], longText);
  EXPECT_EQ(lines[2], "next");
  EXPECT_EQ(lines[3], longText);
}

TEST(WriteDataFile, TextsTheFormatCannotHoldAreReplacedNotSplit) {
  // A quote would end the value early and a line end would shift every later line.
  LineArray lines;
  lines[1] = "ab\"c";
  lines[2] = "x\r\ny";
  lines[3] = "third";
  LineArray back;
  ASSERT_EQ(ReadDataFile(WriteDataFile(lines), back), kDataLines);
  EXPECT_EQ(back[1], "ab'c");
  EXPECT_EQ(back[2], "x  y");
  EXPECT_EQ(back[3], "third");
}

// Random bytes drawn mostly from the characters that steer the reader, with a fixed seed.
TEST(ReadDataFile, RandomInputKeepsTheInvariants) {
  std::mt19937 random(20061012);
  const std::string steering = "\"\", \r\n\r\n\0aZ9\x84\xFF"s;
  // A value read never holds a line end, so this marks lines the reader did not touch.
  const std::string untouched = "\n";
  for (int round = 0; round < 3000; ++round) {
    std::string bytes(random() % 600, ' ');
    for (char& c : bytes) {
      c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                            : steering[random() % steering.size()];
    }
    LineArray lines;
    for (int n = 1; n <= kDataLines; ++n) lines[n] = untouched;
    const int count = ReadDataFile(bytes, lines);
    ASSERT_GE(count, bytes.empty() ? 0 : 1) << "round " << round;
    ASSERT_LE(count, kDataLines);
    for (int n = 1; n <= kDataLines; ++n) {
      if (n <= count) {
        ASSERT_EQ(lines[n].find_first_of("\r\n"), std::string::npos) << "round " << round;
      } else {
        ASSERT_EQ(lines[n], untouched) << "round " << round << ", line " << n;
      }
    }
    // Written and read again: every line as it was, up to the replaced quote.
    const std::string written = WriteDataFile(lines);
    LineArray back;
    ASSERT_EQ(ReadDataFile(written, back), kDataLines);
    for (int n = 1; n <= kDataLines; ++n) {
      std::string expected = lines[n];
      for (char& c : expected) {
        if (c == '"') c = '\'';
        if (c == '\n') c = ' ';
      }
      ASSERT_EQ(back[n], expected) << "round " << round << ", line " << n;
    }
    ASSERT_EQ(WriteDataFile(back), written) << "round " << round;
  }
}

}  // namespace
}  // namespace mulvorak
