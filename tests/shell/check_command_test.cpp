// The verdict everywhere from the one judgement: over a table of tanks that pass, fail by a
// ratio (a membrane, a membrane-plus-bending and the buckling ratio, in several load cases)
// or fail a check, W10's verdict line, the report's summary page, --json and --check say the
// same, and that equals each ratio of the JSON judged against 1 here. Then --check over a
// folder of mixed files: its lines in order, its exit status, and that a file that cannot be
// read in the middle stops none of the others.
#include "shell/check_command.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/example_tank.hpp"
#include "data/text_table.hpp"
#include "platform/cp437.hpp"
#include "platform/screen.hpp"
#include "report/json.hpp"
#include "report/report.hpp"
#include "screens/verification_screen.hpp"
#include "shell/batch.hpp"
#include "shell_test_support.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;
using nlohmann::json;

CallResult Call(const std::filesystem::path& dir, std::vector<std::string> args) {
  return CallCommandLine(dir, std::move(args));
}

// The rule applied here, to the ratios of the calculation's JSON: every "alpha-..." of the
// verification, alpha-axial and the uplift's two at most 1; the largest (the first of equal
// ones) governs.
struct RuleVerdict {
  bool passes = true;
  float maxRatio = 0;
  std::string check;
  int above = 0;  // ratios above 1
};
RuleVerdict RuleOf(const json& j) {
  RuleVerdict v;
  bool any = false;
  auto take = [&](const std::string& label, float value) {
    if (!(value <= 1.0f)) v.passes = false, ++v.above;
    if (!any || value > v.maxRatio) v.maxRatio = value, v.check = label;
    any = true;
  };
  // The verification's cases in the order of W10.
  for (const char* code : {"ED", "EZ", "NB", "DB", "WD"}) {
    if (!j["verification"].contains(code)) continue;
    const json& c = j["verification"][code];
    take(std::string("alpha-") + code + "-m",
         c[std::string("alpha-") + code + "-m"]["value"].get<float>());
    take(std::string("alpha-") + code + "-mb",
         c[std::string("alpha-") + code + "-mb"]["value"].get<float>());
  }
  if (j.contains("buckling")) take("alpha-axial", j["buckling"]["alpha-axial"].get<float>());
  if (!j["uplift"].is_null()) {
    take("alpha-Auftrieb", j["uplift"]["alpha-Auftrieb"].get<float>());
    take("alpha-UPL", j["uplift"]["alpha-UPL"].get<float>());
  }
  return v;
}

TEST(Verdict, EveryFrontEndGivesTheOneJudgement) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> fields;  // changed in the plain example
    bool passes;
    const char* governing;  // the check that governs: a ratio's label or a failed field
    const char* words;      // the verdict on W10 and in the report (UTF-8)
  };
  const Case cases[] = {
      {"the example passes",
       {},
       true,
       "alpha-EZ-mb",
       "Nachweis erfüllt: größte Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)"},
      {"a thin yield strength fails the installation's bending",
       {{"f-y-k-I", "160"}},
       false,
       "alpha-EZ-mb",
       "Nachweis NICHT erfüllt: größte Ausnutzung 1.071 (alpha-EZ-mb, EZ, Sohle)"},
      {"a high operating pressure fails its membrane",
       {{"t-I", "11"}, {"p-B", "1.4"}, {"p-P", "1.4"}},
       false,
       "alpha-NB-m",
       "Nachweis NICHT erfüllt: größte Ausnutzung 1.136 (alpha-NB-m, NB, First)"},
      {"a high test pressure fails its membrane",
       {{"t-I", "11"}, {"p-B", "0.1"}, {"p-P", "2"}},
       false,
       "alpha-WD-m",
       "Nachweis NICHT erfüllt: größte Ausnutzung 1.195 (alpha-WD-m, WD, First)"},
      {"the first test in the sand bed fails its bending",
       {{"p-B", "0.05"}, {"p-P", "0.3"}, {"j/n-Sandbett", "J"}},
       false,
       "alpha-ED-mb",
       "Nachweis NICHT erfüllt: größte Ausnutzung 2.692 (alpha-ED-mb, ED, Sohle)"},
      {"a settlement fails the buckling check",
       {{"L-A", "12000"}, {"f-max", "10"}, {"F-Setz", "1"}},
       false,
       "alpha-axial",
       "Nachweis NICHT erfüllt: größte Ausnutzung 2.555 (alpha-axial, First)"},
      {"ground water up to the surface floats the empty tank",
       {{"t-I", "12"}, {"h-Gw", "3500"}},
       false,
       "alpha-Auftrieb",
       "Nachweis NICHT erfüllt: größte Ausnutzung 1.540 (alpha-Auftrieb)"},
      {"ground water at the springline leaves the ring to govern",
       {{"h-Gw", "1250"}},
       true,
       "alpha-EZ-mb",
       "Nachweis erfüllt: größte Ausnutzung"},
      {"a mask check fails",
       {{"r-I", "0"}},
       false,
       "r-I",
       "Nachweis NICHT erfüllt: Prüfung nicht bestanden (Menü W-1, r-I): r-I <= 0 ; richtigen Wert eingeben"},
      {"a check of the calculation fails",
       {{"t-I", "6"}},
       false,
       "t-I",
       "Nachweis NICHT erfüllt: Prüfung nicht bestanden (Menü W-1, t-I): alpha > alphagr"},
  };
  TempDir dir("verdict");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineArray lines = PlainExampleTankLines();
    for (const auto& [label, text] : c.fields) SetInputField(lines, label, text);
    const InputChainResult run = RunInputChain(lines);
    const json j = json::parse(InputChainJson("TANK.ZUB", lines, run));
    const json& verdict = j["verdict"];
    EXPECT_EQ(verdict["passes"], c.passes);
    EXPECT_EQ(verdict["governing"]["check"], c.governing);
    const std::string words = Cp437ToUtf8(VerdictWords(Judge(run)));
    EXPECT_TRUE(words.starts_with(c.words)) << words;

    if (run.Passed()) {
      // The rule applied to the JSON's own ratios.
      const RuleVerdict rule = RuleOf(j);
      EXPECT_EQ(rule.passes, c.passes);
      EXPECT_EQ(rule.check, c.governing);
      EXPECT_EQ(verdict["max-ratio"].get<float>(), rule.maxRatio);

      // W10: the verdict line below the table, in the colours of its verdict.
      Screen screen;
      TextTable texts = MakeTextTable();
      DrawVerificationScreen(screen, texts, "TANK.ZUB", run.values, run.results()->verification,
                             run.results()->uplift);
      const std::string shown = " " + words + " ";
      EXPECT_EQ(Cp437ToUtf8(screen.RowText(kVerdictRow)).substr(0, shown.size() + 1), " " + shown);
      const ColourPair colours = c.passes ? kResultEmphasis : kInputEmphasis;
      EXPECT_EQ(screen.At(kVerdictRow, kVerdictColumn).attr, MakeAttr(colours.fg, colours.bg));

      // The report's last page: the verdict line, a row per ratio with its judgement, the
      // governing row marked.
      ReportInput input;
      input.values = run.values;
      input.results = *run.results();
      input.dataFileName = "TANK.ZUB";
      input.date = "01.02.2003";
      const ReportPages pages = BuildReportPages(input);
      std::vector<std::string> page;
      for (const std::string& line : pages.back()) page.push_back(Cp437ToUtf8(line));
      EXPECT_NE(std::find(page.begin(), page.end(), "      " + words), page.end());
      int failing = 0, marked = 0;
      for (const std::string& line : page) {
        if (line.find("  nicht erfüllt") != std::string::npos) ++failing;
        if (line.ends_with("maßgebend")) {
          ++marked;
          EXPECT_TRUE(line.starts_with("      " + std::string(c.governing) + " ")) << line;
        }
      }
      EXPECT_EQ(failing, rule.above);
      EXPECT_EQ(marked, 1);
    } else {
      EXPECT_TRUE(verdict["max-ratio"].is_null());
      EXPECT_TRUE(j.contains("error"));
    }

    // --check: the same words behind the file's name, and the same verdict object.
    WriteBytes(dir.path() / "TANK.ZUB", WriteDataFile(lines));
    std::string line = words;
    line.replace(line.find(": "), 2, ", ");
    const CallResult check = Call(dir.path(), {"--check", "TANK.ZUB"});
    EXPECT_EQ(check.status, c.passes ? kExitOk : kExitNotPassed);
    EXPECT_TRUE(check.out.starts_with("TANK.ZUB: " + line)) << check.out;
    // --json itself keeps its exit status: 0 for a tank that does not pass, 2 for a failed
    // check.
    const CallResult batchJson = Call(dir.path(), {"--json", "TANK.ZUB"});
    EXPECT_EQ(batchJson.status, run.Passed() ? kExitOk : kExitCheckFailed);
    EXPECT_EQ(json::parse(batchJson.out)["verdict"], verdict);
    const CallResult checkJson = Call(dir.path(), {"--check", "--json", "TANK.ZUB"});
    const json entries = json::parse(checkJson.out);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["file"], "TANK.ZUB");
    EXPECT_EQ(entries[0]["verdict"], verdict);
  }
}

TEST(CheckCommand, AFolderOfMixedFilesOneLineEachInOrder) {
  TempDir dir("check");
  const LineArray example = PlainExampleTankLines();
  LineArray settled = example, thin = example;
  for (const auto& [label, text] : {std::pair{"L-A", "12000"}, {"f-max", "10"}, {"F-Setz", "1"}})
    SetInputField(settled, label, text);
  SetInputField(thin, "t-I", "2");
  WriteBytes(dir.path() / "A.ZUB", WriteDataFile(example));
  WriteBytes(dir.path() / "B.ZUB", WriteDataFile(settled));
  WriteBytes(dir.path() / "LEER.ZUB", "");
  std::filesystem::create_directory(dir.path() / "ORDNER.ZUB");
  WriteBytes(dir.path() / "D.ZUB", WriteDataFile(thin));
  std::filesystem::create_directory(dir.path() / "sub");
  WriteBytes(dir.path() / "sub" / "e.zub", WriteDataFile(example));

  const CallResult r = Call(dir.path(), {"--check", "a", "B.ZUB", "FEHLT", "LEER.ZUB", "ORDNER.ZUB",
                                         "D", "sub/e.zub"});
  EXPECT_EQ(r.status, kExitNotPassed);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "A.ZUB: Nachweis erfüllt, größte Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)\n"
            "B.ZUB: Nachweis NICHT erfüllt, größte Ausnutzung 2.555 (alpha-axial, First)\n"
            "FEHLT.ZUB: nicht geprüft: Datei nicht vorhanden\n"
            "LEER.ZUB: nicht geprüft: Datei enthält keine Eingaben\n"
            "ORDNER.ZUB: nicht geprüft: Name ist ein Ordner\n"
            "D.ZUB: Nachweis NICHT erfüllt, Prüfung nicht bestanden (Menü W-1, t-I): beta > 50.000 "
            "( = 1789619 ); die Wanddicke muss erhöht werden\n"
            "sub/e.zub: Nachweis erfüllt, größte Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)\n");

  // Every file passes: 0; one unreadable file among passing ones: 3.
  EXPECT_EQ(Call(dir.path(), {"--check", "A", "sub/e.zub"}).status, kExitOk);
  EXPECT_EQ(Call(dir.path(), {"A", "--check", "FEHLT", "sub/e.zub"}).status, kExitNotPassed);

  const CallResult asJson = Call(dir.path(), {"--check", "A", "FEHLT", "B", "--json"});
  EXPECT_EQ(asJson.status, kExitNotPassed);
  const json entries = json::parse(asJson.out);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]["file"], "A.ZUB");
  EXPECT_EQ(entries[0]["verdict"]["passes"], true);
  EXPECT_EQ(entries[1]["file"], "FEHLT.ZUB");
  EXPECT_TRUE(entries[1]["verdict"].is_null());
  EXPECT_EQ(entries[1]["error"], "Datei nicht vorhanden");
  EXPECT_EQ(entries[2]["verdict"]["governing"]["check"], "alpha-axial");
  EXPECT_TRUE(entries[2]["verdict"]["governing"]["case"].is_null());

  // The shell's glob: every matching file, in the shell's order.
  const std::string globbed = Output("cd '" + dir.path().string() + "' && '" + MULVORAK_BINARY +
                                     "' --check [AB].ZUB; echo \"status $?\"");
  EXPECT_EQ(globbed,
            "A.ZUB: Nachweis erfüllt, größte Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)\n"
            "B.ZUB: Nachweis NICHT erfüllt, größte Ausnutzung 2.555 (alpha-axial, First)\n"
            "status 3\n");
}

TEST(CheckCommand, WrongCallsAreRefusedWithUsage) {
  TempDir dir("check-usage");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--check"}, "--check braucht mindestens eine Eingabe-Datei"},
      {{"--check", "--json"}, "--check braucht mindestens eine Eingabe-Datei"},
      {{"--check", "A", "-o", "x"},
       "--check nimmt nur --json, --original-curvature und Namen von Eingabe-Dateien, nicht -o"},
      {{"--check", "A", "--print", "B"},
       "--check nimmt nur --json, --original-curvature und Namen von Eingabe-Dateien, nicht --print"},
      {{"--check=A"},
       "--check nimmt nur --json, --original-curvature und Namen von Eingabe-Dateien, nicht --check=A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CallResult r = Call(dir.path(), c.args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("mulvorak: ") + c.message + "\nHilfe: mulvorak --help\n");
  }
  const CallResult help = Call(dir.path(), {"--check", "--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_NE(help.out.find("  mulvorak --check NAME... [--json] [--original-curvature]\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mulvorak
