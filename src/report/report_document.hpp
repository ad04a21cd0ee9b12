// What the PDF report's cover says about its making, gathered the same way for --print and
// for F8 in the dialogue, so that both give the same bytes: the input file's last change and
// SHA-256 digest, the program version, the names of who made and who checks the report (from
// --author and --checker, else MULVORAK_AUTHOR and MULVORAK_CHECKER) and the index.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/data_file.hpp"
#include "platform/files.hpp"
#include "report/report.hpp"

namespace mulvorak {

// The names of the environment, UTF-8 ("" where unset).
struct ReportSigners {
  std::string author, checker;
};
ReportSigners SignersFromEnvironment();

// True when a name can stand on the cover: UTF-8 without control characters.
bool IsPrintableUtf8(std::string_view text);

// Why the names cannot stand on the cover ("MULVORAK_AUTHOR ist kein lesbarer UTF-8-Text"),
// naming each by `authorSource` and `checkerSource`; empty when they can.
std::string SignersProblem(const ReportSigners& signers, std::string_view authorSource,
                           std::string_view checkerSource);

// "dd.mm.yyyy hh:mm" in local time.
std::string FileChangeText(const timespec& modified);

// The line the PDF report's cover cites the self-test with, from a run of the program's
// verification cases now: "Verifikation: 29 Fälle bestanden (mulvorak --selftest)", with the
// failed cases named when there are any, or that no cases were found.
std::string SelfTestLine();

// The facts of the input file read (bytes and stamp) that the calculation ran from.
ReportDocument ReportDocumentOf(const FileRead& file, const ReportSigners& signers,
                                std::string_view revision);

// The facts for the dialogue's report: the file on disk when it holds the lines computed (a
// field as the masks pad it counts as the same); when it does not (the inputs were changed and not saved, or the file is gone) no digest and
// a note that says so.
ReportDocument DialogueReportDocument(const std::filesystem::path& dataFile,
                                      const LineArray& computedLines, const ReportSigners& signers);

}  // namespace mulvorak
