/*
 * Keeps files as strings in a map and can make a chosen step fail. Reading works on a snapshot
 * taken at opening, while a replacement grows in a temporary entry of the same map until Commit
 * moves it over the target or Abandon erases it. A non-empty tempName_ marks a pending
 * replacement.
 */
#include "screen/backends/files/memory_file_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace screen {

// Counts from the calls already made: after 3 calls, nth = 1 fails the fourth. A step holds one
// planned failure, so a second plan replaces the first.
void MemoryFileSystem::FailAt(FileStep step, int nth, FileStatus status) {
  failures_[step] = {Calls(step) + nth, status};
}

// Counts the call whether or not it fails, and sets status only when it returns true. A planned
// failure is used up once it strikes.
bool MemoryFileSystem::Failing(FileStep step, FileStatus& status) {
  const int call = ++calls_[step];
  auto it = failures_.find(step);
  if (it == failures_.end() || it->second.first != call) return false;
  status = it->second.second;
  failures_.erase(it);
  return true;
}

FileStatus MemoryFileSystem::OpenRead(const std::string& name) {
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::OpenRead, status)) return status;
  auto it = files.find(name);
  if (it == files.end()) return file_status::kNotFound;
  readContent_ = it->second;
  readAt_ = 0;
  reading_ = true;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Read(char* buffer, std::size_t capacity, std::size_t& got) {
  got = 0;
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::Read, status)) return status;
  if (!reading_) return file_status::kDeviceIo;
  // Never passes the end: 100 bytes read with a capacity of 64 give 64, 36 and then 0.
  got = std::min(capacity, readContent_.size() - readAt_);
  std::memcpy(buffer, readContent_.data() + readAt_, got);
  readAt_ += got;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Close() {
  FileStatus status = file_status::kOk;
  const bool failed = Failing(FileStep::Close, status);
  // Reading ends even when the close is made to fail.
  reading_ = false;
  return failed ? status : file_status::kOk;
}

FileStatus MemoryFileSystem::BeginReplace(const std::string& name) {
  Abandon();
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::OpenWrite, status)) return status;
  char number[16];
  // The remainder keeps the number at six digits, so the suffix with its terminator needs 12 of
  // the 16 bytes.
  std::snprintf(number, sizeof number, ".%06d.tmp", ++copies_ % 1000000);
  targetName_ = name;
  tempName_ = name + number;
  // Creates the entry at once, so committing without any Write leaves an empty file.
  files[tempName_].clear();
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Write(std::string_view bytes) {
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::Write, status)) return status;
  if (tempName_.empty()) return file_status::kDeviceIo;
  files[tempName_].append(bytes);
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Commit() {
  if (tempName_.empty()) return file_status::kDeviceIo;
  FileStatus status = file_status::kOk;
  // Stops at the first failing step, so the steps after it are not counted as called.
  if (Failing(FileStep::Flush, status) || Failing(FileStep::Close, status) ||
      Failing(FileStep::Rename, status)) {
    Abandon();
    return status;
  }
  files[targetName_] = std::move(files[tempName_]);
  files.erase(tempName_);
  tempName_.clear();
  return file_status::kOk;
}

void MemoryFileSystem::Abandon() {
  if (tempName_.empty()) return;
  files.erase(tempName_);
  tempName_.clear();
}

}  // namespace screen
