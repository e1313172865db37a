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
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace screen {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path
constexpr std::string_view kCopyAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kCopyLetters = 6;
constexpr std::string_view kCopySuffix = ".tmp";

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

// A descriptor that closes itself.
class Handle {
 public:
  Handle() = default;
  explicit Handle(int fd) : fd_(fd) {}
  Handle(Handle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Reset(); }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Where a walk of a path led: a handle (O_PATH) for each part, none of them a link.
struct Place {
  bool absolute = false;
  Handle base;                     // "/", or the current folder for a relative path
  std::vector<std::string> parts;  // the parts, resolved
  std::vector<Handle> handles;     // handles[i] is parts[0..i]; the last is empty when not there
  // A folder on the way is not there: `parts` ends with the rest of the path as it stood, and
  // has no handles for those parts.
  bool folderMissing = false;

  std::string Path() const { return JoinPath(absolute, parts); }
  // The place itself: the handle of the last part, or the base.
  int Self() const { return handles.empty() ? base.Get() : handles.back().Get(); }
  // The folder that holds the last part, and the last part's name ("." for the base itself).
  int Folder() const { return handles.size() < 2 ? base.Get() : handles[handles.size() - 2].Get(); }
  std::string Name() const { return parts.empty() ? "." : parts.back(); }
  std::string FolderPath() const {
    if (parts.empty()) return Path();
    return JoinPath(absolute, std::vector<std::string>(parts.begin(), parts.end() - 1));
  }
};

Handle OpenBase(bool absolute) {
  return Handle(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Whether the link `link`, found in the folder `folder` (a handle), may be followed. In a sticky
// folder that everyone may write, only a link of this user or of the folder's owner is: anyone
// could have planted any other (the rule Linux applies with fs.protected_symlinks, which not
// every machine has on).
FileStatus MayFollow(int folder, const struct stat& link) {
  struct stat dir {};
  if (::fstat(folder, &dir) != 0) return StatusFromErrno(errno);
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  if (!shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid) return file_status::kOk;
  return file_status::kForeignLink;
}

// Walks `path` one part at a time, each opened by openat relative to the handle of the part
// before it and never through a link: a link is read through its own handle and followed, when
// the rule above allows it, by walking its target in its place. The owner and the target of a
// link and the folder it lies in are taken from the handles the walk holds, so nothing can be
// swapped between the check and the step. Going up ("..") returns to the handle of the part
// before, which holds no link, so going up is going up on the disk.
FileStatus Walk(const std::string& path, Place& place) {
  place = Place{};
  place.absolute = !path.empty() && path.front() == '/';
  place.base = OpenBase(place.absolute);
  if (!place.base.Valid()) return StatusFromErrno(errno);
  std::vector<std::string> todo;  // parts still to walk, the next on top
  PushParts(path, todo);
  int hops = 0;
  while (!todo.empty()) {
    std::string part = std::move(todo.back());
    todo.pop_back();
    if (part == ".") continue;
    const int here = place.Self();
    if (part == "..") {
      if (!place.parts.empty() && place.parts.back() != "..") {
        place.parts.pop_back();
        place.handles.pop_back();
      } else if (!place.absolute) {
        Handle up(::openat(here, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!up.Valid()) return StatusFromErrno(errno);
        place.parts.push_back(std::move(part));
        place.handles.push_back(std::move(up));
      }
      continue;
    }
    Handle node(::openat(here, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!node.Valid()) {
      if (errno != ENOENT) return StatusFromErrno(errno);
      // Not there (yet): the rest is taken as it stands, and the step after tells what is missing.
      place.parts.push_back(std::move(part));
      if (todo.empty()) {
        place.handles.emplace_back();
      } else {
        place.folderMissing = true;
        place.parts.insert(place.parts.end(), todo.rbegin(), todo.rend());
      }
      break;
    }
    struct stat st {};
    if (::fstat(node.Get(), &st) != 0) return StatusFromErrno(errno);
    if (!S_ISLNK(st.st_mode)) {
      place.parts.push_back(std::move(part));
      place.handles.push_back(std::move(node));
      continue;
    }
    if (++hops > kMaxLinks) return file_status::kLinkLoop;
    const FileStatus allowed = MayFollow(here, st);
    if (allowed != file_status::kOk) return allowed;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(node.Get(), "", target.data(), target.size());
    if (n < 0) return StatusFromErrno(errno);
    if (static_cast<std::size_t>(n) >= target.size()) return file_status::kBadName;
    target.resize(static_cast<std::size_t>(n));
    if (target.empty()) return file_status::kNotFound;
    if (target.front() == '/') {
      place.absolute = true;
      place.parts.clear();
      place.handles.clear();
      place.base = OpenBase(true);
      if (!place.base.Valid()) return StatusFromErrno(errno);
    }
    PushParts(target, todo);
  }
  return file_status::kOk;
}

// The one size rule: a file larger than the largest data file is not read, whether it is found
// so at the open or grows past it while it is read.
FileStatus SizeStatus(std::uint64_t bytes) {
  return bytes > kMaxDataFileBytes ? file_status::kTooLarge : file_status::kOk;
}

}  // namespace

FileStatus ResolvePath(const std::string& path, std::string& resolved) {
  Place place;
  const FileStatus status = Walk(path, place);
  if (status == file_status::kOk) resolved = place.Path();
  return status;
}

namespace {

// Root may write any file, so for root a file that no one may write counts as protected.
bool WriteProtected(int folder, const std::string& name, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
  return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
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

// Removes new copies of `base` in `folder` (a handle) that a run left behind when it was killed:
// only regular files of this user whose writer is gone (no one holds their lock). Nothing is
// read from them, and links, FIFOs and other things with such a name are left alone.
void RemoveLeftCopies(int folder, const std::string& base) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsCopyName(entry->d_name, base)) continue;
    const char* name = entry->d_name;
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid()) {
      continue;
    }
    const int fd =
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat again {};
      if (::fstatat(folder, name, &again, AT_SYMLINK_NOFOLLOW) == 0 &&
          again.st_ino == opened.st_ino && again.st_dev == opened.st_dev) {
        ::unlinkat(folder, name, 0);
      }
    }
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace

void RemoveLeftCopies(const std::string& folder, const std::string& base) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (dir < 0) return;
  RemoveLeftCopies(dir, base);
  ::close(dir);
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
  Place place;
  const FileStatus walked = Walk(Path(name), place);
  if (walked != file_status::kOk) return walked;
  // Without blocking, so that a FIFO or a device in the file's place cannot hold the program;
  // the walk found no link at the name, and one put there since is not followed either.
  const int fd = place.folderMissing
                     ? (errno = ENOENT, -1)
                     : ::openat(place.Folder(), place.Name().c_str(),
                                O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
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
  } else if (status = SizeStatus(static_cast<std::uint64_t>(st.st_size));
             status == file_status::kOk) {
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
  readPermissions_ = st.st_mode & 07777;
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
    if (const FileStatus size = SizeStatus(readTotal_); size != file_status::kOk) return size;
    got = static_cast<std::size_t>(n);
    return file_status::kOk;
  }
}

FileStatus PosixFileSystem::Close() {
  readPermissions_ = 0;
  if (readFd_ < 0) return file_status::kOk;
  const int result = ::close(readFd_);
  readFd_ = -1;
  return result == 0 ? file_status::kOk : StatusFromErrno(errno);
}

FileStatus PosixFileSystem::BeginReplace(const std::string& name) {
  Abandon();
  Place place;
  const FileStatus status = Walk(Path(name), place);
  if (status != file_status::kOk) return status;
  if (place.folderMissing) return file_status::kFolderMissing;
  const std::string target = place.Name();
  struct stat old {};
  const bool exists = ::fstatat(place.Folder(), target.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return StatusFromErrno(errno);
  if (exists && !S_ISREG(old.st_mode)) return file_status::kNotRegular;
  if (exists && WriteProtected(place.Folder(), target, old)) return file_status::kWriteProtected;
  // A file that is there keeps its permission bits.
  return StartCopy(place.Folder(), place.FolderPath(), target,
                   exists ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt);
}

FileStatus PosixFileSystem::BeginReplaceName(const std::string& name, unsigned permissions) {
  Abandon();
  // The links on the way to the folder are followed as for the file; the name itself is not.
  Place folder;
  const FileStatus status = Walk(directory_.empty() ? "." : directory_, folder);
  if (status != file_status::kOk) return status;
  if (folder.folderMissing || folder.Self() < 0) return file_status::kFolderMissing;
  struct stat old {};
  const bool exists = ::fstatat(folder.Self(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return StatusFromErrno(errno);
  // A link or a file is replaced by the rename; a folder, FIFO or device stays where it is.
  if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) return file_status::kNotRegular;
  const mode_t mode = static_cast<mode_t>(permissions & 0777);
  return StartCopy(folder.Self(), folder.Path(), name, mode != 0 ? mode : 0600);
}

FileStatus PosixFileSystem::StartCopy(int folder, const std::string& folderPath,
                                      const std::string& name, std::optional<mode_t> mode) {
  FileStatus status = file_status::kOk;
  RemoveLeftCopies(folder, name);

  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = name + "." + CopyLetters() + std::string(kCopySuffix);
    const int fd =
        ::openat(folder, temp.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kNewFileMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      if (errno == ENOENT) return file_status::kFolderMissing;
      return StatusFromErrno(errno);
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
    const int held = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (held < 0 || (mode && ::fchmod(fd, *mode) != 0)) {
      status = StatusFromErrno(errno);
      if (held >= 0) ::close(held);
      ::unlinkat(folder, temp.c_str(), 0);
      ::close(fd);
      return status;
    }
    writeFd_ = fd;
    lockFd_ = ::dup(fd);
    folderFd_ = held;
    tempName_ = temp;
    tempPath_ = folderPath + "/" + temp;
    tempDevice_ = made.st_dev;
    tempInode_ = made.st_ino;
    targetName_ = name;
    return file_status::kOk;
  }
  return file_status::kDeviceIo;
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
  if (status == file_status::kOk &&
      ::renameat(folderFd_, tempName_.c_str(), folderFd_, targetName_.c_str()) != 0) {
    status = errno == ENOENT ? file_status::kFolderMissing : StatusFromErrno(errno);
  }
  if (status != file_status::kOk) {
    Abandon();
    return status;
  }
  tempName_.clear();
  tempPath_.clear();
  ::close(lockFd_);
  lockFd_ = -1;
  // The rename itself survives a power cut only once the folder is on the disk. The new
  // contents are in place already, so a folder that cannot be synced is no failure of the save.
  const int synced = ::openat(folderFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (synced >= 0) {
    ::fsync(synced);
    ::close(synced);
  }
  ::close(folderFd_);
  folderFd_ = -1;
  return file_status::kOk;
}

void PosixFileSystem::Abandon() {
  if (writeFd_ >= 0) ::close(writeFd_);
  writeFd_ = -1;
  if (!tempName_.empty()) {
    struct stat st {};
    if (::fstatat(folderFd_, tempName_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        st.st_dev == tempDevice_ && st.st_ino == tempInode_) {
      ::unlinkat(folderFd_, tempName_.c_str(), 0);
    }
    tempName_.clear();
    tempPath_.clear();
  }
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  if (folderFd_ >= 0) ::close(folderFd_);
  folderFd_ = -1;
}

}  // namespace screen
