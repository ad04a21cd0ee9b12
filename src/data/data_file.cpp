#include "data/data_file.hpp"

namespace mulvorak {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

bool IsLineEnd(char c) { return c == kCr || c == kLf; }

// Moves past one line end at `pos` (CR LF, LF alone or CR alone), if there is one.
void SkipLineEnd(std::string_view bytes, std::size_t& pos) {
  if (pos < bytes.size() && bytes[pos] == kCr) {
    ++pos;
    if (pos < bytes.size() && bytes[pos] == kLf) ++pos;
  } else if (pos < bytes.size() && bytes[pos] == kLf) {
    ++pos;
  }
}

// Reads one value starting at `pos` and leaves `pos` at the start of the next value.
std::string ReadOneValue(std::string_view bytes, std::size_t& pos) {
  while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
  std::string value;
  if (pos < bytes.size() && bytes[pos] == '"') {
    // Quoted: up to the next quote (or, if it is missing, the end of the line); whatever
    // follows on the line is skipped.
    ++pos;
    while (pos < bytes.size() && bytes[pos] != '"' && !IsLineEnd(bytes[pos])) {
      value += bytes[pos++];
    }
    while (pos < bytes.size() && !IsLineEnd(bytes[pos])) ++pos;
    SkipLineEnd(bytes, pos);
    return value;
  }
  // Unquoted: up to the next comma or the end of the line, trailing blanks removed; after a
  // comma the next value starts on the same line.
  while (pos < bytes.size() && bytes[pos] != ',' && !IsLineEnd(bytes[pos])) {
    value += bytes[pos++];
  }
  if (pos < bytes.size() && bytes[pos] == ',') {
    ++pos;
  } else {
    SkipLineEnd(bytes, pos);
  }
  const std::size_t last = value.find_last_not_of(' ');
  value.erase(last == std::string::npos ? 0 : last + 1);
  return value;
}

// The file line format has no escape: a double quote would end the value early and a line
// end would shift every later line, so both are replaced in the written text.
char WritableByte(char c) {
  if (c == '"') return '\'';
  if (IsLineEnd(c)) return ' ';
  return c;
}

}  // namespace

int ReadDataFile(std::string_view bytes, LineArray& lines) {
  std::size_t pos = 0;
  int count = 0;
  while (pos < bytes.size() && count < kDataLines) {
    ++count;
    lines[count] = ReadOneValue(bytes, pos);
  }
  return count;
}

std::string WriteDataFile(const LineArray& lines) {
  std::string out;
  for (int n = 1; n <= kDataLines; ++n) {
    out += '"';
    for (char c : lines[n]) out += WritableByte(c);
    out += "\"\r\n";
  }
  return out;
}

}  // namespace mulvorak
