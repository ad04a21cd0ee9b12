// --design and --sweep on input files: the search's table and answer agree with the
// pass/fail rule applied to --json of every candidate written as its own file; -o writes a
// copy with the answer and never the input file; a sweep's rows equal single --json runs and
// are the same bytes with one thread and with all; bad ranges are refused before anything
// is computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/example_tank.hpp"
#include "report/json.hpp"
#include "shell/batch.hpp"
#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;
using nlohmann::json;

// Every test gets a fresh fixture and so its own temporary directory; files of one test cannot be
// seen by another. A test puts its input there, runs the program through Call and reads status,
// both output streams and the files left behind.
class StudyCommands : public ::testing::Test {
 protected:
  // The environment is built anew for each call, so nothing carries over between calls but the
  // files in dir. threads is what the environment offers, separate from a --threads among args;
  // errIsTerminal decides whether a progress line may be expected.
  CallResult Call(std::vector<std::string> args, int threads = 4, bool errIsTerminal = false) {
    BatchEnvironment env;
    env.directory = dir.path();
    // A fixed day keeps whatever depends on the date the same in every run.
    env.today = "01.02.2003";
    env.threads = threads;
    env.errIsTerminal = errIsTerminal;
    return CallCommandLine(std::move(args), env);
  }
  // Encodes the lines as a data file first. Tests that later compare the input byte for byte put
  // the original bytes down with WriteBytes instead.
  void Write(const std::string& name, const LineArray& lines) {
    WriteBytes(dir.path() / name, WriteDataFile(lines));
  }

  TempDir dir;
};

// Takes the lines by value, so the caller's base tank stays as it was and can serve for the next
// variant. An empty text blanks the field, as the tests do with f-max.
LineArray Changed(LineArray lines, const std::vector<std::pair<const char*, const char*>>& fields) {
  for (const auto& [label, text] : fields) SetInputField(lines, label, text);
  return lines;
}

// The pass/fail rule read off the JSON of one calculation: no error object, and every
// "alpha-..." ratio of the verification and alpha-axial at most 1.
struct JsonVerdict {
  // Starts as false so that the early return for an error object already reports a failure.
  bool passes = false;
  // Empty after an error, since no ratio is taken then. The tests use this to tell a refused
  // calculation from one that ran and failed a ratio.
  std::optional<float> maxRatio;
  // check and location belong to the ratio held in maxRatio; message is filled only for an error.
  std::string check, location, message;
};
JsonVerdict VerdictOf(const json& j) {
  JsonVerdict v;
  // An error object settles the verdict before any ratio is looked at, leaving maxRatio, check and
  // location empty.
  if (j.contains("error")) {
    v.message = j["error"]["message"].get<std::string>();
    return v;
  }
  // From here a single ratio can turn the verdict to false, and nothing turns it back.
  v.passes = true;
  auto take = [&](const std::string& label, float value, const std::string& location) {
    // A ratio of exactly 1 passes. The negated form also makes a NaN fail, which value > 1 would
    // let through.
    if (!(value <= 1.0f)) v.passes = false;
    // The comparison is strict, so on a tie the ratio taken first keeps its label and location. A
    // json object is walked in sorted key order, and alpha-axial comes after all of the
    // verification.
    if (!v.maxRatio || value > *v.maxRatio) {
      v.maxRatio = value;
      v.check = label;
      v.location = location;
    }
  };
  // Two levels: the outer key is the two-letter code of a case, the inner one a label such as
  // alpha-EZ-mb. Entries with other labels are not ratios to be judged and are skipped.
  for (const auto& [code, c] : j["verification"].items())
    for (const auto& [label, ratio] : c.items())
      if (label.starts_with("alpha-"))
        take(label, ratio["value"].get<float>(), ratio["location"].get<std::string>());
  // The buckling object may be absent. Its ratio is a plain number with the location beside it,
  // not a value/location pair as in the verification.
  if (j.contains("buckling"))
    take("alpha-axial", j["buckling"]["alpha-axial"].get<float>(),
         j["buckling"]["location"].get<std::string>());
  return v;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  // The npos case has to be caught first, because substr from npos throws. With two blanks, "ab"
  // and one blank, first is 2 and the last non-blank is 3, so 3 - 2 + 1 = 2 characters remain.
  return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The "value" texts of the candidates, as the design JSON writes them.
std::vector<std::string> ValueTexts(const std::string& designJson) {
  // Works on the raw text rather than on parsed numbers, so that a candidate can be typed into its
  // own file with the very digits the program printed.
  std::vector<std::string> texts;
  std::istringstream in(designJson);
  for (std::string line; std::getline(in, line);) {
    // Ties the helper to the layout of the output: one candidate per line, indented by four
    // blanks, with the value first and a comma after it.
    const std::string head = "    {\"value\": ";
    // The head is 14 characters long. For a line going on with 7.5 and a comma, the comma is at
    // 17, and 17 - 14 = 3 characters give "7.5".
    if (line.starts_with(head))
      texts.push_back(line.substr(head.size(), line.find(',') - head.size()));
  }
  return texts;
}

// Each tank is searched once with --design, then every candidate of the table is calculated alone
// through --json. The rows must match one by one, and the answer is worked out again from the
// single verdicts.
TEST_F(StudyCommands, DesignAnswersAgreeWithTheJsonOfEveryCandidate) {
  const LineArray example = Lines(ExampleTankBytes());
  const LineArray full = ExampleTankLines();  // pressures, sand bed, settlement 10 mm
  struct Tank {
    const char* what;
    LineArray lines;
    // Extra arguments for the search. Exactly two of them mean --vary and a label; the check of
    // the label below relies on that.
    std::vector<std::string> vary;
    // Whether some candidate satisfies the answer rule; it decides the expected exit status and
    // whether the answer may be null.
    bool answered;
  };
  const Tank tanks[] = {
      {"the example tank", example, {}, true},
      {"a larger tank under 2 m of cover",
       Changed(example, {{"r-I", "1600"}, {"h-F", "2000"}}),
       {},
       true},
      {"pressures and sand bed", Changed(full, {{"f-max", ""}}), {}, true},
      {"a settlement that no wall carries", full, {}, false},
      {"a narrow range of walls", example, {"--from", "6", "--to", "9", "--step", "0.25"}, true},
      {"the earth cover", example, {"--vary", "h-F"}, true},
      {"the traffic load", Changed(example, {{"t-I", "12"}}), {"--vary", "p-Ver"}, true},
  };
  for (const Tank& tank : tanks) {
    SCOPED_TRACE(tank.what);
    Write("TANK.ZUB", tank.lines);
    std::vector<std::string> args = {"--design", "tank", "--json"};
    args.insert(args.end(), tank.vary.begin(), tank.vary.end());
    const CallResult design = Call(args);
    // A search without an answer ends with the status of a failed check, yet its whole table is
    // still on standard output and is compared like the others.
    EXPECT_EQ(design.status, tank.answered ? kExitOk : kExitCheckFailed) << design.err;
    const json table = json::parse(design.out);
    const std::string label = table["vary"].get<std::string>();
    EXPECT_EQ(label, tank.vary.size() == 2 ? tank.vary[1] : "t-I");
    const std::vector<std::string> texts = ValueTexts(design.out);
    // Must stop the test on a mismatch, since texts and candidates share the index k below. It
    // also catches a changed layout that ValueTexts no longer recognises.
    ASSERT_EQ(texts.size(), table["candidates"].size());
    // Keeps the loop from passing on a nearly empty table. The narrowest range here, 6 to 9 by
    // 0.25, has 3 / 0.25 + 1 = 13 values.
    ASSERT_GT(texts.size(), 10u);

    std::vector<bool> passes;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      SCOPED_TRACE(label + " = " + texts[k]);
      // Starts from the tank's own lines each time and replaces just the varied field, so no
      // earlier candidate leaves a trace in CAND.ZUB.
      Write("CAND.ZUB", Changed(tank.lines, {{label.c_str(), texts[k].c_str()}}));
      const JsonVerdict alone = VerdictOf(json::parse(Call({"--json", "cand"}).out));
      const json& c = table["candidates"][k];
      EXPECT_EQ(c["passes"].get<bool>(), alone.passes);
      passes.push_back(alone.passes);
      if (alone.maxRatio) {
        // Compared without a tolerance: the search has to arrive at the same float as the single
        // run, not merely a close one.
        EXPECT_EQ(c["max-ratio"].get<float>(), *alone.maxRatio);
        EXPECT_EQ(c["governing"]["check"], alone.check);
        EXPECT_EQ(c["governing"]["location"], alone.location);
        // The six characters of "alpha-" are skipped, so alpha-EZ-mb gives EZ. alpha-axial belongs
        // to no case, and the table has null there.
        EXPECT_EQ(c["governing"]["case"],
                  alone.check == "alpha-axial" ? json() : json(alone.check.substr(6, 2)));
      } else {
        // A candidate whose calculation stops with an error has no ratio; its reason stands in the
        // governing entry, without the blanks around it.
        EXPECT_TRUE(c["max-ratio"].is_null());
        EXPECT_EQ(c["governing"]["message"], Trimmed(alone.message));
      }
    }
    // The answer by its rule: for t-I the smallest value from which on all larger pass,
    // otherwise the largest up to which all smaller pass.
    std::optional<std::size_t> answer;
    if (label == "t-I") {
      // Walks down from the largest value and stops at the first failure. With fail, pass, fail,
      // pass, pass the answer is index 3; the lone pass at index 1 does not count. If the largest
      // value fails, there is no answer.
      for (std::size_t k = passes.size(); k-- > 0 && passes[k];) answer = k;
    } else {
      // The mirror image, from the smallest value up: pass, pass, fail, pass gives index 1.
      for (std::size_t k = 0; k < passes.size() && passes[k]; ++k) answer = k;
    }
    EXPECT_EQ(answer.has_value(), tank.answered);
    if (answer) {
      // Compares the written number, so the answer must have the same digits as its row in the
      // table.
      EXPECT_EQ(table["answer"].dump(), texts[*answer]);
    } else {
      EXPECT_TRUE(table["answer"].is_null());
    }
  }
}

TEST_F(StudyCommands, DesignTableEndsWithTheAnswerAndMinusOWritesACopyWithIt) {
  const std::string original = ExampleTankBytes();
  WriteBytes(dir.path() / "TANK.ZUB", original);
  const CallResult table = Call({"--design", "tank"});
  ASSERT_EQ(table.status, kExitOk) << table.err;
  // The default step is 0.5 here: (50 - 1.5) / 0.5 + 1 = 98 values.
  EXPECT_TRUE(table.out.starts_with("Bemessung TANK.ZUB: t-I von 1.5 bis 50 mm, 98 Werte\n"))
      << table.out;
  const std::string answerLine =
      "Antwort: t-I = 7.5 mm (der kleinste Wert, ab dem jeder größere besteht)\n";
  EXPECT_TRUE(table.out.ends_with("\n\n" + answerLine)) << table.out;
  // The two rows on either side of the limit: 7 fails with a message and no ratio, 7.5 passes with
  // 0.860, which makes 7.5 the answer.
  EXPECT_NE(table.out.find("\n       7  nein              -  t-I (Menü W-1): alpha > alphagr ("),
            std::string::npos);
  EXPECT_NE(table.out.find("\n     7.5  ja            0.860  alpha-EZ-mb  EZ        Sohle\n"),
            std::string::npos);

  // A step of its own: the plates on its multiples above the allowances 1.3 mm; --from and
  // --step as given win.
  const CallResult whole = Call({"--design", "tank", "--step", "1", "--to", "12"});
  // Without --from the range begins at the first multiple of the step above 1.3, here 2, and 2 to
  // 12 are 11 values. As 7 fails, the answer moves to the next whole plate, 8.
  EXPECT_TRUE(whole.out.starts_with("Bemessung TANK.ZUB: t-I von 2 bis 12 mm, 11 Werte\n"))
      << whole.out;
  EXPECT_TRUE(whole.out.ends_with(
      "Antwort: t-I = 8 mm (der kleinste Wert, ab dem jeder größere besteht)\n"))
      << whole.out;
  const CallResult cover =
      Call({"--design", "tank", "--vary", "h-F", "--step", "300", "--to", "1500"});
  // The lower limit of h-F is 1000, and the first multiple of 300 from there on is 1200; with 1500
  // that makes two values.
  EXPECT_TRUE(cover.out.starts_with("Bemessung TANK.ZUB: h-F von 1200 bis 1500 mm, 2 Werte\n"))
      << cover.out;
  // With both ends equal the step plays no part: one candidate, and the heading uses the singular.
  const CallResult single =
      Call({"--design", "tank", "--from", "7.5", "--to", "7.5", "--step", "1"});
  EXPECT_TRUE(single.out.starts_with("Bemessung TANK.ZUB: t-I von 7.5 bis 7.5 mm, 1 Wert\n"))
      << single.out;

  const CallResult written = Call({"--design", "tank", "-o", "neu"});
  EXPECT_EQ(written.status, kExitOk) << written.err;
  EXPECT_EQ(written.out, table.out);
  // Rebuilds the expected copy from the input with the one field changed. The answer is padded to
  // eight characters, and the comparison of bytes would notice any other altered field.
  EXPECT_EQ(ReadBytes(dir.path() / "NEU.ZUB"),
            WriteDataFile(Changed(Lines(original),
                                  {{"t-I", "7.5     "}})));  // as the mask leaves it
  EXPECT_EQ(ReadBytes(dir.path() / "TANK.ZUB"), original);

  // Without extension, exact and in mixed case: all three spellings name the input file, so a
  // plain comparison of the argument with the file name would not be enough to refuse them.
  for (const char* self : {"tank", "TANK.ZUB", "Tank.zub"}) {
    SCOPED_TRACE(self);
    const CallResult refused = Call({"--design", "tank", "-o", self});
    EXPECT_EQ(refused.status, kExitUsage);
    EXPECT_TRUE(refused.err.starts_with("mulvorak: -o darf nicht die Eingabe-Datei selbst sein\n"));
    EXPECT_EQ(ReadBytes(dir.path() / "TANK.ZUB"), original);
  }
  // Without an answer nothing is written.
  Write("SETZ.ZUB", ExampleTankLines());
  // The table and its closing line still go to standard output; the note about the file that was
  // not written goes to standard error.
  const CallResult none = Call({"--design", "setz", "-o", "setzneu"});
  EXPECT_EQ(none.status, kExitCheckFailed);
  EXPECT_TRUE(none.out.ends_with("Antwort: keine (schon der größte Wert von t-I besteht nicht)\n"));
  EXPECT_EQ(none.err, "mulvorak: SETZNEU.ZUB nicht geschrieben: kein Wert besteht\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SETZNEU.ZUB"));
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, at)) parts.push_back(part);
  // getline yields no part after a separator at the very end, so the empty one is added here:
  // "a,b," gives a, b and an empty part. Empty text gives no parts at all.
  if (!text.empty() && text.back() == at) parts.push_back("");
  return parts;
}

// Compares three things point by point: the CSV row, the point of the JSON document and a single
// --json run of the same values. Before that, the bytes must be equal for several numbers of
// threads.
TEST_F(StudyCommands, SweepRowsAreSingleJsonRunsAndTheSameWhateverTheThreads) {
  const LineArray lines = Changed(ExampleTankLines(), {{"f-max", ""}});
  Write("TANK.ZUB", lines);
  // Both ends of a range belong to it, so the grid is 3 walls by 3 covers by 2 pressures, 18
  // points.
  const std::vector<std::string> args = {"--sweep",      "tank",           "--vary",
                                         "t-I=6:13:3.5", "--vary",         "h-F=1000:3000:1000",
                                         "--vary",       "p-B=0:0.01:0.01"};
  const CallResult csv = Call(args, 1);
  ASSERT_EQ(csv.status, kExitOk) << csv.err;
  EXPECT_EQ(csv.err, "");  // no progress line: standard error is no terminal
  std::vector<std::string> withThreads = args;
  withThreads.insert(withThreads.end(), {"--threads", "7"});
  // The option is tried against an environment of one thread, the next line changes the
  // environment itself; neither may alter a byte.
  EXPECT_EQ(Call(withThreads, 1).out, csv.out);
  EXPECT_EQ(Call(args, 15).out, csv.out);
  std::vector<std::string> asJson = args;
  asJson.push_back("--json");
  const CallResult jsonRun = Call(asJson, 1);
  EXPECT_EQ(Call(asJson, 15).out, jsonRun.out);
  const json points = json::parse(jsonRun.out)["points"];

  std::vector<std::string> rows = Split(csv.out, '\n');
  // The text ends with a line end, so Split leaves an empty last part. It is dropped so that the
  // row count is the header plus the points.
  ASSERT_EQ(rows.back(), "");
  rows.pop_back();
  const std::vector<std::string> header = Split(rows.front(), ',');
  ASSERT_EQ(rows.size(), 1u + 3 * 3 * 2);
  ASSERT_EQ(points.size(), rows.size() - 1);
  EXPECT_EQ(rows.front(),
            "t-I,h-F,p-B,passes,max-ratio,check,case,location,alpha-ED-m,alpha-ED-mb,alpha-EZ-m,"
            "alpha-EZ-mb,alpha-NB-m,alpha-NB-mb,alpha-DB-m,alpha-DB-mb,alpha-WD-m,alpha-WD-mb,"
            "alpha-axial,message");
  const char* walls[] = {"6", "9.5", "13"};
  const char* covers[] = {"1000", "2000", "3000"};
  const char* pressures[] = {"0", "0.01"};
  // These flags make sure the grid reaches all three outcomes; otherwise some branches below could
  // go unchecked without notice.
  bool passed = false, failed = false, errored = false;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    // The last --vary runs fastest. Point 9 = 1 * 6 + 1 * 2 + 1 has wall 9.5, cover 2000 (9 / 2 %
    // 3 = 1) and pressure 0.01.
    const char* t = walls[i / 6];
    const char* h = covers[i / 2 % 3];
    const char* p = pressures[i % 2];
    SCOPED_TRACE(std::string(t) + " " + h + " " + p);
    // Row 0 is the header, so point i is found in row i + 1.
    std::vector<std::string> cells = Split(rows[i + 1], ',');
    // A message may hold commas; it is the last cell and quoted then.
    while (cells.size() > header.size()) {
      cells[cells.size() - 2] += "," + cells.back();
      cells.pop_back();
    }
    ASSERT_EQ(cells.size(), header.size());
    EXPECT_EQ(cells[0], t);
    EXPECT_EQ(cells[1], h);
    EXPECT_EQ(cells[2], p);
    Write("CAND.ZUB", Changed(lines, {{"t-I", t}, {"h-F", h}, {"p-B", p}}));
    const json single = json::parse(Call({"--json", "cand"}).out);
    const JsonVerdict verdict = VerdictOf(single);
    EXPECT_EQ(cells[3], verdict.passes ? "true" : "false");
    EXPECT_EQ(points[i]["passes"].get<bool>(), verdict.passes);
    // A point with an error has no ratios to compare: its max-ratio cell is empty and the message
    // fills the last cell.
    if (!verdict.maxRatio) {
      errored = true;
      EXPECT_EQ(cells[4], "");
      EXPECT_EQ(cells.back(), Trimmed(verdict.message));
      continue;
    }
    (verdict.passes ? passed : failed) = true;
    EXPECT_EQ(cells[4], JsonNumber(*verdict.maxRatio));
    EXPECT_EQ(cells[5], verdict.check);
    EXPECT_EQ(cells[7], verdict.location);
    // Every ratio column against the single run: the same text, or empty when not computed.
    for (std::size_t col = 8; col + 1 < header.size(); ++col) {
      SCOPED_TRACE(header[col]);
      std::optional<float> expected;
      if (header[col] == "alpha-axial") {
        if (single.contains("buckling")) expected = single["buckling"]["alpha-axial"].get<float>();
      } else {
        const std::string code = header[col].substr(6, 2);
        if (single["verification"].contains(code))
          expected = single["verification"][code][header[col]]["value"].get<float>();
      }
      EXPECT_EQ(cells[col], expected ? JsonNumber(*expected) : "");
      // What is an empty cell in the CSV is a missing key in the JSON point.
      EXPECT_EQ(points[i]["ratios"].contains(header[col]), expected.has_value());
    }
    EXPECT_EQ(cells.back(), "");
  }
  EXPECT_TRUE(passed && failed && errored);

  // On a terminal the progress goes to standard error and ends with the whole count; the
  // rows are the same.
  const CallResult shown = Call(args, 3, true);
  EXPECT_EQ(shown.out, csv.out);
  EXPECT_TRUE(shown.err.starts_with("\rRechenpunkte: ")) << shown.err;
  EXPECT_TRUE(shown.err.ends_with("\rRechenpunkte: 18 von 18\n")) << shown.err;
}

// Slices of the grid's point numbers, each run on its own with its own number of threads and
// put one after the other, are the whole sweep byte for byte: CSV (the header only in the
// slice from point 0, after the byte order mark of the German dialect) and JSON Lines, whose
// lines are the points of the JSON document.
TEST_F(StudyCommands, SlicesPutTogetherAreTheWholeSweep) {
  Write("TANK.ZUB", Changed(ExampleTankLines(), {{"f-max", ""}}));
  const std::vector<std::string> args = {"--sweep",      "tank",   "--vary",
                                         "t-I=6:13:0.5", "--vary", "h-F=1000:3000:500"};
  std::vector<std::string> count = args;
  // --count gives the size of the grid: (13 - 6) / 0.5 + 1 = 15 walls by 5 covers are 75 points.
  count.push_back("--count");
  EXPECT_EQ(Call(count).out, "75\n");
  // Each slice is FIRST:COUNT, and each row covers points 0 to 74 without gap or overlap, for
  // instance 30 + 31 + 14 = 75.
  const std::vector<std::vector<std::string>> slicings = {
      {"0:75"}, {"0:1", "1:74"}, {"0:30", "30:31", "61:14"}, {"0:19", "19:19", "38:19", "57:18"}};
  for (const char* form : {"--csv", "--csv=de", "--jsonl"}) {
    std::vector<std::string> whole = args;
    whole.push_back(form);
    const CallResult all = Call(whole, 4);
    ASSERT_EQ(all.status, kExitOk) << all.err;
    for (const auto& slicing : slicings) {
      std::string together;
      int threads = 1;
      for (const std::string& slice : slicing) {
        std::vector<std::string> part = whole;
        part.insert(part.end(), {"--points", slice});
        const CallResult r = Call(part, threads);
        // Goes round 1, 2, 3 and back to 1, so neighbouring slices run with different numbers of
        // threads.
        threads = threads % 3 + 1;
        ASSERT_EQ(r.status, kExitOk) << slice << ": " << r.err;
        together += r.out;
      }
      EXPECT_EQ(together, all.out) << form << " in " << slicing.size() << " slices";
    }
    if (std::string(form).starts_with("--csv")) {
      // The byte order mark of the German dialect once, before the header.
      EXPECT_EQ(all.out.find("\xEF\xBB\xBF", 1), std::string::npos);
      EXPECT_EQ(all.out.starts_with("\xEF\xBB\xBF"), std::string(form) == "--csv=de");
      // The header, 75 points and the empty part after the last line end.
      ASSERT_EQ(Split(all.out, '\n').size(), 1u + 75 + 1);
      continue;
    }
    std::vector<std::string> asJson = args;
    asJson.push_back("--json");
    const json points = json::parse(Call(asJson).out)["points"];
    std::vector<std::string> lines = Split(all.out, '\n');
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    ASSERT_EQ(lines.size(), points.size());
    // Compared as parsed values, so blanks and line breaks inside the document's points do not
    // matter.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(json::parse(lines[i]), points[i]) << i;
  }
}

// The rows of a CSV text as a spreadsheet reads them: cells split at the separator outside
// double quotes, a doubled quote inside them one quote; a byte order mark before the first
// row is no part of it.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text, char separator) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Begins with one row of one empty cell, so that rows.back().back() is valid from the first
  // character on.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Fetched anew for each character, because adding a cell or a row can move the storage and
    // leave an older reference dangling.
    std::string& cell = rows.back().back();
    if (quoted) {
      // The extra ++i consumes the second quote of the pair; otherwise it would be read as the end
      // of the quoted part.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
      else if (c == '"') quoted = false;
      else cell += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      rows.back().emplace_back();
    } else if (c == '\n') {
      rows.emplace_back(1);
    } else {
      cell += c;
    }
  }
  // Each line end opens a new row, so text ending in one leaves a row of a single empty cell,
  // which is dropped.
  if (rows.back() == std::vector<std::string>(1)) rows.pop_back();  // after the last line end
  return rows;
}

TEST_F(StudyCommands, GermanCsvReadsBackAsThePlainOneWithSemicolonsAndDecimalCommas) {
  // Walls that fail a check (a message with blanks, a dot and a colon), that fail a ratio and
  // that pass, with and without pressure: text cells, numbers and empty cells.
  Write("TANK.ZUB", Changed(ExampleTankLines(), {{"f-max", ""}}));
  const std::vector<std::string> args = {"--sweep",         "tank",   "--vary",
                                         "t-I=4.5:13:4.25", "--vary", "p-B=0:0.015:0.015"};
  const CallResult plain = Call(args);
  std::vector<std::string> german = args;
  german.push_back("--csv=de");
  const CallResult de = Call(german);
  ASSERT_EQ(de.status, kExitOk) << de.err;
  EXPECT_TRUE(de.out.starts_with("\xEF\xBB\xBFt-I;p-B;passes;max-ratio;")) << de.out;
  std::vector<std::string> plainCsv = args;
  plainCsv.push_back("--csv");
  EXPECT_EQ(Call(plainCsv).out, plain.out);  // --csv is the plain form without a BOM
  EXPECT_EQ(plain.out.substr(0, 4), "t-I,");

  const auto plainRows = ReadCsv(plain.out, ',');
  const auto germanRows = ReadCsv(de.out, ';');
  ASSERT_EQ(germanRows.size(), 1u + 3 * 2);
  ASSERT_EQ(germanRows.size(), plainRows.size());
  bool sawDecimal = false, sawMessage = false;
  for (std::size_t r = 0; r < plainRows.size(); ++r) {
    ASSERT_EQ(germanRows[r].size(), plainRows[r].size()) << "row " << r;
    for (std::size_t c = 0; c < plainRows[r].size(); ++c) {
      const std::string& p = plainRows[r][c];
      const std::string& g = germanRows[r][c];
      SCOPED_TRACE("row " + std::to_string(r) + ", " + plainRows[0][c] + ": " + g);
      char* end = nullptr;
      const double value = std::strtod(p.c_str(), &end);
      // The whole cell must be read as a number: "true" stops at its first letter. An empty cell
      // would also end at '\0' and is excluded by name, as are the header row and the message
      // column.
      const bool number = r > 0 && !p.empty() && *end == '\0' && c != plainRows[0].size() - 1;
      if (!number) {
        EXPECT_EQ(g, p);
        sawMessage |= c == plainRows[0].size() - 1 && !p.empty();
        continue;
      }
      // A German spreadsheet reads the decimal comma: the same number, and no point.
      EXPECT_EQ(g.find('.'), std::string::npos);
      std::string read = g;
      std::replace(read.begin(), read.end(), ',', '.');
      EXPECT_EQ(std::strtod(read.c_str(), nullptr), value);
      // Set once a number really has a comma, so that a table of whole numbers alone cannot
      // satisfy the test.
      sawDecimal |= g.find(',') != std::string::npos;
    }
  }
  EXPECT_TRUE(sawDecimal && sawMessage);
}

TEST_F(StudyCommands, BadCallsAndRangesAreRefusedBeforeAnythingIsComputed) {
  // The input file exists, so that a refusal comes from the arguments and not from a missing tank.
  WriteBytes(dir.path() / "TANK.ZUB", ExampleTankBytes());
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Two rows rest on arithmetic. The grid of 1000 * 996 * 1005 = 1000980000 points is just above
  // the limit of 1000000000. In 18446744073709551615:2 the first number is the largest of 64 bits,
  // so first plus count would wrap round to 1 and seem to lie within the 9 points.
  const Case cases[] = {
      {{"--sweep", "tank", "--vary", "t-I=4:12:0"}, "Schrittweite von t-I muss größer als 0 sein"},
      {{"--sweep", "tank", "--vary", "t-I=12:4:0.5"}, "leerer Bereich für t-I: von 12 bis 4"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:0.5", "--vary", "h-F=500:3000:250"},
       "h-F = 500 liegt außerhalb der Grenze von Menü W-2 (h-F muss mindestens 1000 sein)"},
      {{"--sweep", "tank", "--vary", "t-I=1:12:0.5"},
       "t-I = 1 liegt außerhalb der Grenze von Menü W-1 (t-eff-I = t-I - c-1-I - c-2-I muss "
       "größer als 0 sein)"},
      {{"--sweep", "tank", "--vary", "t-I:4:12"}, "kein Bereich NAME=A:B:S: \"t-I:4:12\""},
      {{"--sweep", "tank", "--vary", "h-F=1000:1999:1", "--vary", "t-I=2:101.5:0.1", "--vary",
        "p-B=0:1.004:0.001"},
       "zu viele Rechenpunkte (höchstens 1000000000)"},
      {{"--sweep", "tank"}, "--sweep braucht mindestens ein --vary NAME=A:B:S"},
      {{"--vary", "--sweep"}, "--design oder --sweep fehlt"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--threads", "0"},
       "--threads braucht eine Anzahl von 1 bis 1024: \"0\""},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--json", "--csv"},
       "nur eine von --json und --csv"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--csv=de", "--json"},
       "nur eine von --json und --csv"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--csv=en"},
       "unbekannte CSV-Form: \"en\" (--csv oder --csv=de)"},
      {{"--design", "tank", "--vary", "psi"}, "--design variiert t-I, h-F, p-Ver, nicht \"psi\""},
      {{"--design", "tank", "--step", "-0.5"}, "Schrittweite von t-I muss größer als 0 sein"},
      {{"--design", "tank", "--from", "x"}, "keine Zahl: \"x\""},
      {{"--design", "tank", "--threads", "2"}, "--csv und --threads gelten nur mit --sweep"},
      {{"--design", "tank", "--jsonl"}, "--jsonl, --points und --count gelten nur mit --sweep"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--jsonl", "--csv"},
       "nur eine von --json, --jsonl und --csv"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--points", "5:5"},
       "--points 5:5 liegt nicht im Gitter: es hat 9 Rechenpunkte, 0 bis 8"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--points", "9:1"},
       "--points 9:1 liegt nicht im Gitter: es hat 9 Rechenpunkte, 0 bis 8"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--points", "18446744073709551615:2"},
       "--points 18446744073709551615:2 liegt nicht im Gitter: es hat 9 Rechenpunkte, 0 bis 8"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--points", "3"},
       "--points braucht ERSTER:ANZAHL (ganze Zahlen, ANZAHL ab 1): \"3\""},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--points", "0:0"},
       "--points braucht ERSTER:ANZAHL (ganze Zahlen, ANZAHL ab 1): \"0:0\""},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--points", "-1:3"},
       "--points braucht ERSTER:ANZAHL (ganze Zahlen, ANZAHL ab 1): \"-1:3\""},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--points", "0:3", "--json"},
       "--points schreibt JSON nur als --jsonl (Zeilen, die sich aneinanderhängen lassen)"},
      {{"--sweep", "tank", "--vary", "t-I=4:12:1", "--points", "0:3", "--count"},
       "nur eine von --points und --count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CallResult r = Call(c.args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    // The whole text is compared: one message with the program's name before it, then the pointer
    // to the help, and nothing else.
    EXPECT_EQ(r.err, std::string("mulvorak: ") + c.message + "\nHilfe: mulvorak --help\n");
  }
}

}  // namespace
}  // namespace mulvorak
