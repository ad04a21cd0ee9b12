// JSON Lines: one JSON document to a line, as a batch run over many input files writes them,
// so that a reader takes the files' documents line by line.
#pragma once

#include <string>
#include <string_view>

namespace mulvorak {

// The document on one line, ended by a line feed: each line end outside a string is dropped
// with the indentation that follows it, and a line that ended after a comma goes on after a
// blank. Texts, numbers and the order of the members stay as they are.
std::string JsonLine(std::string_view document);

// A line without the file's name first (the document of a failed check: {"verdict": ...,
// "error": ...}) with it in front, {"file": NAME, ...}, so that a reader of many files' lines
// knows whose each is; a line that starts with it as it is.
std::string WithFileMember(std::string line, std::string_view fileName);

// The line of an input file that could not be read, in a run over many files:
// {"file": NAME as typed, "error": {"kind": "file", "message": why}}.
std::string FileErrorJsonLine(std::string_view typedName, std::string_view message);

}  // namespace mulvorak
