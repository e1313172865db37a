// The data file on a real disk, in one directory (the current one for the program).
#pragma once

#include <string>

#include "screen/backend.h"

namespace screen {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::string directory = ".");
  ~PosixFileSystem() override;
  FileStatus OpenRead(const std::string& name) override;
  FileStatus Read(char* buffer, std::size_t capacity, std::size_t& got) override;
  FileStatus OpenWrite(const std::string& name) override;
  FileStatus Write(std::string_view bytes) override;
  FileStatus Flush() override;
  FileStatus Close() override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;

 private:
  std::string Path(const std::string& name) const;
  std::string directory_;
  int fd_ = -1;
};

// Maps an errno value to the file status the program reports.
FileStatus StatusFromErrno(int error);

}  // namespace screen
