// A JSON document on one line: line ends and indentation outside strings go, a blank follows
// a comma that ended a line, and nothing inside a string changes (escaped quotes and
// backslashes included).
#include "report/json_lines.hpp"

#include <gtest/gtest.h>

namespace mulvorak {
namespace {

TEST(JsonLine, JoinsTheLinesOfADocumentAndLeavesItsStringsAlone) {
  struct Case {
    const char* document;
    const char* line;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": [\n    2,\n    3\n  ]\n}\n", "{\"a\": 1, \"b\": [2, 3]}\n"},
      {"{\n  \"ring\": [\n    {\"angle\": 0, \"M\": -1.5},\n    {\"angle\": 20}\n  ]\n}\n",
       "{\"ring\": [{\"angle\": 0, \"M\": -1.5}, {\"angle\": 20}]}\n"},
      // "\n  " and a comma inside a text are the text's own.
      {"{\n  \"t\": \"a,\\n  b \\\"c,\\\"\\\\\",\n  \"u\": \"\"\n}\n",
       "{\"t\": \"a,\\n  b \\\"c,\\\"\\\\\", \"u\": \"\"}\n"},
      {"{}\n", "{}\n"},
      {"{}", "{}\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonLine(c.document), c.line) << c.document;
}

TEST(JsonLine, AnErrorLineSaysWhoseItIsAndAFileThatCannotBeReadIsALineOfItsOwn) {
  EXPECT_EQ(WithFileMember("{\"verdict\": {}, \"error\": {\"kind\": \"mask\"}}\n", "T\u00dc.ZUB"),
            "{\"file\": \"T\u00dc.ZUB\", \"verdict\": {}, \"error\": {\"kind\": \"mask\"}}\n");
  EXPECT_EQ(WithFileMember("{\"file\": \"A.ZUB\", \"project\": \"\"}\n", "A.ZUB"),
            "{\"file\": \"A.ZUB\", \"project\": \"\"}\n");
  EXPECT_EQ(FileErrorJsonLine("daten/\"X\".ZUB", "daten/\"X\".ZUB: Datei nicht vorhanden"),
            "{\"file\": \"daten/\\\"X\\\".ZUB\", \"error\": {\"kind\": \"file\", \"message\": "
            "\"daten/\\\"X\\\".ZUB: Datei nicht vorhanden\"}}\n");
}

}  // namespace
}  // namespace mulvorak
