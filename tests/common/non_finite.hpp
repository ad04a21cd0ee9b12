// How a non-finite number would give itself away in what the program shows or writes: "inf"
// or "nan" standing as a word of its own, in any case ("%inf", "-inf", " nan "), and null in
// JSON (the writer's text for such a number). Shared by the tests and the fuzz targets.
#pragma once

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace mulvorak::testing {

inline bool ShowsNonFinite(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto letter = [&](std::size_t i) {
    return std::isalpha(static_cast<unsigned char>(lower[i])) != 0;
  };
  for (const char* word : {"inf", "nan"})
    for (auto at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
      if ((at == 0 || !letter(at - 1)) && (at + 3 >= lower.size() || !letter(at + 3))) return true;
  return false;
}

// The one null that stands for no number: the load case of the verdict's governing check,
// which alpha-axial has none of ("case": null).
// The members whose null is a value of the document and no non-finite number: the load case of
// a ratio that has none, the uplift of a tank without ground water, its total anchoring
// without L-A and the location of a governing ratio of the uplift.
inline bool NullMayStand(const std::string& key) {
  return key == "case" || key == "uplift" || key == "R-erf-gesamt" || key == "location";
}
inline bool HoldsNull(const nlohmann::json& j) {
  if (j.is_null()) return true;
  if (j.is_object()) {
    for (const auto& [key, item] : j.items())
      if (!(NullMayStand(key) && item.is_null()) && HoldsNull(item)) return true;
  } else if (j.is_array()) {
    for (const auto& item : j)
      if (HoldsNull(item)) return true;
  }
  return false;
}

}  // namespace mulvorak::testing
