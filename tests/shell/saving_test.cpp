// Saving the input data file: 200 lines written atomically, and the mended failure that shows
// its reason on row 21, waits for a key and goes back with everything kept, the earlier file
// byte-identical.
#include "screens/saving.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

std::vector<std::string> FolderEntries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SavingTest : public ::testing::Test {
 protected:
  TempDir dir;
  ProgramState state = MakeState(dir.path());
  RecordingTerminal terminal;
  Console console{terminal};
};

TEST_F(SavingTest, WritesAll200LinesAndReadsNoKey) {
  state.dataFileName = "NEU.ZUB";
  LineArray lines;
  lines[1] = " Projekt mit Blanks ";
  lines[200] = "letzte";
  ASSERT_TRUE(SaveDataFile(console, state, lines));
  std::string expected = "\" Projekt mit Blanks \"\r\n";
  for (int k = 2; k <= 199; ++k) expected += "\"\"\r\n";
  expected += "\"letzte\"\r\n";
  EXPECT_EQ(ReadBytes(dir.path() / "NEU.ZUB"), expected);
  EXPECT_EQ(terminal.keysRead, 0);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"NEU.ZUB"});
}

// The saves of one dialogue: each is told on row 21 until the next key, which puts back what
// was there; only the first makes NAME.BAK. A version written meanwhile by someone else is
// replaced only after the question is answered with j.
TEST_F(SavingTest, EachSaveIsToldAndAFileChangedMeanwhileIsAskedAbout) {
  WriteBytes(dir.path() / "TANK.ZUB", "\"old\"\r\n");
  state.dataFileName = "TANK.ZUB";
  console.screen.Write(21, 1, std::string(80, '.'));
  const std::string dots = console.screen.RowText(21);
  LineArray lines;
  lines[1] = "eins";
  ASSERT_TRUE(SaveDataFile(console, state, lines));
  EXPECT_EQ(console.screen.TextAt(21, 7, 50),
            Utf8ToCp437(" Gespeichert: TANK.ZUB - alte Fassung in TANK.BAK "));
  terminal.Push(keys::Char('x'));
  console.ReadKey();
  EXPECT_EQ(console.screen.RowText(21), dots) << "the notice is gone after the next key";

  lines[1] = "zwei";
  ASSERT_TRUE(SaveDataFile(console, state, lines));
  EXPECT_EQ(console.screen.TextAt(21, 7, 24), " Gespeichert: TANK.ZUB .");
  EXPECT_EQ(ReadBytes(dir.path() / "TANK.BAK"), "\"old\"\r\n");

  // Written by someone else: Esc keeps their version, j replaces it (and keeps it as the
  // backup).
  WriteBytes(dir.path() / "TANK.ZUB", "\"theirs\"\r\n");
  lines[1] = "drei";
  terminal.Push({keys::Char('q'), keys::kEsc, keys::Char('J')});
  EXPECT_FALSE(SaveDataFile(console, state, lines));
  EXPECT_EQ(terminal.bells, 1) << "q is no answer";
  EXPECT_EQ(ReadBytes(dir.path() / "TANK.ZUB"), "\"theirs\"\r\n");
  EXPECT_EQ(console.screen.RowText(21), dots);
  ASSERT_TRUE(SaveDataFile(console, state, lines));
  EXPECT_EQ(ReadBytes(dir.path() / "TANK.BAK"), "\"theirs\"\r\n");
  LineArray saved;
  ReadDataFile(ReadBytes(dir.path() / "TANK.ZUB"), saved);
  EXPECT_EQ(saved[1], "drei");
}

TEST_F(SavingTest, FailureShowsItsReasonUntilAKeyAndKeepsTheEarlierFile) {
  // A full disk (the platform's injected write failure), a read-only earlier file, a folder
  // of the file's name, and a name that is not a plain file name.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
    const WriteFaultInjection* faults;
    std::string reason;  // UTF-8
  };
  const WriteFaultInjection diskFull{100, ENOSPC};
  const Case cases[] = {
      {"VOLL.ZUB", [](const auto& p) { WriteBytes(p, "\"alt\"\r\n"); }, &diskFull,
       "Datenträger voll"},
      {"FEST.ZUB",
       [](const auto& p) {
         WriteBytes(p, "\"alt\"\r\n");
         std::filesystem::permissions(p, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read);
       },
       nullptr, "Datei ist schreibgeschützt"},
      {"ORDNER.ZUB", [](const auto& p) { std::filesystem::create_directory(p); }, nullptr,
       "Name ist ein Ordner"},
      {"A/B.ZUB", [](const auto&) {}, nullptr, "ungültiger Dateiname"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    ProgramState st = MakeState(folder.path());
    st.dataFileName = c.name;
    const auto path = folder.path() / c.name;
    c.prepare(path);
    const bool existed = std::filesystem::is_regular_file(path);
    const std::string before = existed ? ReadBytes(path) : "";
    const auto entriesBefore = FolderEntries(folder.path());

    RecordingTerminal term({keys::Char('x')});
    Console con(term);
    con.screen.SetColours(0, 2);
    con.screen.Write(21, 1, std::string(80, '.'));
    const Screen drawn = con.screen;
    LineArray lines;
    lines[1] = "neu";
    EXPECT_FALSE(SaveDataFile(con, st, lines, c.faults));

    const std::string message = Utf8ToCp437(" Speichern nicht möglich: " + c.reason + " ");
    const int width = static_cast<int>(message.size());
    ASSERT_EQ(term.screens.size(), 1u);  // one key waited for, with the message shown
    EXPECT_EQ(term.screens[0].TextAt(21, 7, width), message);
    EXPECT_TRUE(AllAttrs(term.screens[0], 21, 7, width, kEmphasis));
    // The key removed it: row 21 and the colours are as the caller had them.
    EXPECT_EQ(con.screen.RowText(21), drawn.RowText(21));
    EXPECT_EQ(con.screen.RowAttrs(21), drawn.RowAttrs(21));
    EXPECT_EQ(con.screen.Attr(), MakeAttr(0, 2));
    EXPECT_TRUE(con.screen.savedAreas.empty());
    if (existed) {
      EXPECT_EQ(ReadBytes(path), before);
    }
    EXPECT_EQ(FolderEntries(folder.path()), entriesBefore);  // no temporary file left
  }
}

TEST_F(SavingTest, LongMessageMovesLeftToStayWithinTheRow) {
  terminal.Push(keys::Char('x'));
  const std::string message(78, 'm');
  ShowFailureUntilKey(console, message);
  // 78 characters from column 7 would pass column 80: they start at column 3.
  EXPECT_EQ(terminal.screens[0].TextAt(21, 3, 78), message);
  EXPECT_EQ(terminal.screens[0].At(21, 2).ch, ' ');
}

TEST_F(SavingTest, FailedSaveFromTheKeyBarKeepsEverythingAndShowsTheBarAgain) {
  // The new file's name is taken by a folder; after the message and a key the key bar waits
  // again, and F1 shows the start mask with everything that was typed.
  std::filesystem::create_directory(dir.path() / "NEU.ZUB");
  const auto fill = FillStartMask("Projekt", "Position", "W", "", "neu");
  terminal.Push(fill + keys::F(7) + keys::Char('x') + keys::F(1));
  const ScriptRun run = RunScript(console, terminal, state);
  ASSERT_FALSE(run.outcome);
  const Screen& failed = terminal.screens[fill.size() + 1];
  EXPECT_EQ(failed.TextAt(21, 7, 46),
            Utf8ToCp437(" Speichern nicht möglich: Name ist ein Ordner "));
  const Screen& barAgain = terminal.screens[fill.size() + 2];
  EXPECT_EQ(barAgain.TextAt(1, 1, 8), "F1Anfang");
  EXPECT_EQ(barAgain.RowText(21), terminal.screens[fill.size()].RowText(21));
  EXPECT_EQ(console.screen.TextAt(15, 20, 7), "Projekt");
  EXPECT_EQ(console.screen.TextAt(16, 20, 8), "Position");
  EXPECT_EQ(state.dataFileName, "NEU.ZUB");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "NEU.ZUB"));
}

}  // namespace
}  // namespace mulvorak
