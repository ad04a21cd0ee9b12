// No output replaces an input: the one check that every batch command (and the web front end)
// makes before it writes a report, a picture, JSON or CSV to a file named by the user.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mulvorak {

// Why `output` may not be written, in UTF-8 ("-o darf nicht die Eingabe-Datei selbst sein"),
// or nothing when it may. `option` names where the name came from ("-o", "MULVORAK_PRINTER").
// Refused: one of `inputs` by name, or the same file under another name (a link to it, a
// second hard link), and any name ending in ".ZUB" in any case, which is an input file's
// name whether or not it exists yet, also where a link leads to such a name, and the
// emergency copy NAME.SAV or the backup NAME.BAK beside an input NAME.ZUB. "-" (standard
// output) is never refused.
std::optional<std::string> OutputRefusal(std::string_view option,
                                         const std::filesystem::path& output,
                                         const std::vector<std::filesystem::path>& inputs);

// The first half of that rule alone: `output` is one of `inputs` (by name or as the same
// file). For a command that writes an input file itself (--design -o NEW).
std::optional<std::string> SameFileRefusal(std::string_view option,
                                           const std::filesystem::path& output,
                                           const std::vector<std::filesystem::path>& inputs);

// Whether a file name ends in ".ZUB", in any case.
bool HasInputFileExtension(const std::filesystem::path& name);

}  // namespace mulvorak
