#include "shell/output_guard.hpp"

#include <system_error>

namespace mulvorak {

bool HasInputFileExtension(const std::filesystem::path& name) {
  const std::string text = name.filename().string();
  if (text.size() < 4) return false;
  std::string end = text.substr(text.size() - 4);
  for (char& c : end)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return end == ".ZUB";
}

std::optional<std::string> SameFileRefusal(std::string_view option,
                                           const std::filesystem::path& output,
                                           const std::vector<std::filesystem::path>& inputs) {
  if (output == "-") return std::nullopt;
  for (const std::filesystem::path& input : inputs) {
    std::error_code ignored;
    if (output.lexically_normal() == input.lexically_normal() ||
        std::filesystem::equivalent(output, input, ignored))
      return std::string(option) + " darf nicht die Eingabe-Datei selbst sein";
  }
  return std::nullopt;
}

std::optional<std::string> OutputRefusal(std::string_view option,
                                         const std::filesystem::path& output,
                                         const std::vector<std::filesystem::path>& inputs) {
  if (auto same = SameFileRefusal(option, output, inputs)) return same;
  if (output == "-") return std::nullopt;
  std::error_code ignored;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(output, ignored);
  if (HasInputFileExtension(output) || (!resolved.empty() && HasInputFileExtension(resolved)))
    return std::string(option) + " darf keine Eingabe-Datei (.ZUB) sein: \"" +
           output.filename().string() + "\"";
  return std::nullopt;
}

}  // namespace mulvorak
