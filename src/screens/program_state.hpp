// The program-wide state of one run: created once in main (or in a test) and passed by
// reference to the parts of the dialogue that need it. Nothing of it is a global.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "calc/results.hpp"
#include "data/data_file.hpp"
#include "data/parameter_table.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/files.hpp"
#include "platform/save_session.hpp"

namespace mulvorak {

inline constexpr const char* kProgramDateLine = "Programm-Stand :  12.10.2006";
inline constexpr int kPageLength = 64;

// How a calculation or the report's key bar was left, which decides where the dialogue goes
// on. Kept in the state, it also tells the next calculation where its fields come from:
// kNone (a new file, nothing calculated yet) the defaults, any other code the line array.
enum class ResultCode {
  kNone = 0,
  kStart = 1,  // F1 "Anfang": back to the title; also left by reading an existing file
  kAgain = 2,  // F2 "Geo-Werk" at the report's bar: the calculation again
  kPrint = 8,  // F8 "Druck" at the W10 bar: the report
  kEnd = 9,    // F9 "Ende", or Esc in a mask: the end of the program
};

struct ProgramState {
  LineArray lines;        // the input data file in memory
  LineArray outputLines;  // assembles the file contents when a calculation saves
  TextTable texts = MakeTextTable();

  std::string blankProject = std::string(59, ' ');
  std::string blankFileName = std::string(8, ' ');
  std::string projectText = std::string(59, ' ');
  std::string positionText = std::string(59, ' ');
  std::string methodLetter = " ";
  std::string existingFileName = std::string(8, ' ');
  std::string newFileName = std::string(8, ' ');
  std::string dataFileName;  // current data-file name, e.g. "TANK1.ZUB"
  std::string today;         // dd.mm.yyyy
  int currentStartField = 1;
  int methodCheckFlag = 0;
  ResultCode resultCode = ResultCode::kNone;
  bool fatalHandlerArmed = false;

  // The working values of the masks; the dialogue reports one tank: the ring check runs.
  WorkingValues values{.ringCheck = true};
  std::optional<CalculationResults> results;  // the stored results of the last computation

  // What the emergency copy compares with: the lines as last read or saved (for a new file,
  // as the start mask named it; a calculation's defaults count as not typed).
  LineArray storedInputs;
  const FieldGroups* openGroups = nullptr;  // the field groups while a calculation runs
  std::set<std::string> copyHintShown;      // data files whose newer NAME.SAV was pointed out

  std::filesystem::path directory = ".";  // where NAME.ZUB files live
  std::string printer;                    // printer sink ("" = LPT1.PRN in the directory)
  SaveSession saves;          // the data file being edited: its lock, its backup, its version
  std::string printFormat;    // report format of the printer ("" = cp437)
  std::string reportAuthor;   // "Aufgestellt" on the PDF report's cover (UTF-8)
  std::string reportChecker;  // "Geprüft"

  std::filesystem::path DataFilePath() const { return directory / dataFileName; }
};

}  // namespace mulvorak
