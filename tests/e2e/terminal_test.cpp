// The real program in a real terminal: tmux runs it in an 80 x 25 window, the test types as a
// person would and reads the window. The title appears, a new file is named and saved with
// F7, and Esc ends the program with the terminal as it was before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

// How one cell of the pane looks: its character (UTF-8) and the attributes it is drawn with.
struct Look {
  std::string ch;
  bool reverse = false, underline = false, colour = false, bold = false;
  std::string fg, bg;  // the colour parameters last set ("33", "93", "48;5;130"), or empty
};

// The rows of a pane captured with its attributes: the select-graphic-rendition sequences
// (reset 0, bold 1, underline 4, reverse 7, their ends, and any colour) applied to the cells.
std::vector<std::vector<Look>> Looks(const std::string& pane) {
  std::vector<std::vector<Look>> rows(1);
  Look now;
  for (std::size_t i = 0; i < pane.size();) {
    if (pane[i] == '\n') {
      rows.emplace_back();
      ++i;
    } else if (pane.compare(i, 2, "\x1b[") == 0) {
      const std::size_t end = pane.find('m', i);
      std::string params = pane.substr(i + 2, end - i - 2);
      std::vector<int> codes;
      for (std::size_t at = 0; at <= params.size();) {
        const std::size_t semi = std::min(params.find(';', at), params.size());
        codes.push_back(semi > at ? std::stoi(params.substr(at, semi - at)) : 0);
        at = semi + 1;
      }
      for (std::size_t k = 0; k < codes.size(); ++k) {
        const int c = codes[k];
        if (c == 0) now = Look{};
        else if (c == 4) now.underline = true;
        else if (c == 24) now.underline = false;
        else if (c == 7) now.reverse = true;
        else if (c == 27) now.reverse = false;
        else if (c == 1) now.bold = true;
        else if (c == 22) now.bold = false;
        else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) {
          now.colour = true;
          now.fg = std::to_string(c);
        } else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) {
          now.colour = true;
          now.bg = std::to_string(c);
        } else if (c == 39) now.fg.clear();
        else if (c == 49) now.bg.clear();
        else if (c == 38 || c == 48) {
          now.colour = true;
          const std::size_t n = codes[k + 1] == 5 ? 2 : 4;
          std::string text = std::to_string(c);
          for (std::size_t j = 1; j <= n && k + j < codes.size(); ++j)
            text += ";" + std::to_string(codes[k + j]);
          (c == 38 ? now.fg : now.bg) = text;
          k += n;
        }
      }
      i = end + 1;
    } else {
      // One character, however many bytes it takes in UTF-8.
      std::size_t n = 1;
      while (i + n < pane.size() && (static_cast<unsigned char>(pane[i + n]) & 0xC0) == 0x80) ++n;
      Look cell = now;
      cell.ch = pane.substr(i, n);
      rows.back().push_back(cell);
      i += n;
    }
  }
  return rows;
}

TEST(Terminal, WithoutColoursFieldsAreReverseAndEmphasisAndMessagesUnderlined) {
  TempDir dir("terminal");
  TmuxSession tmux({dir.path(), {}, 80, 25, "vt100"});
  ASSERT_TRUE(tmux.WaitForText("Programm-Name :  Mulvorak"));
  // The cells of a row from a column (both from 1), as the terminal shows them.
  const auto cells = [](const std::vector<std::vector<Look>>& rows, int row, int col, int width) {
    return std::vector<Look>(rows.at(row - 1).begin() + col - 1,
                             rows.at(row - 1).begin() + col - 1 + width);
  };
  const auto all = [](const std::vector<Look>& looks, bool Look::*flag) {
    return std::all_of(looks.begin(), looks.end(), [&](const Look& l) { return l.*flag; });
  };
  const auto none = [](const std::vector<Look>& looks, bool Look::*flag) {
    return std::none_of(looks.begin(), looks.end(), [&](const Look& l) { return l.*flag; });
  };
  const std::string title = tmux.CaptureWithAttributes();
  const auto rows = Looks(title);
  ASSERT_GE(rows.size(), 25u) << title;
  for (const auto& row : rows) EXPECT_TRUE(none(row, &Look::colour)) << title;
  // The five fields of the start mask in reverse video, the texts around them plain.
  EXPECT_TRUE(all(cells(rows, 15, 20, 59), &Look::reverse)) << title;
  EXPECT_TRUE(all(cells(rows, 16, 20, 59), &Look::reverse)) << title;
  EXPECT_TRUE(all(cells(rows, 19, 78, 1), &Look::reverse)) << title;
  EXPECT_TRUE(all(cells(rows, 23, 27, 8), &Look::reverse)) << title;
  EXPECT_TRUE(all(cells(rows, 23, 44, 8), &Look::reverse)) << title;
  EXPECT_TRUE(none(cells(rows, 15, 1, 19), &Look::reverse)) << title;
  EXPECT_TRUE(none(cells(rows, 23, 35, 9), &Look::reverse)) << title;
  // The emphasised words underlined, and nothing else on their row.
  EXPECT_TRUE(all(cells(rows, 22, 27, 11), &Look::underline)) << title;
  EXPECT_TRUE(none(cells(rows, 22, 3, 23), &Look::underline)) << title;

  // Every field left empty: the message that a file must be named is underlined.
  tmux.Keys({"Enter", "Enter", "W", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("Eine Eingabe-Datei muss angegeben werden"));
  const std::string message = tmux.CaptureWithAttributes();
  const auto shown = Looks(message);
  int row = 0;
  for (int r = 1; r <= static_cast<int>(shown.size()) && row == 0; ++r) {
    std::string text;
    for (const Look& l : shown[r - 1]) text += l.ch;
    if (text.find("Eine Eingabe-Datei muss") != std::string::npos) row = r;
  }
  ASSERT_NE(row, 0) << message;
  std::vector<Look> words;
  for (const Look& l : shown[row - 1])
    if (l.ch != " " && l.ch != "\xE2\x94\x82") words.push_back(l);  // not the box's edges
  EXPECT_TRUE(all(words, &Look::underline)) << message;
}

// The failing verdict of W10, yellow on the PC palette's brown: where the terminal has 256
// colours the brown is drawn as brown (130, #af5f00), not as the ANSI yellow that leaves
// bright yellow on yellow; with eight colours it stays the yellow background under a bold
// yellow text. The attribute pair of the cells is the same either way.
struct VerdictColours {
  const char* term;
  const char* background;
};
class FailingVerdict : public ::testing::TestWithParam<VerdictColours> {};

TEST_P(FailingVerdict, IsYellowOnBrownWhereTheTerminalHasTheColours) {
  TempDir dir("verdict");
  // The example tank on a steel of f-y-k-I 150 N/mm²: the installation state fails.
  WriteBytes(dir.path() / "TANK.ZUB", ExampleTankWith({{12, "150"}}));
  TmuxSession tmux({dir.path(), {}, 80, 25, GetParam().term});
  ASSERT_TRUE(OpenExistingFile(tmux, "tank"));
  ASSERT_TRUE(AcceptLoadedTankToW10(tmux));
  ASSERT_TRUE(tmux.WaitForText("Nachweis NICHT erf"));
  const std::string pane = tmux.CaptureWithAttributes();
  const auto rows = Looks(pane);
  std::vector<Look> verdict;
  for (const auto& row : rows) {
    std::string text;
    for (const Look& l : row) text += l.ch;
    const auto at = text.find("Nachweis NICHT");
    if (at == std::string::npos) continue;
    std::size_t col = 0;
    for (std::size_t bytes = 0; bytes < at; bytes += row[col++].ch.size()) {
    }
    verdict.assign(row.begin() + static_cast<long>(col), row.begin() + static_cast<long>(col) + 14);
  }
  ASSERT_EQ(verdict.size(), 14u) << pane;
  for (const Look& l : verdict) {
    EXPECT_EQ(l.bg, GetParam().background) << GetParam().term << "\n" << pane;
    const bool brightYellow = l.fg == "93" || l.fg == "38;5;11" || (l.fg == "33" && l.bold);
    EXPECT_TRUE(brightYellow) << GetParam().term << ": " << l.fg << (l.bold ? " bold" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, FailingVerdict,
                         ::testing::Values(VerdictColours{"xterm-256color", "48;5;130"},
                                           VerdictColours{"xterm", "43"}),
                         [](const auto& info) {
                           return std::string(info.param.term) == "xterm" ? "xterm"
                                                                          : "xterm256color";
                         });

TEST(Terminal, ATerminalThatCannotAddressTheCursorIsRefused) {
  TempDir dir("terminal");
  TmuxSession tmux({dir.path(), {}, 80, 25, "dumb"});
  int status = -1;
  ASSERT_TRUE(tmux.WaitForExit(status));
  EXPECT_EQ(status, 1);
  // Nothing but the message on standard error was drawn above the wrapper's report.
  const Rows rows = tmux.Capture(true);
  std::vector<std::string> shown;
  for (const auto& r : rows) {
    if (ExitShown({r})) break;
    if (r.find_first_not_of(' ') != std::string::npos) shown.push_back(r);
  }
  ASSERT_EQ(shown.size(), 2u) << TmuxSession::Dump(rows);
  EXPECT_EQ(shown[0].rfind(
                "mulvorak: Das Terminal (TERM=dumb) kann den Cursor nicht an eine Stelle setzen",
                0),
            0u)
      << TmuxSession::Dump(rows);
  EXPECT_EQ(shown[1].rfind("Ohne Terminal: mulvorak --print NAME", 0), 0u)
      << TmuxSession::Dump(rows);
}

TEST(Terminal, TitleNewFileSavedWithF7AndEscRestoresTheTerminal) {
  TempDir dir("terminal");
  TmuxSession tmux({dir.path(), {}});
  ASSERT_TRUE(tmux.WaitForText("Programm-Name :  Mulvorak"));
  const std::string title = tmux.Dump();
  EXPECT_NE(title.find("Menü A"), std::string::npos) << title;
  EXPECT_NE(title.find("Tragsicherheits- und Stabilitätsnachweise für erdgedeckte Tanks"),
            std::string::npos);
  EXPECT_NE(title.find("┌────"), std::string::npos);

  // Project text, position left blank, method W, no existing file, the new file "neu7".
  tmux.Type("Testprojekt");
  tmux.Keys({"Enter", "Enter", "W", "Enter", "Enter"});
  tmux.Type("neu7");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("F7Speich"));
  tmux.Keys({"F7"});
  const auto saved = dir.path() / "NEU7.ZUB";
  ASSERT_TRUE(tmux.WaitUntil(
      [&](const Rows&) {
        return std::filesystem::exists(saved) && ReadBytes(saved).size() >= 200 * 4;
      },
      "NEU7.ZUB to be written"));
  std::string expected = "\"Testprojekt" + std::string(59 - 11, ' ') + "\"\r\n\"" +
                         std::string(59, ' ') + "\"\r\n\"W\"\r\n";
  for (int k = 4; k <= 200; ++k) expected += "\"\"\r\n";
  EXPECT_EQ(ReadBytes(saved), expected);

  // F1 back to the title, Esc in the start mask ends the program.
  tmux.Keys({"F1"});
  ASSERT_TRUE(tmux.WaitUntil(
      [](const Rows& rows) {
        for (const auto& r : rows)
          if (r.find("F7Speich") != std::string::npos) return false;
        return true;
      },
      "the key bar to go"));
  tmux.Keys({"Escape"});
  ASSERT_TRUE(EndsRestored(tmux, 0));
  EXPECT_FALSE(tmux.SttyBefore().empty());
  EXPECT_EQ(tmux.SttyAfter(), tmux.SttyBefore());
}

}  // namespace
}  // namespace mulvorak::e2e
