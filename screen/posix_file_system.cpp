/*
 * Maps the file operations onto POSIX calls, with names resolved under directory_ and errno values
 * turned into file statuses. One descriptor, fd_, serves both reading and writing; it is -1 when
 * no file is open, and opening another file closes the current one first.
 */
#include "screen/posix_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace screen {

FileStatus StatusFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return file_status::kNotFound;
    case ENAMETOOLONG:
    case EINVAL:
      return file_status::kBadName;
    case EACCES:
    case EPERM:
    case EROFS:
      return file_status::kPermission;
    case ENOSPC:
    case EDQUOT:
      return file_status::kDiskFull;
    case EISDIR:
    case ENOTDIR:
      return file_status::kPathAccess;
    default:
      return file_status::kDeviceIo;
  }
}

PosixFileSystem::PosixFileSystem(std::string directory) : directory_(std::move(directory)) {}

PosixFileSystem::~PosixFileSystem() {
  if (fd_ >= 0) ::close(fd_);
}

std::string PosixFileSystem::Path(const std::string& name) const {
  // An empty directory leaves the name as given; "data" and "x" give "data/x".
  return directory_.empty() ? name : directory_ + "/" + name;
}

FileStatus PosixFileSystem::OpenRead(const std::string& name) {
  if (fd_ >= 0) Close();
  fd_ = ::open(Path(name).c_str(), O_RDONLY | O_CLOEXEC);
  return fd_ < 0 ? StatusFromErrno(errno) : file_status::kOk;
}

FileStatus PosixFileSystem::Read(char* buffer, std::size_t capacity, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return file_status::kDeviceIo;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, capacity);
    // A signal can interrupt the call before any byte is read, which is no failure, so it is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return StatusFromErrno(errno);
    got = static_cast<std::size_t>(n);
    return file_status::kOk;
  }
}

FileStatus PosixFileSystem::OpenWrite(const std::string& name) {
  if (fd_ >= 0) Close();
  // O_TRUNC empties an existing file as soon as it is opened, before the first Write.
  fd_ = ::open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd_ < 0 ? StatusFromErrno(errno) : file_status::kOk;
}

FileStatus PosixFileSystem::Write(std::string_view bytes) {
  if (fd_ < 0) return file_status::kDeviceIo;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return StatusFromErrno(errno);
    // write may take fewer bytes than asked: if 60 of 100 go out, the loop continues with the
    // other 40.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return file_status::kOk;
}

FileStatus PosixFileSystem::Flush() {
  if (fd_ < 0) return file_status::kDeviceIo;
  // fsync waits until the system has passed the file's data to the device, which write alone does
  // not ensure.
  return ::fsync(fd_) == 0 ? file_status::kOk : StatusFromErrno(errno);
}

FileStatus PosixFileSystem::Close() {
  if (fd_ < 0) return file_status::kOk;
  const int result = ::close(fd_);
  // The descriptor is forgotten even if close failed, so the destructor cannot close a number that
  // may since belong to another file.
  fd_ = -1;
  return result == 0 ? file_status::kOk : StatusFromErrno(errno);
}

FileStatus PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  // rename replaces an existing target in one step, so its name refers to either the old file or
  // the new one.
  return std::rename(Path(from).c_str(), Path(to).c_str()) == 0 ? file_status::kOk
                                                                : StatusFromErrno(errno);
}

void PosixFileSystem::Remove(const std::string& name) {
  ::unlink(Path(name).c_str());
}

}  // namespace screen
