#include "shell/many_files.hpp"

#include "shell/batch.hpp"

namespace mulvorak {

bool IsFolderOutput(std::string_view output, const std::filesystem::path& directory, bool severalFiles) {
  if (output.empty() || output == "-") return false;
  if (output.back() == '/') return true;
  if (!severalFiles) return false;
  std::error_code ignored;
  return std::filesystem::is_directory(directory / std::string(output), ignored);
}

std::string ReportFileName(std::string_view inputFileName, ReportFormat format) {
  const auto dot = inputFileName.rfind('.');
  std::string name(dot == std::string_view::npos || dot == 0 ? inputFileName : inputFileName.substr(0, dot));
  switch (format) {
    case ReportFormat::kCp437: return name + ".prn";
    case ReportFormat::kText: return name + ".txt";
    case ReportFormat::kPdf: return name + ".pdf";
  }
  return name;
}

int WorseStatus(int a, int b) {
  const auto rank = [](int status) {
    return status == kExitUsage ? 3 : status == kExitFileError ? 2 : status == kExitOk ? 0 : 1;
  };
  return rank(b) > rank(a) ? b : a;
}

}  // namespace mulvorak
