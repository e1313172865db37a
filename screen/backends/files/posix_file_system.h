// The data file on a real disk, in one directory (the current one for the program).
// Every step goes through the handles of folders: the path is walked one part at a time with
// openat, each link resolved by the program's own rule, and the file is then opened, replaced
// and synced relative to the handle of the folder that holds it, so that nothing is decided on
// one path and done on another.
// Reading opens without blocking and takes only regular files of at most kMaxDataFileBytes.
// A replacement is written to a new copy with a unique name beside the file (beside the file a
// link points to, so the link stays), created exclusively without following links, then made
// durable, renamed over the file, and the rename made durable by a sync of the folder.
// A link that another user planted in a shared (sticky, world-writable) folder is refused,
// whatever the system's own setting says.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "screen/backend.h"

namespace screen {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::string directory = ".");
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  FileStatus OpenRead(const std::string& name) override;
  unsigned ReadPermissions() const override { return readPermissions_; }
  FileStatus Read(char* buffer, std::size_t capacity, std::size_t& got) override;
  FileStatus Close() override;
  FileStatus BeginReplace(const std::string& name) override;
  FileStatus BeginReplaceName(const std::string& name, unsigned permissions) override;
  FileStatus Write(std::string_view bytes) override;
  FileStatus Commit() override;
  void Abandon() override;

 private:
  std::string Path(const std::string& name) const;
  bool FolderGone() const;
  // The new copy of the file `name` in the folder `folder` (a handle; `folderPath` is its path
  // without links), given exactly the permission bits `mode`, or, without one, those that the
  // umask leaves of kNewFileMode.
  FileStatus StartCopy(int folder, const std::string& folderPath, const std::string& name,
                       std::optional<mode_t> mode);

  std::string directory_;
  int readFd_ = -1;
  std::size_t readTotal_ = 0;
  unsigned readPermissions_ = 0;  // of the file open for reading
  int writeFd_ = -1;
  int lockFd_ = -1;    // holds the new copy's lock until it is renamed or removed
  int folderFd_ = -1;  // the handle of the folder of the pending copy and of its target
  std::string tempName_;
  std::string tempPath_;
  dev_t tempDevice_ = 0;
  ino_t tempInode_ = 0;
  std::string targetName_;
};

// The permission bits a new file is created with, less the umask.
constexpr mode_t kNewFileMode = 0644;

// Resolves every link on the way to `path` as the kernel would, except that in a sticky folder
// that everyone may write a link is followed only when this user or the folder's owner made it
// (kForeignLink otherwise). `resolved` holds no link; its last parts need not exist yet. The
// walk is the one the file system's reads and saves make, one folder handle after another.
FileStatus ResolvePath(const std::string& path, std::string& resolved);

// Maps an errno value to the file status the program reports.
FileStatus StatusFromErrno(int error);

// A new copy being written: its descriptor (which holds the copy's lock), path and identity.
struct NewCopy {
  int fd = -1;
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
};

// Creates a new copy for FOLDER/BASE beside it, under a unique name of IsCopyName's form,
// exclusively, without following links or blocking, with permission bits `mode` less the umask,
// and locked for as long as its descriptor is open. 0, or the errno value of the failure.
int CreateCopy(const std::string& folder, const std::string& base, mode_t mode, NewCopy& copy);

// Removes new copies of `base` in `folder` that a run left behind when it was killed: only
// regular files of this user whose writer is gone (no one holds their lock). Nothing is read
// from them, and links, FIFOs and other things with such a name are left alone.
void RemoveLeftCopies(const std::string& folder, const std::string& base);

// True when `file` is a name of a new copy of `name`: `name`, a point, six letters or
// digits, ".tmp" (ZAVELIN.DAT.k3Xq9Z.tmp).
bool IsCopyName(std::string_view file, std::string_view name);

}  // namespace screen
