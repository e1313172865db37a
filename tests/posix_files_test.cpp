// The data file on a real disk: a save replaces the file whole, and real failures (a read-only
// folder, a directory in the file's place, an unreadable file) leave the old file byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "screen/backends/headless/headless_backend.h"
#include "screen/posix_file_system.h"
#include "screen/screen.h"

namespace fs = std::filesystem;
using screen::FileMode;

namespace {

struct Disk {
  fs::path dir;
  explicit Disk(const std::string& name) {
    dir = fs::temp_directory_path() / ("incline-files-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Disk() {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
};

// A save through the facade: the status of the first failing step, or 0.
screen::FileStatus Save(const fs::path& dir) {
  screen::PosixFileSystem files(dir.string());
  screen::HeadlessBackend backend({}, {}, files, nullptr, nullptr);
  screen::Screen s(backend);
  screen::FileStatus status = s.OpenFile("ZAVELIN.DAT", FileMode::Write);
  if (status != 0) return status;
  s.WriteTextLine("Header");
  s.WriteNumberLine(0.5f);
  return s.CloseFile();
}

screen::FileStatus OpenForReading(const fs::path& dir) {
  screen::PosixFileSystem files(dir.string());
  screen::HeadlessBackend backend({}, {}, files, nullptr, nullptr);
  screen::Screen s(backend);
  screen::FileStatus status = s.OpenFile("ZAVELIN.DAT", FileMode::Read);
  std::string item;
  if (status == 0) status = s.ReadItem(item);
  s.CloseFile();
  return status;
}

// Runs `body` without the superuser's right to ignore permissions: in a child process as the
// unprivileged user when the tests run as root. Returns body's result.
int WithoutPrivileges(const std::function<int()>& body) {
  if (geteuid() != 0) return body();
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(250);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 251;
}

}  // namespace

TEST(PosixFiles, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
  Disk d("save");
  d.Write("ZAVELIN.DAT", "old\r\n");
  ASSERT_EQ(Save(d.dir), 0);
  EXPECT_EQ(d.Read("ZAVELIN.DAT"), "Header\r\n .5 \r\n");
  EXPECT_FALSE(fs::exists(d.dir / "ZAVELIN.DAT.new"));
  EXPECT_EQ(OpenForReading(d.dir), 0);
  fs::remove(d.dir / "ZAVELIN.DAT");
  EXPECT_EQ(OpenForReading(d.dir), 53);
}

TEST(PosixFiles, DirectoryInPlaceOfTheFile) {
  Disk d("isdir");
  fs::create_directories(d.dir / "ZAVELIN.DAT");
  EXPECT_EQ(OpenForReading(d.dir), screen::file_status::kNotRegular);
  EXPECT_EQ(Save(d.dir), screen::file_status::kNotRegular);
  EXPECT_TRUE(fs::is_directory(d.dir / "ZAVELIN.DAT"));
  EXPECT_FALSE(fs::exists(d.dir / "ZAVELIN.DAT.new"));
}

TEST(PosixFiles, ReadOnlyFolderKeepsTheOldFile) {
  Disk d("readonly");
  d.Write("ZAVELIN.DAT", "old\r\n");
  fs::permissions(d.dir / "ZAVELIN.DAT", fs::perms::all);  // only the folder stands in the way
  fs::permissions(d.dir, fs::perms::owner_all | fs::perms::others_all);
  fs::permissions(d.dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
  EXPECT_EQ(WithoutPrivileges([&] { return Save(d.dir); }), 70);
  EXPECT_EQ(d.Read("ZAVELIN.DAT"), "old\r\n");
  EXPECT_FALSE(fs::exists(d.dir / "ZAVELIN.DAT.new"));
}

TEST(PosixFiles, UnreadableFileReportsPermission) {
  Disk d("unreadable");
  fs::permissions(d.dir, fs::perms::all);
  d.Write("ZAVELIN.DAT", "old\r\n");
  fs::permissions(d.dir / "ZAVELIN.DAT", fs::perms::none);
  EXPECT_EQ(WithoutPrivileges([&] { return OpenForReading(d.dir); }), 70);
  fs::permissions(d.dir / "ZAVELIN.DAT", fs::perms::owner_read);
  EXPECT_EQ(d.Read("ZAVELIN.DAT"), "old\r\n");
}
