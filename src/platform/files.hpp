// Whole-file input and output: an input file is read in one piece, and saving replaces a file
// atomically (a temporary file in the same folder, renamed over the old one), so a failed save
// never leaves a truncated or mixed file behind.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace mulvorak {

enum class FileError {
  None,
  NotFound,      // the file (or a folder on its path) does not exist
  IsDirectory,   // the name is a folder
  NoPermission,  // the folder may not be written (no new file can be made there)
  ReadOnly,      // the file exists and may not be written
  DiskFull,      // no space left, or the quota is used up
  Other,         // any other input/output failure
  NoReadPermission,  // the file exists and may not be read
};

// Codes of the fatal-error handler for each failure (file not found is 53; the others appear
// only in the unexpected-error message):
//   NotFound 53, IsDirectory 75, NoPermission 70, NoReadPermission 70, ReadOnly 70,
//   DiskFull 61, Other 57, None 0.
int FileErrorCode(FileError error);
// Code of the failure "the input file holds nothing to read".
inline constexpr int kErrorEmptyFile = 62;

// Short German reason, code page 437 ("Datei nicht vorhanden", ...); empty for None.
std::string FileErrorReason(FileError error);

// The failure an errno value stands for, when writing or when reading.
FileError FileErrorFromErrno(int error, bool writing);

struct FileRead {
  FileError error = FileError::None;
  std::string bytes;  // the whole file when error is None
};

FileRead ReadWholeFile(const std::filesystem::path& path);

// Test seam: the save fails with `error` (an errno value) as soon as `failAfterBytes` bytes of
// the new contents have been written (or all of them, if there are fewer), as a full disk or
// a failing device would make it fail.
struct WriteFaultInjection {
  std::size_t failAfterBytes = 0;
  int error = 0;
};

// Replaces (or creates) the file with exactly `bytes`. The old file stays byte-identical
// unless None is returned; no temporary file is left behind. A symbolic link is followed: the
// file it names is replaced and the link kept. The replaced file keeps its permission bits.
// An existing target that is neither a regular file nor a folder (a device, a pipe) is not
// replaced (Other).
FileError WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                          const WriteFaultInjection* faults = nullptr);

}  // namespace mulvorak
