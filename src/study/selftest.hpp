// The self-test: every verification case of a folder run in this process through the same
// input chain as the batch commands, each expected value compared with the program's result
// within its tolerance, each law checked on its tank. The cases ship with the program
// (share/mulvorak/verification beside the installed program, the source tree's folder for a
// program run from its build folder), so that the installed build proves itself.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "study/verification_case.hpp"
#include "study/verification_laws.hpp"

namespace mulvorak {

// One case as it ran.
struct CaseOutcome {
  std::string fileName;  // the case file
  bool own = false;      // a case of the folder that this build does not ship (a user's own)
  std::optional<VerificationCase> definition;  // empty when the case file could not be read
  std::string problem;  // why the case failed as a whole (unreadable file, wrong line, the
                        // input fails a mask or the computation, the expected failure missing)
  std::vector<QuantityCheck> checks;
  // Why the case did not run ("übersprungen: ccx nicht installiert"): neither passed nor
  // failed, and never counted as passed.
  std::string skipped;
  bool Passed() const;
};

struct SelfTestRun {
  std::filesystem::path folder;
  std::vector<CaseOutcome> cases;  // by kind (verification, law, regression), then file name
  std::string problem;             // the folder cannot be read or holds no case
  int Passed() const;
  int Failed() const;
  int Skipped() const;
  bool AllPassed() const { return problem.empty() && Failed() == 0 && Passed() > 0; }
};

// The counts of a run, for those who only cite it (the report's cover).
struct SelfTestSummary {
  int passed = 0;
  int failed = 0;
  bool ok = false;  // every case passed, and there was at least one
};

// The case files of a folder are its files ending in ".case".
inline constexpr std::string_view kCaseFileExtension = ".case";

// A case this build ships: its file and its id.
struct ShippedCase {
  std::string_view fileName;
  std::string_view id;
};
// The cases of the source tree's verification folder when the program was built.
std::span<const ShippedCase> ShippedCases();

// Every case of the folder; with `shipped`, each of those missing from the folder is a failed
// case of its own (named), and a case of the folder not among them is marked as the user's.
SelfTestRun RunSelfTestCases(const std::filesystem::path& casesFolder,
                             std::span<const ShippedCase> shipped = {});
SelfTestSummary RunSelfTest(const std::filesystem::path& casesFolder,
                            std::span<const ShippedCase> shipped = {});

// The one case file's run, its input read from `folder`.
CaseOutcome RunCase(const std::filesystem::path& folder, const std::string& fileName,
                    std::string_view text);

// Where the cases of this program are: the folder MULVORAK_VERIFICATION names (a copy of the
// cases, perhaps with a user's own added), else share/mulvorak/verification beside the folder
// of the running program (/proc/self/exe), else the source tree's folder it was built from;
// nothing when none exists.
std::optional<std::filesystem::path> FindVerificationFolder();

}  // namespace mulvorak
