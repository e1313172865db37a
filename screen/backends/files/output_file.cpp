#include "screen/backends/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "screen/backends/files/posix_file_system.h"

namespace screen {

namespace {

OutputResult Failure(OutputReason reason, std::string detail) {
  OutputResult r;
  r.reason = reason;
  r.detail = std::move(detail);
  return r;
}

OutputResult FromErrno(int error) {
  OutputReason reason = OutputReason::kOther;
  switch (error) {
    case ENAMETOOLONG:
      reason = OutputReason::kNameTooLong;
      break;
    case ENOSPC:
    case EDQUOT:
      reason = OutputReason::kDiskFull;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      reason = OutputReason::kNotWritable;
      break;
    case ENOENT:
    case ENOTDIR:
      reason = OutputReason::kFolderMissing;
      break;
    case EISDIR:
      reason = OutputReason::kInTheWay;
      break;
    default:
      break;
  }
  return Failure(reason, std::strerror(error));
}

// The failure of resolving the folder's path, in the words of its status.
OutputResult FromStatus(FileStatus status) {
  switch (status) {
    case file_status::kForeignLink:
      return Failure(OutputReason::kForeignLink,
                     "a link on the way to the folder belongs to another user");
    case file_status::kLinkLoop:
      return FromErrno(ELOOP);
    case file_status::kBadName:
      return FromErrno(ENAMETOOLONG);
    case file_status::kPermission:
      return FromErrno(EACCES);
    case file_status::kNotFound:
      return FromErrno(ENOENT);
    case file_status::kPathAccess:
      return FromErrno(ENOTDIR);
    default:
      return FromErrno(EIO);
  }
}

// What stands at `path` when nothing may be put there in its place; kOk when the name is free or
// holds a regular file of this user.
OutputResult Replaceable(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    return errno == ENOENT ? OutputResult{} : FromErrno(errno);
  }
  const char* kind = nullptr;
  if (S_ISLNK(st.st_mode)) {
    kind = "a link";
  } else if (S_ISFIFO(st.st_mode)) {
    kind = "a FIFO";
  } else if (S_ISDIR(st.st_mode)) {
    kind = "a folder";
  } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    kind = "a device";
  } else if (!S_ISREG(st.st_mode)) {
    kind = "a socket";
  }
  const std::string name = path.substr(path.rfind('/') + 1);
  if (kind != nullptr) {
    return Failure(OutputReason::kInTheWay,
                   std::string(kind) + " is at " + name + ", left as it is");
  }
  if (st.st_uid != ::geteuid()) {
    return Failure(OutputReason::kOthersFile, name + " belongs to another user, left as it is");
  }
  return {};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The new copies of one set of files, removed unless they were all put in place.
class Copies {
 public:
  explicit Copies(std::string folder) : folder_(std::move(folder)) {}
  ~Copies() {
    for (Entry& e : entries_) {
      // Only while the name still holds this copy: whatever stands there else is not ours.
      if (!e.placed.empty()) Remove(e.placed, e.written ? e.writtenCopy : e.copy);
      Remove(e.copy.path, e.copy);
      if (e.copy.fd >= 0) ::close(e.copy.fd);
    }
  }
  Copies(const Copies&) = delete;
  Copies& operator=(const Copies&) = delete;

  // Writes each file to a new copy named after FOLDER/BASE+suffix, durable on the disk.
  OutputResult Write(const std::string& base, const std::vector<OutputFile>& files) {
    for (const OutputFile& f : files) {
      RemoveLeftCopies(folder_, base + f.suffix);
      entries_.push_back({});
      Entry& e = entries_.back();
      e.bytes = f.bytes;
      const int error = CreateCopy(folder_, base + f.suffix, 0666, e.copy);
      if (error != 0) return FromErrno(error);
      if (!WriteAll(e.copy.fd, f.bytes) || ::fsync(e.copy.fd) != 0) return FromErrno(errno);
    }
    return {};
  }

  // Renames every copy over FOLDER/BASE+suffix.
  OutputResult Replace(const std::string& base, const std::vector<OutputFile>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string target = folder_ + "/" + base + files[i].suffix;
      if (::rename(entries_[i].copy.path.c_str(), target.c_str()) != 0) return FromErrno(errno);
      entries_[i].placed = target;
    }
    return Done(base, files);
  }

  // Puts every copy at FOLDER/BASE+suffix where nothing stands; false in `taken` when one of
  // the names holds something, and then none of the copies is left at its name.
  OutputResult PlaceNew(const std::string& base, const std::vector<OutputFile>& files,
                        bool& taken) {
    taken = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string target = folder_ + "/" + base + files[i].suffix;
      const int error = PutNew(entries_[i], target);
      if (error == 0) continue;
      TakeBack();
      if (error == EEXIST) {
        taken = true;
        return {};
      }
      return FromErrno(error);
    }
    return Done(base, files);
  }

 private:
  struct Entry {
    NewCopy copy;
    std::string_view bytes;
    std::string placed;    // the name the copy stands at
    bool written = false;  // the bytes were written at `placed` itself, not the copy renamed
    NewCopy writtenCopy;   // then the file at `placed`
  };

  static void Remove(const std::string& path, const NewCopy& copy) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && st.st_dev == copy.device && st.st_ino == copy.inode) {
      ::unlink(path.c_str());
    }
  }

  // 0 when the copy stands at `target`, EEXIST when something else does, or the errno value.
  static int PutNew(Entry& e, const std::string& target) {
    if (::renameat2(AT_FDCWD, e.copy.path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
        0) {
      e.placed = target;
      return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that rename: a second link to the copy, then the copy's own name
    // removed; where there are no links either, the bytes go into the name made exclusively.
    if (::link(e.copy.path.c_str(), target.c_str()) == 0) {
      e.placed = target;
      ::unlink(e.copy.path.c_str());
      return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return errno;
    const int fd =
        ::open(target.c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    struct stat made {};
    ::fstat(fd, &made);
    const bool ok = WriteAll(fd, e.bytes) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) {
      ::unlink(target.c_str());
      return error;
    }
    e.placed = target;
    e.written = true;
    e.writtenCopy = NewCopy{-1, target, made.st_dev, made.st_ino};
    return 0;
  }

  // Moves every copy put at a name so far back to its own name.
  void TakeBack() {
    for (Entry& e : entries_) {
      if (e.placed.empty()) continue;
      if (e.written) {
        Remove(e.placed, e.writtenCopy);
      } else {
        struct stat st {};
        if (::lstat(e.placed.c_str(), &st) == 0 && st.st_dev == e.copy.device &&
            st.st_ino == e.copy.inode && ::lstat(e.copy.path.c_str(), &st) != 0) {
          ::rename(e.placed.c_str(), e.copy.path.c_str());
        } else {
          Remove(e.placed, e.copy);
        }
      }
      e.placed.clear();
      e.written = false;
    }
  }

  // All in place: the copies are no longer removed, and the folder's new names made durable.
  OutputResult Done(const std::string& base, const std::vector<OutputFile>& files) {
    for (Entry& e : entries_) {
      if (e.written) Remove(e.copy.path, e.copy);
      e.placed.clear();
      e.copy.device = 0;
      e.copy.inode = 0;
    }
    const int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      ::fsync(folderFd);
      ::close(folderFd);
    }
    OutputResult r;
    r.path = folder_ + "/" + base + (files.empty() ? "" : files.front().suffix);
    return r;
  }

  std::string folder_;
  std::vector<Entry> entries_;
};

// The folder with every link on its way resolved.
OutputResult Resolve(const std::string& folder, std::string& resolved) {
  const FileStatus status = ResolvePath(folder.empty() ? "." : folder, resolved);
  if (status != file_status::kOk) return FromStatus(status);
  return {};
}

}  // namespace

OutputResult ReplaceOutputFiles(const std::string& folder, const std::string& name,
                                const std::vector<OutputFile>& files) {
  std::string resolved;
  OutputResult r = Resolve(folder, resolved);
  for (std::size_t i = 0; r.Ok() && i < files.size(); ++i) {
    r = Replaceable(resolved + "/" + name + files[i].suffix);
  }
  if (!r.Ok()) return r;
  Copies copies(resolved);
  r = copies.Write(name, files);
  if (!r.Ok()) return r;
  // Looked at again just before the renames: what was put at a name meanwhile is not replaced.
  for (std::size_t i = 0; r.Ok() && i < files.size(); ++i) {
    r = Replaceable(resolved + "/" + name + files[i].suffix);
  }
  if (!r.Ok()) return r;
  r = copies.Replace(name, files);
  if (r.Ok()) r.path = (folder.empty() ? "." : folder) + "/" + name + files.front().suffix;
  return r;
}

OutputResult SaveNewOutputFiles(const std::string& folder, const std::string& name,
                                const std::vector<OutputFile>& files, int names) {
  std::string resolved;
  OutputResult r = Resolve(folder, resolved);
  if (!r.Ok()) return r;
  Copies copies(resolved);
  r = copies.Write(name, files);
  if (!r.Ok()) return r;
  for (int n = 1; n <= names; ++n) {
    const std::string base = n > 1 ? name + "-" + std::to_string(n) : name;
    bool taken = false;
    r = copies.PlaceNew(base, files, taken);
    if (!r.Ok()) return r;
    if (!taken) {
      r.path = (folder.empty() ? "." : folder) + "/" + base + files.front().suffix;
      return r;
    }
  }
  return Failure(OutputReason::kNoFreeName, "every name from " + name + " to " + name + "-" +
                                                std::to_string(names) + " is taken");
}

}  // namespace screen
