// The files the programs make for the pupil (reports, pictures of the screen, the replay
// runner's snapshots and copies), all created one way. Each file is written to a new copy
// beside its name (CreateCopy: exclusively, without following links or blocking), made durable,
// and only then put at its name; so nothing half-written is ever at a name, and a link, FIFO,
// device or folder at the name is never opened, written through or waited on. The links on the
// way to the folder are resolved by ResolvePath, which refuses one that another user planted in
// a shared folder. Files written together land together or not at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace screen {

// Why an output file was not written.
enum class OutputReason {
  kOk,
  kNoFreeName,     // every name offered was taken
  kNameTooLong,    // the path, or a part of it, is too long
  kDiskFull,       // no room on the disk, or the user's quota is used up
  kNotWritable,    // the folder may not be written, or its disk is read-only
  kFolderMissing,  // the folder, or a part of its path, is missing or no folder
  kInTheWay,       // a link, FIFO, device or folder stands at the name
  kOthersFile,     // another user's file stands at the name
  kForeignLink,    // a link on the way that another user planted in a shared folder
  kOther,          // anything else (a disk error); `detail` tells
};

// One file: the text after the common name (".pdf") and its bytes.
struct OutputFile {
  std::string suffix;
  std::string_view bytes;
};

struct OutputResult {
  OutputReason reason = OutputReason::kOk;
  std::string detail;  // for standard error: the system's own words for the failure
  std::string path;    // the first file's path as written, when all were
  bool Ok() const { return reason == OutputReason::kOk; }
};

// Writes each file as FOLDER/NAME followed by its suffix, replacing what stands at such a name
// only when that is a regular file of this user (never through a link).
OutputResult ReplaceOutputFiles(const std::string& folder, const std::string& name,
                                const std::vector<OutputFile>& files);

// Writes the files under the first of NAME, NAME-2, ... NAME-`names` at which none of them
// exists, never over anything: a name with any kind of file at it is passed over.
OutputResult SaveNewOutputFiles(const std::string& folder, const std::string& name,
                                const std::vector<OutputFile>& files, int names = 99);

}  // namespace screen
