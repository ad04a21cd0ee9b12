/*
 * Folds an indented JSON document into one line by a character scan that only tracks whether it is
 * inside a string, and builds the file-named lines by joining text, without parsing.
 */
#include "report/json_lines.hpp"

#include <cstddef>

#include "report/json.hpp"

namespace mulvorak {

std::string JsonLine(std::string_view document) {
  std::string out;
  out.reserve(document.size());
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < document.size(); ++i) {
    const char c = document[i];
    if (inString) {
      out += c;
      // Tested first, so that the character after a backslash has no effect: the inner quote of
      // "a\"b" leaves the string open.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '\n') {
      while (i + 1 < document.size() && document[i + 1] == ' ') ++i;
      if (!out.empty() && out.back() == ',' && i + 1 < document.size()) out += ' ';
      continue;
    }
    if (c == '"') inString = true;
    out += c;
  }
  return out + "\n";
}

std::string WithFileMember(std::string line, std::string_view fileName) {
  // An exact match on the line's first characters, the blank after the colon included.
  if (line.starts_with("{") && !line.starts_with("{\"file\": "))
    line.insert(1, "\"file\": " + JsonString(fileName) + ", ");
  return line;
}

std::string FileErrorJsonLine(std::string_view typedName, std::string_view message) {
  return "{\"file\": " + JsonString(typedName) +
         ", \"error\": {\"kind\": \"file\", \"message\": " + JsonString(message) + "}}\n";
}

}  // namespace mulvorak
