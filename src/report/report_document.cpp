/*
 * Collects what the cover says about who made the report and from which file, and checks that the
 * names can be printed. ReportDocumentOf fills the facts from one read of the file, so the time
 * stamp and the digest belong together. DialogueReportDocument goes through it only when the
 * stored lines match the computed ones; otherwise a note takes the place of digest and change
 * time.
 */
#include "report/report_document.hpp"

#include <cstdio>
#include <cstdlib>

#include "data/blanks.hpp"
#include "data/digest.hpp"
#include "study/selftest.hpp"

namespace mulvorak {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, and a std::string cannot be made from null.
  return value ? value : "";
}

// The masks keep a field padded with blanks to its width; the file may hold it without them.
bool SameInputs(const LineArray& a, const LineArray& b) {
  for (int line = 1; line <= kDataLines; ++line)
    if (WithoutTrailingBlanks(a[line]) != WithoutTrailingBlanks(b[line])) return false;
  return true;
}

}  // namespace

ReportSigners SignersFromEnvironment() {
  return {Environment("MULVORAK_AUTHOR"), Environment("MULVORAK_CHECKER")};
}

// Steps from character to character by the length its lead byte announces: "ü" is C3 BC, C3 & E0
// is C0, so two bytes. An empty text passes, which leaves the field blank.
bool IsPrintableUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80             ? 1
                       : (c & 0xE0) == 0xC0 ? 2
                       : (c & 0xF0) == 0xE0 ? 3
                       : (c & 0xF8) == 0xF0 ? 4
                                            : 0;
    // The size test comes before the loop below reads the following bytes; a text cut off inside a
    // character fails here.
    if (length == 0 || i + length > text.size() || c < 0x20 || c == 0x7F) return false;
    // C0 and C1 would spell a character below 80 in two bytes: C0 8A would bring a line feed past
    // the control code test.
    if (length == 2 && c < 0xC2) return false;  // an overlong form
    for (int k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

std::string SignersProblem(const ReportSigners& signers, std::string_view authorSource,
                           std::string_view checkerSource) {
  const char* what = " ist kein lesbarer UTF-8-Text";
  if (!IsPrintableUtf8(signers.author)) return std::string(authorSource) + what;
  if (!IsPrintableUtf8(signers.checker)) return std::string(checkerSource) + what;
  return {};
}

std::string FileChangeText(const timespec& modified) {
  std::tm local{};
  const std::time_t seconds = modified.tv_sec;
  // localtime_r gives null for a time it cannot break down; the text is then empty.
  if (!localtime_r(&seconds, &local)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

std::string SelfTestLine() {
  const std::string command = " (mulvorak --selftest)";
  const auto folder = FindVerificationFolder();
  if (!folder) return "Verifikation: keine Prüffälle gefunden" + command;
  const SelfTestSummary run = RunSelfTest(*folder, ShippedCases());
  if (run.passed == 0 && run.failed == 0) return "Verifikation: keine Prüffälle gefunden" + command;
  std::string line = "Verifikation: " + std::to_string(run.passed) +
                     (run.passed == 1 ? " Fall" : " Fälle") + " bestanden";
  // 28 passed and 1 failed give "28 Fälle bestanden, 1 nicht bestanden".
  if (run.failed > 0) line += ", " + std::to_string(run.failed) + " nicht bestanden";
  return line + command;
}

ReportDocument ReportDocumentOf(const FileRead& file, const ReportSigners& signers,
                                std::string_view revision) {
  ReportDocument doc;
  doc.author = signers.author;
  doc.checker = signers.checker;
  doc.revision = revision;
  doc.programVersion = MULVORAK_VERSION;
  doc.fileChanged = FileChangeText(file.stamp.modified);
  doc.fileDigest = Sha256Hex(file.bytes);
  return doc;
}

ReportDocument DialogueReportDocument(const std::filesystem::path& dataFile,
                                      const LineArray& computedLines,
                                      const ReportSigners& signers) {
  const FileRead read = ReadWholeFile(dataFile);
  LineArray stored;
  // The bytes compared are the bytes digested, since the file is not read a second time.
  if (read.error == FileError::None && ReadDataFile(read.bytes, stored) > 0 &&
      SameInputs(stored, computedLines))
    return ReportDocumentOf(read, signers, "");
  ReportDocument doc;
  doc.author = signers.author;
  doc.checker = signers.checker;
  doc.programVersion = MULVORAK_VERSION;
  // A file that was read but yields no lines gets the first note too.
  doc.fileNote = read.error == FileError::None
                     ? "Eingaben nicht gespeichert (weichen von der Datei ab)"
                     : "Datei nicht lesbar";
  return doc;
}

}  // namespace mulvorak
