#include "screen/backends/files/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <vector>

namespace screen {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path
constexpr std::string_view kCopyAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kCopyLetters = 6;
constexpr std::string_view kCopySuffix = ".tmp";

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path from its parts: "/" and the parts for an absolute one, "." for an empty relative one.
std::string JoinPath(bool absolute, const std::vector<std::string>& parts) {
  std::string path = absolute ? "/" : "";
  for (const std::string& part : parts) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
  }
  return path.empty() ? "." : path;
}

// Adds the parts of `path` to the stack `todo`, the first part on top.
void PushParts(const std::string& path, std::vector<std::string>& todo) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    if (slash > at) parts.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  todo.insert(todo.end(), parts.rbegin(), parts.rend());
}

// Whether the link `link`, found in the link-free folder `folder`, may be followed. In a sticky
// folder that everyone may write, only a link of this user or of the folder's owner is: anyone
// could have planted any other (the rule Linux applies with fs.protected_symlinks, which not
// every machine has on).
FileStatus MayFollow(const std::string& folder, const struct stat& link) {
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return StatusFromErrno(errno);
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  if (!shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid) return file_status::kOk;
  return file_status::kForeignLink;
}

}  // namespace

FileStatus ResolvePath(const std::string& path, std::string& resolved) {
  bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string> done;  // parts already resolved: none of them is a link
  std::vector<std::string> todo;  // parts still to resolve, the next on top
  PushParts(path, todo);
  int hops = 0;
  while (!todo.empty()) {
    const std::string part = todo.back();
    todo.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      // The parts before it hold no link, so going up is going up on the disk.
      if (!done.empty() && done.back() != "..") {
        done.pop_back();
      } else if (!absolute) {
        done.push_back(part);
      }
      continue;
    }
    const std::string folder = JoinPath(absolute, done);
    done.push_back(part);
    const std::string here = JoinPath(absolute, done);
    struct stat st {};
    if (::lstat(here.c_str(), &st) != 0) {
      if (errno != ENOENT) return StatusFromErrno(errno);
      // Not there (yet): the rest is taken as it stands, and opening it tells what is missing.
      done.insert(done.end(), todo.rbegin(), todo.rend());
      break;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    done.pop_back();
    if (++hops > kMaxLinks) return file_status::kLinkLoop;
    const FileStatus allowed = MayFollow(folder, st);
    if (allowed != file_status::kOk) return allowed;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(here.c_str(), target.data(), target.size());
    if (n < 0) return StatusFromErrno(errno);
    if (static_cast<std::size_t>(n) >= target.size()) return file_status::kBadName;
    target.resize(static_cast<std::size_t>(n));
    if (target.empty()) return file_status::kNotFound;
    if (target.front() == '/') {
      absolute = true;
      done.clear();
    }
    PushParts(target, todo);
  }
  resolved = JoinPath(absolute, done);
  return file_status::kOk;
}

namespace {

// Root may write any file, so for root a file that no one may write counts as protected.
bool WriteProtected(const std::string& path, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

std::string CopyLetters() {
  unsigned char bytes[kCopyLetters] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static unsigned long counter = 0;
    unsigned long long mix = static_cast<unsigned long long>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             (static_cast<unsigned long long>(::getpid()) << 32) ^ ++counter;
    for (unsigned char& b : bytes) {
      mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string letters;
  for (unsigned char b : bytes) letters.push_back(kCopyAlphabet[b % kCopyAlphabet.size()]);
  return letters;
}

}  // namespace

void RemoveLeftCopies(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsCopyName(entry->d_name, base)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid()) {
      continue;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat again {};
      if (::lstat(path.c_str(), &again) == 0 && again.st_ino == opened.st_ino &&
          again.st_dev == opened.st_dev) {
        ::unlink(path.c_str());
      }
    }
    ::close(fd);
  }
  ::closedir(dir);
}

int CreateCopy(const std::string& folder, const std::string& base, mode_t mode, NewCopy& copy) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = folder + "/" + base + "." + CopyLetters() + std::string(kCopySuffix);
    const int fd =
        ::open(temp.c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    // The lock tells a later save that this copy's writer is alive. A save that took it in the
    // moment before it was taken here has removed the copy: then another name is tried.
    // On a folder without locks this fails, and left copies are then never removed.
    ::flock(fd, LOCK_EX);
    struct stat made {};
    if (::fstat(fd, &made) != 0 || made.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    copy.fd = fd;
    copy.path = temp;
    copy.device = made.st_dev;
    copy.inode = made.st_ino;
    return 0;
  }
  return EEXIST;
}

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
    case ELOOP:
      return file_status::kLinkLoop;
    default:
      return file_status::kDeviceIo;
  }
}

bool IsCopyName(std::string_view file, std::string_view name) {
  if (file.size() != name.size() + 1 + kCopyLetters + kCopySuffix.size()) return false;
  if (file.substr(0, name.size()) != name || file[name.size()] != '.') return false;
  if (file.substr(file.size() - kCopySuffix.size()) != kCopySuffix) return false;
  const std::string_view letters = file.substr(name.size() + 1, kCopyLetters);
  return std::all_of(letters.begin(), letters.end(),
                     [](char c) { return kCopyAlphabet.find(c) != std::string_view::npos; });
}

PosixFileSystem::PosixFileSystem(std::string directory) : directory_(std::move(directory)) {}

PosixFileSystem::~PosixFileSystem() {
  Close();
  Abandon();
}

std::string PosixFileSystem::Path(const std::string& name) const {
  return directory_.empty() ? name : directory_ + "/" + name;
}

bool PosixFileSystem::FolderGone() const {
  struct stat st {};
  const std::string folder = directory_.empty() ? "." : directory_;
  if (::stat(folder.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  return st.st_nlink == 0;  // removed while it is still the current directory
}

FileStatus PosixFileSystem::OpenRead(const std::string& name) {
  Close();
  readMode_ = 0;
  std::string path;
  const FileStatus resolved = ResolvePath(Path(name), path);
  if (resolved != file_status::kOk) return resolved;
  // Without blocking, so that a FIFO or a device in the file's place cannot hold the program;
  // the path holds no link, and a link put there since is not followed either.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT && FolderGone()) return file_status::kFolderMissing;
    return StatusFromErrno(error);
  }
  struct stat st {};
  FileStatus status = file_status::kOk;
  if (::fstat(fd, &st) != 0) {
    status = StatusFromErrno(errno);
  } else if (!S_ISREG(st.st_mode)) {
    status = file_status::kNotRegular;
  } else if (st.st_size > static_cast<off_t>(kMaxDataFileBytes)) {
    status = file_status::kTooLarge;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      status = StatusFromErrno(errno);
    }
  }
  if (status != file_status::kOk) {
    ::close(fd);
    return status;
  }
  readFd_ = fd;
  readTotal_ = 0;
  readMode_ = st.st_mode & 07777;
  return file_status::kOk;
}

FileStatus PosixFileSystem::Read(char* buffer, std::size_t capacity, std::size_t& got) {
  got = 0;
  if (readFd_ < 0) return file_status::kDeviceIo;
  // One byte past the limit tells a file that grew too large after it was opened.
  const std::size_t room = kMaxDataFileBytes + 1 - std::min(readTotal_, kMaxDataFileBytes);
  for (;;) {
    const ssize_t n = ::read(readFd_, buffer, std::min(capacity, room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return StatusFromErrno(errno);
    readTotal_ += static_cast<std::size_t>(n);
    if (readTotal_ > kMaxDataFileBytes) return file_status::kTooLarge;
    got = static_cast<std::size_t>(n);
    return file_status::kOk;
  }
}

FileStatus PosixFileSystem::Close() {
  if (readFd_ < 0) return file_status::kOk;
  const int result = ::close(readFd_);
  readFd_ = -1;
  return result == 0 ? file_status::kOk : StatusFromErrno(errno);
}

FileStatus PosixFileSystem::BeginReplace(const std::string& name) {
  Abandon();
  std::string target;
  const FileStatus status = ResolvePath(Path(name), target);
  if (status != file_status::kOk) return status;
  struct stat old {};
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return StatusFromErrno(errno);
  if (exists && !S_ISREG(old.st_mode)) return file_status::kNotRegular;
  if (exists && WriteProtected(target, old)) return file_status::kWriteProtected;
  return StartCopy(target, exists ? static_cast<int>(old.st_mode & 07777) : -1);
}

FileStatus PosixFileSystem::BeginReplaceName(const std::string& name) {
  Abandon();
  // The links on the way to the folder are followed as for the file; the name itself is not.
  std::string folder;
  const FileStatus status = ResolvePath(directory_.empty() ? "." : directory_, folder);
  if (status != file_status::kOk) return status;
  const std::string target = folder + "/" + name;
  struct stat old {};
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return StatusFromErrno(errno);
  // A link or a file is replaced by the rename; a folder, FIFO or device stays where it is.
  if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) return file_status::kNotRegular;
  // The copy gets the permissions of the file it copies, when that was just read.
  return StartCopy(target, (readMode_ & 0777) != 0 ? static_cast<int>(readMode_ & 0777) : 0600);
}

FileStatus PosixFileSystem::StartCopy(const std::string& target, int mode) {
  const std::string folder = FolderOf(target);
  const std::string base = BaseOf(target);
  RemoveLeftCopies(folder, base);
  NewCopy copy;
  const int error = CreateCopy(folder, base, 0644, copy);
  if (error != 0) {
    if (error == ENOENT) return file_status::kFolderMissing;
    return error == EEXIST ? file_status::kDeviceIo : StatusFromErrno(error);
  }
  if (mode >= 0 && ::fchmod(copy.fd, static_cast<mode_t>(mode)) != 0) {
    const FileStatus status = StatusFromErrno(errno);
    ::unlink(copy.path.c_str());
    ::close(copy.fd);
    return status;
  }
  writeFd_ = copy.fd;
  lockFd_ = ::dup(copy.fd);
  tempPath_ = copy.path;
  tempDevice_ = copy.device;
  tempInode_ = copy.inode;
  targetPath_ = target;
  folder_ = folder;
  return file_status::kOk;
}

FileStatus PosixFileSystem::Write(std::string_view bytes) {
  if (writeFd_ < 0) return file_status::kDeviceIo;
  while (!bytes.empty()) {
    const ssize_t n = ::write(writeFd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return StatusFromErrno(errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return file_status::kOk;
}

FileStatus PosixFileSystem::Commit() {
  if (writeFd_ < 0) return file_status::kDeviceIo;
  FileStatus status = file_status::kOk;
  if (::fsync(writeFd_) != 0) status = StatusFromErrno(errno);
  const int closed = ::close(writeFd_);
  writeFd_ = -1;
  if (status == file_status::kOk && closed != 0) status = StatusFromErrno(errno);
  if (status == file_status::kOk && ::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
    status = errno == ENOENT ? file_status::kFolderMissing : StatusFromErrno(errno);
  }
  if (status != file_status::kOk) {
    Abandon();
    return status;
  }
  tempPath_.clear();
  ::close(lockFd_);
  lockFd_ = -1;
  // The rename itself survives a power cut only once the folder is on the disk. The new
  // contents are in place already, so a folder that cannot be synced is no failure of the save.
  const int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return file_status::kOk;
}

void PosixFileSystem::Abandon() {
  if (writeFd_ >= 0) ::close(writeFd_);
  writeFd_ = -1;
  if (!tempPath_.empty()) {
    struct stat st {};
    if (::lstat(tempPath_.c_str(), &st) == 0 && st.st_dev == tempDevice_ &&
        st.st_ino == tempInode_) {
      ::unlink(tempPath_.c_str());
    }
    tempPath_.clear();
  }
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

}  // namespace screen
