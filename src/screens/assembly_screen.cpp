#include "screens/assembly_screen.hpp"

#include "data/number_format.hpp"
#include "platform/cp437.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

// The six rows of one set from its first row on, with the equation numbers of that state.
void WriteSet(Screen& screen, const TextTable& texts, int firstRow, const SectionForceSet& set,
              const char* momentULabel, int momentUText, const char* const equations[6]) {
  const ResultRow rows[] = {
      {.row = firstRow, .picture = "#####.##", .value = set.mF, .unit = "Nmm/mm", .label = "M-F",
       .equation = equations[0], .textEntry = 114},
      {.row = firstRow + 1, .picture = "#####.##", .value = set.nF, .unit = "N/mm", .label = "N-F",
       .equation = equations[1], .textEntry = 115},
      {.row = firstRow + 2, .picture = "#####.##", .value = set.mS, .unit = "Nmm/mm",
       .label = "M-S", .equation = equations[2], .textEntry = 118},
      {.row = firstRow + 3, .picture = "#####.##", .value = set.nS, .unit = "N/mm", .label = "N-S",
       .equation = equations[3], .textEntry = 119},
      {.row = firstRow + 4, .picture = "#####.##", .value = set.mU, .unit = "Nmm/mm",
       .label = momentULabel, .equation = equations[4], .textEntry = momentUText},
      {.row = firstRow + 5, .picture = "#####.##", .value = set.zugehNU, .unit = "N/mm",
       .label = "zugeh-N-U", .equation = equations[5], .textEntry = 126},
  };
  for (const ResultRow& row : rows) WriteResultRow(screen, texts, row);
}

}  // namespace

void DrawAssemblyScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                        const AssemblyResult& a) {
  BeginResultScreen(screen, texts, "Menü W-8", 23, 35, fileName);
  WriteHintRow(screen, kAnyKeyHint);
  screen.Write(6, 24, texts[130]);  // "Schnittkräfte für Montagezustände"

  SetColours(screen, kResultEmphasis);
  if (a.ed) screen.Write(10, 19, Utf8ToCp437(" Erstmalige Druckprüfung "));
  screen.Write(17, 24, " Einbauzustand ");
  // The line loads G-T, G-W (0 without a sand-bed test) and Q-E, N/mm.
  screen.Write(5, 3, " G-T = ");
  screen.Write(5, 9, FreeFormat(a.gT));
  screen.Write(5, 30, " G-W = ");
  screen.Write(5, 36, FreeFormat(a.gW));
  screen.Write(5, 57, " Q-E = ");
  screen.Write(5, 63, FreeFormat(a.qE));
  SetColours(screen, kResultColours);

  static const char* const kFirstTest[6] = {"27", "28", "29", "30", "31", "32"};
  static const char* const kInstallation[6] = {"34", "35", "36", "37", "38", "39"};
  if (a.ed) WriteSet(screen, texts, 11, *a.ed, "min-M-U", 124, kFirstTest);
  WriteSet(screen, texts, 18, a.ez, "max-M-U", 125, kInstallation);
}

}  // namespace mulvorak
