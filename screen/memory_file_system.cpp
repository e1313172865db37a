/*
 * Keeps files as strings in a map and works on one open file through content_: a read gets a copy
 * of the stored bytes, and a write gathers there until Flush or Close stores it under openName_.
 * The operations that return a status first ask Failing, which counts the call and delivers a
 * failure planned with FailAt.
 */
#include "screen/memory_file_system.h"

#include <algorithm>
#include <cstring>

namespace screen {

// Turns the relative count into an absolute call number: after three calls, nth 1 makes the fourth
// fail. A new plan for the same step replaces the old one.
void MemoryFileSystem::FailAt(FileStep step, int nth, FileStatus status) {
  failures_[step] = {Calls(step) + nth, status};
}

bool MemoryFileSystem::Failing(FileStep step, FileStatus& status) {
  const int call = ++calls_[step];
  auto it = failures_.find(step);
  if (it == failures_.end() || it->second.first != call) return false;
  status = it->second.second;
  // Each planned failure happens once; the following call of the step works again.
  failures_.erase(it);
  return true;
}

FileStatus MemoryFileSystem::OpenRead(const std::string& name) {
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::OpenRead, status)) return status;
  auto it = files.find(name);
  if (it == files.end()) return file_status::kNotFound;
  content_ = it->second;
  readAt_ = 0;
  openName_ = name;
  mode_ = Mode::Reading;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Read(char* buffer, std::size_t capacity, std::size_t& got) {
  got = 0;
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::Read, status)) return status;
  if (mode_ != Mode::Reading) return file_status::kDeviceIo;
  // At the end of the content this gives 0 bytes with kOk, which is how a reader learns of the
  // end.
  got = std::min(capacity, content_.size() - readAt_);
  std::memcpy(buffer, content_.data() + readAt_, got);
  readAt_ += got;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::OpenWrite(const std::string& name) {
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::OpenWrite, status)) return status;
  // Creates the file or empties the existing one at once, before anything is written.
  files[name].clear();
  content_.clear();
  openName_ = name;
  mode_ = Mode::Writing;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Write(std::string_view bytes) {
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::Write, status)) return status;
  if (mode_ != Mode::Writing) return file_status::kDeviceIo;
  content_.append(bytes);
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Flush() {
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::Flush, status)) return status;
  // Stores everything written so far and keeps the file open, so later writes extend the same
  // content.
  if (mode_ == Mode::Writing) files[openName_] = content_;
  return file_status::kOk;
}

FileStatus MemoryFileSystem::Close() {
  FileStatus status = file_status::kOk;
  const bool failed = Failing(FileStep::Close, status);
  // A failed close stores nothing, but bytes stored by an earlier Flush remain, and the file is
  // closed either way.
  if (mode_ == Mode::Writing && !failed) files[openName_] = content_;
  mode_ = Mode::Closed;
  return failed ? status : file_status::kOk;
}

FileStatus MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  FileStatus status = file_status::kOk;
  if (Failing(FileStep::Rename, status)) return status;
  auto it = files.find(from);
  if (it == files.end()) return file_status::kNotFound;
  files[to] = it->second;
  files.erase(from);
  return file_status::kOk;
}

void MemoryFileSystem::Remove(const std::string& name) {
  files.erase(name);
}

}  // namespace screen
