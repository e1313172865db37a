// Files kept in memory, with a seam that makes a chosen step fail: for tests, and for
// backends that keep the data file somewhere other than a disk.
#pragma once

#include <map>
#include <string>

#include "screen/backend.h"

namespace screen {

// The steps that can be made to fail. A replacement's steps: OpenWrite creates the new copy
// (BeginReplace), Write fills it, and Commit makes it durable (Flush), closes it (Close) and
// puts it in place (Rename). Close also counts the close of a file that was read.
enum class FileStep { OpenRead, Read, OpenWrite, Write, Flush, Close, Rename };

class MemoryFileSystem : public FileSystem {
 public:
  FileStatus OpenRead(const std::string& name) override;
  FileStatus Read(char* buffer, std::size_t capacity, std::size_t& got) override;
  FileStatus Close() override;
  FileStatus BeginReplace(const std::string& name) override;
  FileStatus Write(std::string_view bytes) override;
  FileStatus Commit() override;
  void Abandon() override;

  // Makes the `nth` (1-based) call of `step` from now on fail with `status`.
  void FailAt(FileStep step, int nth, FileStatus status);
  // How many times `step` has been called.
  int Calls(FileStep step) const { return calls_.count(step) ? calls_.at(step) : 0; }
  // The name of the new copy being written ("NAME.000001.tmp", a new number each time), or
  // empty when no replacement is pending.
  const std::string& PendingName() const { return tempName_; }

  // name -> contents; a pending new copy is an entry of its own until it is committed.
  std::map<std::string, std::string> files;

 private:
  bool Failing(FileStep step, FileStatus& status);
  std::map<FileStep, int> calls_;
  std::map<FileStep, std::pair<int, FileStatus>> failures_;
  std::string readContent_;
  std::size_t readAt_ = 0;
  bool reading_ = false;
  std::string targetName_;  // the file a pending copy replaces
  std::string tempName_;
  int copies_ = 0;
};

}  // namespace screen
