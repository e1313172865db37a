// Files kept in memory, with a seam that makes a chosen step fail: for tests, and for
// backends that keep the data file somewhere other than a disk.
#pragma once

#include <map>
#include <string>

#include "screen/backend.h"

namespace screen {

enum class FileStep { OpenRead, Read, OpenWrite, Write, Flush, Close, Rename };

class MemoryFileSystem : public FileSystem {
 public:
  FileStatus OpenRead(const std::string& name) override;
  FileStatus Read(char* buffer, std::size_t capacity, std::size_t& got) override;
  FileStatus OpenWrite(const std::string& name) override;
  FileStatus Write(std::string_view bytes) override;
  FileStatus Flush() override;
  FileStatus Close() override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;

  // Makes the `nth` (1-based) call of `step` from now on fail with `status`.
  void FailAt(FileStep step, int nth, FileStatus status);
  // How many times `step` has been called.
  int Calls(FileStep step) const { return calls_.count(step) ? calls_.at(step) : 0; }

  std::map<std::string, std::string> files;  // name -> contents

 private:
  bool Failing(FileStep step, FileStatus& status);
  std::map<FileStep, int> calls_;
  std::map<FileStep, std::pair<int, FileStatus>> failures_;
  std::string openName_;
  std::string content_;  // being read or written
  std::size_t readAt_ = 0;
  enum class Mode { Closed, Reading, Writing } mode_ = Mode::Closed;
};

}  // namespace screen
