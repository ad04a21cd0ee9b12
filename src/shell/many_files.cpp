/*
 * Settles where the reports of a run over several inputs go, and folds the files' exit statuses
 * into one. The plan is all or nothing: the first objection clears the paths gathered so far, so a
 * caller gets either one path per name or a status with its words.
 */
#include "shell/many_files.hpp"

#include <set>
#include <system_error>
#include <utility>

#include "shell/batch.hpp"
#include "shell/output_guard.hpp"

namespace mulvorak {

bool IsFolderOutput(std::string_view output, const std::filesystem::path& directory,
                    bool severalFiles) {
  if (output.empty() || output == "-") return false;
  if (output.back() == '/') return true;
  if (!severalFiles) return false;
  std::error_code ignored;
  return std::filesystem::is_directory(directory / std::string(output), ignored);
}

std::string ReportFileName(std::string_view inputFileName, ReportFormat format) {
  // A dot in first place starts no extension, and only the last dot counts: as text "A.B.ZUB"
  // gives "A.B.txt", while ".ZUB" gives ".ZUB.txt".
  const auto dot = inputFileName.rfind('.');
  std::string name(dot == std::string_view::npos || dot == 0 ? inputFileName
                                                             : inputFileName.substr(0, dot));
  switch (format) {
    case ReportFormat::kCp437: return name + ".prn";
    case ReportFormat::kText: return name + ".txt";
    case ReportFormat::kPdf: return name + ".pdf";
  }
  return name;
}

FolderReports PlanFolderReports(const std::vector<std::string>& names, const std::string& folder,
                                ReportFormat format, const std::filesystem::path& directory) {
  FolderReports plan;
  const auto refuse = [&](int status, std::string words) {
    plan.paths.clear();
    plan.status = status;
    plan.refusal = std::move(words);
    return plan;
  };
  std::error_code ignored;
  if (!std::filesystem::is_directory(directory / folder, ignored))
    return refuse(kExitFileError, "Ordner \"" + folder + "\" nicht vorhanden");
  std::set<std::string> taken;
  std::vector<std::filesystem::path> inputs;
  for (const std::string& name : names) {
    const auto file = ResolveBatchInputFile(name, directory);
    if (!file) return refuse(kExitUsage, "kein Dateiname: \"" + name + "\"");
    plan.paths
        .push_back((std::filesystem::path(folder) / ReportFileName(file->name, format)).string());
    // The insertion fails when the path is already taken, as with two inputs whose file names
    // agree up to the last dot; the second report would overwrite the first.
    if (!taken.insert(plan.paths.back()).second)
      return refuse(kExitUsage, "zwei Berichte hätten denselben Namen: " + plan.paths.back());
    // All inputs are gathered before any path is checked, since the report of one file may fall on
    // the input of another.
    inputs.push_back(directory / file->path);
  }
  // No report replaces an input of this run or has an input file's name (.ZUB, also at the
  // end of a link).
  for (const std::string& path : plan.paths)
    if (const auto refusal = OutputRefusal("-o", directory / path, inputs))
      return refuse(kExitUsage, *refusal + " (" + path + ")");
  return plan;
}

int WorseStatus(int a, int b) {
  const auto rank = [](int status) {
    // Any status not named here ranks as 1, like a failed check. On a tie the first status stays.
    return status == kExitUsage ? 3 : status == kExitFileError ? 2 : status == kExitOk ? 0 : 1;
  };
  return rank(b) > rank(a) ? b : a;
}

}  // namespace mulvorak
