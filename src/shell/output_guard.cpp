/*
 * Holds an output path against the inputs in widening steps: the same file, then any name with an
 * input's extension, then the name of a copy beside an input. The last two steps look at the name
 * as given and at the name its links lead to. The first objection is returned; a file system query
 * that fails counts as no match.
 */
#include "shell/output_guard.hpp"

#include <system_error>

namespace mulvorak {
namespace {

// The name a chain of links ends at, whether or not a file of that name exists (the
// kernel's limit of 40 links is kept).
std::filesystem::path WhereLinksLead(std::filesystem::path path) {
  std::error_code error;
  // A name that does not exist is no link, so the loop ends there and a dangling link still yields
  // the name it points to.
  for (int hop = 0; hop < 40 && std::filesystem::is_symlink(path, error); ++hop) {
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) break;
    // A relative target counts from the link's own folder: "out/a" pointing to "../b.ZUB" becomes
    // "out/../b.ZUB".
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Whether `output` names the emergency copy (NAME.SAV) or the backup (NAME.BAK) of `input`:
// beside it, of its name, in any case.
bool IsCopyOf(const std::filesystem::path& output, const std::filesystem::path& input) {
  const std::string name = Upper(output.filename().string());
  const std::string stem = Upper(input.stem().string());
  if (name != stem + ".SAV" && name != stem + ".BAK") return false;
  std::error_code ignored;
  // The path is made absolute first because a bare file name has an empty parent. weakly_canonical
  // then resolves the part that exists, so two spellings of one folder compare equal.
  const auto folder = [&](const std::filesystem::path& p) {
    return std::filesystem::weakly_canonical(std::filesystem::absolute(p, ignored).parent_path(),
                                             ignored);
  };
  return folder(output) == folder(input);
}

}  // namespace

bool HasInputFileExtension(const std::filesystem::path& name) {
  const std::string text = name.filename().string();
  // Four characters suffice: a file called just ".ZUB" counts too, though path::extension() would
  // find no extension in it.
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
    // The comparison of normalised names works without the files existing; equivalent compares the
    // files themselves and so finds links and second hard links.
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
  if (HasInputFileExtension(output) || HasInputFileExtension(WhereLinksLead(output)))
    return std::string(option) + " darf keine Eingabe-Datei (.ZUB) sein: \"" +
           output.filename().string() + "\"";
  for (const std::filesystem::path& input : inputs)
    if (IsCopyOf(output, input) || IsCopyOf(WhereLinksLead(output), input))
      return std::string(option) +
             " darf keine Sicherung einer Eingabe-Datei (.SAV, .BAK) sein: \"" +
             output.filename().string() + "\"";
  return std::nullopt;
}

}  // namespace mulvorak
