// CSV as the batch commands and the web front end write it, in two dialects: the plain one
// (comma, decimal point) and the German one that German spreadsheets open in columns
// (semicolon, decimal comma, a UTF-8 byte order mark before the first row). Every writer of
// CSV builds its rows with CsvLine, so that both dialects follow the same rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mulvorak {

enum class CsvDialect { kPlain, kGerman };

// The dialect a --csv option names: nothing after --csv is the plain one, "de" the German
// one; nothing for any other text.
std::optional<CsvDialect> CsvDialectNamed(std::string_view name);

// What the output starts with: the UTF-8 byte order mark in the German dialect, else nothing.
std::string_view CsvStart(CsvDialect dialect);

// One row, cell by cell, ended by a line feed. Texts are UTF-8.
class CsvLine {
 public:
  explicit CsvLine(CsvDialect dialect) : dialect_(dialect) {}
  // A text, in double quotes (a quote doubled) when it holds the separator, a quote or a
  // line end.
  CsvLine& Text(std::string_view text);
  // A number given as its shortest decimal text ("0.913", "-1.5e-05"): its decimal point
  // becomes the dialect's decimal mark.
  CsvLine& Number(std::string_view decimal);
  // An empty cell (a value that was not computed).
  CsvLine& Empty() { return Text({}); }
  // The row with its line end.
  std::string End() const { return text_ + "\n"; }

 private:
  void Separate();
  CsvDialect dialect_;
  std::string text_;
  bool first_ = true;
};

}  // namespace mulvorak
