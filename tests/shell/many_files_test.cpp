// --json and --print over many input files in one process: each file's line or report is the
// one its own run gives, a file that fails never stops the others, the exit status is the
// worst, and the reports' names are checked before the first is written.
#include "shell/many_files.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "report/json_lines.hpp"
#include "shell/batch.hpp"
#include "shell_test_support.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;
using nlohmann::json;

// Gives several input files to one --json or --print call and holds the result against calls for
// each file alone, so the single runs are the yardstick. The fixture writes A and D, which
// succeed, and B, which fails its mask check; C is never written and stands for a missing file.
// Mixing them shows that work goes on after a failure and that the worst status wins. The last
// test calls the helpers for report names and statuses directly, without files.
class ManyFiles : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so a test may add files and folders without
  // affecting the others.
  ManyFiles() {
    WriteBytes(dir.path() / "A.ZUB", ExampleTankBytes());
    // D has to give other results than A, or a run that mixed up the two would go unnoticed.
    LineArray deep = PlainExampleTankLines();
    SetInputField(deep, "h-F", "2000");
    WriteBytes(dir.path() / "D.ZUB", WriteDataFile(deep));
    LineArray wrong = PlainExampleTankLines();
    SetInputField(wrong, "r-I", "0");  // fails its mask check
    WriteBytes(dir.path() / "B.ZUB", WriteDataFile(wrong));
  }
  CallResult Call(std::vector<std::string> args) {
    return CallCommandLine(dir.path(), std::move(args));
  }
  TempDir dir{"many"};
};

// Splits at newlines and drops them; a final newline adds no empty element, so "a\nb\n" gives two
// lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ManyFiles, JsonWritesOneLinePerFileEachItsOwnDocument) {
  const CallResult r = Call({"--json", "A", "B", "C", "D"});
  EXPECT_EQ(r.status, kExitFileError);  // C is missing: worse than B's failed check
  // Checked on the raw output, because Lines gives the same result with or without the last
  // newline.
  ASSERT_TRUE(r.out.ends_with("\n"));
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u);
  // Index 2 is left out: C has no document to compare in full and is checked after the loop.
  for (const auto& [index, name] : {std::pair{0, "A"}, {1, "B"}, {3, "D"}}) {
    SCOPED_TRACE(name);
    const CallResult alone = Call({"--json", name});
    json expected = json::parse(alone.out);
    // The document of a single run may lack "file", while a line among several must carry it, so
    // it is added before comparing.
    if (!expected.contains("file")) expected["file"] = std::string(name) + ".ZUB";  // whose it is
    // Compared first as text, with the newline that getline removed put back, then as parsed
    // values, which does not rely on JsonLine or WithFileMember.
    EXPECT_EQ(lines[static_cast<std::size_t>(index)] + "\n",
              WithFileMember(JsonLine(alone.out), std::string(name) + ".ZUB"));
    EXPECT_EQ(json::parse(lines[static_cast<std::size_t>(index)]), expected);
    // An empty error text is found in any string, so this check only bites for a file that reports
    // something.
    EXPECT_NE(r.err.find(alone.err), std::string::npos) << r.err;  // the same words, in turn
  }
  EXPECT_TRUE(json::parse(lines[1]).contains("error"));
  const json missing = json::parse(lines[2]);
  // The missing file is named as it was given, without .ZUB, although the message says C.ZUB.
  EXPECT_EQ(missing["file"], "C");
  EXPECT_EQ(missing["error"]["kind"], "file");
  const std::string why = Call({"--json", "C"}).err;  // "mulvorak: C.ZUB: ...\n"
  ASSERT_TRUE(why.starts_with("mulvorak: C.ZUB: ")) << why;
  // Cuts the 10 characters of "mulvorak: " and the final newline: from "mulvorak: C.ZUB: x\n", 19
  // characters, the 8 of "C.ZUB: x" remain.
  EXPECT_EQ(missing["error"]["message"], why.substr(10, why.size() - 11));
  EXPECT_NE(json::parse(lines[0]), json::parse(lines[3]));

  EXPECT_EQ(Call({"--json", "A", "B"}).status, kExitCheckFailed);
  EXPECT_EQ(Call({"--json", "A", "D"}).status, kExitOk);
}

TEST_F(ManyFiles, PrintWritesOneReportPerFileIntoTheFolderOrInTurnToThePrinter) {
  std::filesystem::create_directory(dir.path() / "out");
  // The date is fixed in these calls because the reports are compared byte for byte.
  const std::string a = Call({"--print", "A", "-o", "-", "--date", "01.02.2003"}).out;
  const std::string d = Call({"--print", "D", "-o", "-", "--date", "01.02.2003"}).out;
  ASSERT_FALSE(a.empty());
  ASSERT_NE(a, d);

  // B stands between the two good files, so D's report shows that the run went on after the
  // failure.
  CallResult r = Call({"--print", "A", "B", "D", "-o", "out/", "--date", "01.02.2003"});
  EXPECT_EQ(r.status, kExitCheckFailed) << r.err;
  EXPECT_NE(r.err.find("B.ZUB"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(dir.path() / "out/A.prn"), a);
  EXPECT_EQ(ReadBytes(dir.path() / "out/D.prn"), d);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out/B.prn"));

  // The form by --format; one file into a folder; several into a folder named without its
  // slash (for one file that is a report name that is a folder, an error as ever).
  r = Call({"--print", "A", "-o", "out/", "--format", "text", "--date", "01.02.2003"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(ReadBytes(dir.path() / "out/A.txt"),
            Call({"--print", "A", "-o", "-", "--format", "text", "--date", "01.02.2003"}).out);
  // D comes first here, and each report must still land under its own file's name.
  r = Call({"--print", "D", "A", "-o", "out", "--format", "pdf", "--date", "01.02.2003"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(ReadBytes(dir.path() / "out/D.pdf").starts_with("%PDF-"));
  EXPECT_TRUE(ReadBytes(dir.path() / "out/A.pdf").starts_with("%PDF-"));
  EXPECT_EQ(Call({"--print", "A", "-o", "out"}).status, kExitFileError);

  r = Call({"--print", "A", "D", "--date", "01.02.2003"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  // No earlier call in this test went without -o, so the file holds just these two reports, in the
  // order of the arguments.
  EXPECT_EQ(ReadBytes(dir.path() / "LPT1.PRN"), a + d);
}

TEST_F(ManyFiles, ReportNamesThatCannotAllBeWrittenStopTheRunBeforeTheFirst) {
  std::filesystem::create_directory(dir.path() / "sub");
  std::filesystem::create_directory(dir.path() / "out");
  // Has the same file name as A.ZUB in another folder, so both reports would be called A.prn.
  WriteBytes(dir.path() / "sub/A.ZUB", ExampleTankBytes());
  // With -o ./ the report on R.prn would be R.prn again, its own input.
  WriteBytes(dir.path() / "R.prn", ExampleTankBytes());  // an input file by another name
  // A report's name in the folder that is a link to an input file, and one to a .ZUB name.
  std::filesystem::create_directory(dir.path() / "links");
  // A link's target is read from the link's own folder, so ../D.ZUB is the input D.ZUB.
  std::filesystem::create_symlink("../D.ZUB", dir.path() / "links/D.prn");
  // NEU.ZUB does not exist; writing through this link would create it.
  std::filesystem::create_symlink("NEU.ZUB", dir.path() / "links/A.prn");
  const std::string dBefore = ReadBytes(dir.path() / "D.ZUB");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--print", "A", "D", "-o", "bericht.prn"},
       kExitUsage,
       "mulvorak: mehrere Berichte: -o braucht einen Ordner (ORDNER/), ohne -o auf den Drucker\n"
       "Hilfe: mulvorak --help\n"},
      {{"--print", "A", "D", "-o", "-"},
       kExitUsage,
       "mulvorak: mehrere Berichte: -o braucht einen Ordner (ORDNER/), ohne -o auf den Drucker\n"
       "Hilfe: mulvorak --help\n"},
      {{"--print", "A", "D", "-o", "fehlt/"},
       kExitFileError,
       "mulvorak: Ordner \"fehlt/\" nicht vorhanden\n"},
      {{"--print", "D", "A", "sub/A.ZUB", "-o", "out/"},
       kExitUsage,
       "mulvorak: zwei Berichte hätten denselben Namen: out/A.prn\nHilfe: mulvorak --help\n"},
      {{"--print", "A", "R.prn", "-o", "./"},
       kExitUsage,
       "mulvorak: -o darf nicht die Eingabe-Datei selbst sein (./R.prn)\nHilfe: mulvorak --help\n"},
      {{"--print", "D", "-o", "links/"},
       kExitUsage,
       "mulvorak: -o darf nicht die Eingabe-Datei selbst sein (links/D.prn)\nHilfe: mulvorak --help\n"},
      {{"--print", "A", "-o", "links/"},
       kExitUsage,
       "mulvorak: -o darf keine Eingabe-Datei (.ZUB) sein: \"A.prn\" (links/A.prn)\n"
       "Hilfe: mulvorak --help\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CallResult r = Call(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.out, "");
  }
  // In the row with the two A files D is named first, so a run that checked names while writing
  // would have left out/D.prn here.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "out"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "links/NEU.ZUB"));
  EXPECT_EQ(ReadBytes(dir.path() / "D.ZUB"), dBefore);
  EXPECT_EQ(ReadBytes(dir.path() / "R.prn"), ExampleTankBytes());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "D.prn"));
}

TEST(ManyFilesNames, ReportNamesAndTheWorstStatus) {
  // A .ZUB ending in either case is replaced, earlier dots stay, and a name without an ending gets
  // one added.
  EXPECT_EQ(ReportFileName("TANK1.ZUB", ReportFormat::kCp437), "TANK1.prn");
  EXPECT_EQ(ReportFileName("tank.v2.zub", ReportFormat::kPdf), "tank.v2.pdf");
  EXPECT_EQ(ReportFileName("TANK", ReportFormat::kText), "TANK.txt");
  EXPECT_EQ(WorseStatus(kExitOk, kExitCheckFailed), kExitCheckFailed);
  // The order from best to worst is ok, check failed, file error, usage; this pair is tried both
  // ways round, so the order of the arguments must not matter.
  EXPECT_EQ(WorseStatus(kExitFileError, kExitCheckFailed), kExitFileError);
  EXPECT_EQ(WorseStatus(kExitCheckFailed, kExitFileError), kExitFileError);
  EXPECT_EQ(WorseStatus(kExitUsage, kExitFileError), kExitUsage);
  EXPECT_EQ(WorseStatus(kExitOk, kExitOk), kExitOk);
}

}  // namespace
}  // namespace mulvorak
