// Links at the data file's name on a real disk, made by a second user: which folders count as
// shared, and a link that another user swaps in while the file is being opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "screen/backends/files/posix_file_system.h"

namespace fs = std::filesystem;
namespace st = screen::file_status;

namespace {

constexpr uid_t kOther = 65534;  // the second user: a pupil who shares the folder

struct Scratch {
  fs::path dir;
  explicit Scratch(const std::string& name) {
    dir = fs::temp_directory_path() / ("incline-links-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms(0755));
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

void WriteFile(const fs::path& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, fs::perms(mode));
}

// The file's bytes through the file system of `folder`, or the status that refused them.
std::string ReadThrough(screen::PosixFileSystem& files, screen::FileStatus& status) {
  std::string bytes;
  status = files.OpenRead("ZAVELIN.DAT");
  char buffer[256];
  std::size_t got = 0;
  while (status == st::kOk && (status = files.Read(buffer, sizeof buffer, got)) == st::kOk &&
         got > 0) {
    bytes.append(buffer, got);
  }
  files.Close();
  return bytes;
}

}  // namespace

// A folder is shared when it is sticky and everyone may write it: only there is another user's
// link at ZAVELIN.DAT refused. A sticky folder that only its owner (or group) may write, and a
// folder everyone may write that is not sticky, follow it.
TEST(PosixLinks, OnlyAStickyFolderEveryoneMayWriteRefusesAnotherUsersLink) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t linkOwner;
    screen::FileStatus status;
  } cases[] = {
      {"sticky, everyone may write", 01777, kOther, st::kForeignLink},
      {"sticky, everyone may write, the folder owner's link", 01777, 0, st::kOk},
      {"sticky, the group may write", 01775, kOther, st::kOk},
      {"sticky, only the owner may write", 01755, kOther, st::kOk},
      {"everyone may write, not sticky", 0777, kOther, st::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch s("rule");
    fs::create_directory(s.dir / "class");
    fs::create_directory(s.dir / "teacher");
    WriteFile(s.dir / "teacher" / "ZAVELIN.DAT", "the teacher's settings\r\n", 0644);
    fs::create_symlink(s.dir / "teacher" / "ZAVELIN.DAT", s.dir / "class" / "ZAVELIN.DAT");
    ASSERT_EQ(lchown((s.dir / "class" / "ZAVELIN.DAT").c_str(), c.linkOwner, c.linkOwner), 0);
    fs::permissions(s.dir / "class", fs::perms(c.folderMode));

    screen::PosixFileSystem files((s.dir / "class").string());
    screen::FileStatus status = -1;
    const std::string bytes = ReadThrough(files, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(bytes, c.status == st::kOk ? "the teacher's settings\r\n" : "");
    EXPECT_EQ(files.BeginReplace("ZAVELIN.DAT"), c.status);
    files.Abandon();
    std::string resolved;
    EXPECT_EQ(screen::ResolvePath((s.dir / "class" / "ZAVELIN.DAT").string(), resolved), c.status);
  }
}

// In a shared folder another user keeps swapping ZAVELIN.DAT between a file of their own and a
// link to a file only this user may read. Each read gets the other user's file, or is refused:
// as another's link (84) when the link is there as the path is walked, or as a link (82) when
// it comes between the walk and the open. The private file is never read.
TEST(PosixLinks, ALinkSwappedInWhileTheFileIsOpenedIsNeverFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  // On one processor the swap meets the open only when the reader is preempted there.
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0 || CPU_COUNT(&cpus) < 2) {
    GTEST_SKIP() << "needs two processors, one for each user";
  }
  Scratch s("swap");
  fs::create_directory(s.dir / "class");
  fs::permissions(s.dir / "class", fs::perms(01777));
  const fs::path secret = s.dir / "private";
  WriteFile(secret, "this user's own private file\r\n", 0600);
  const fs::path name = s.dir / "class" / "ZAVELIN.DAT";
  const std::string theirs = "the other pupil's file\r\n";

  const pid_t swapper = fork();
  if (swapper == 0) {
    if (setgid(kOther) != 0 || setuid(kOther) != 0) _exit(250);
    alarm(20);
    const std::string file = (s.dir / "class" / "file.tmp").string();
    const std::string link = (s.dir / "class" / "link.tmp").string();
    for (;;) {
      const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || write(fd, theirs.data(), theirs.size()) < 0) _exit(251);
      close(fd);
      if (rename(file.c_str(), name.c_str()) != 0) _exit(252);
      if (symlink(secret.c_str(), link.c_str()) != 0) _exit(253);
      if (rename(link.c_str(), name.c_str()) != 0) _exit(254);
    }
  }
  ASSERT_GT(swapper, 0);

  std::map<screen::FileStatus, long> outcomes;
  long secretsRead = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  screen::PosixFileSystem files((s.dir / "class").string());
  // Until a link came between the walk and the open a few times, or at most five seconds.
  while (outcomes[st::kLinkLoop] < 20 && std::chrono::steady_clock::now() < end) {
    screen::FileStatus status = -1;
    const std::string bytes = ReadThrough(files, status);
    if (bytes.find("private") != std::string::npos) ++secretsRead;
    if (status == st::kOk && bytes != theirs) status = -2;  // neither file: shows as -2
    ++outcomes[status];
  }
  kill(swapper, SIGKILL);
  int wstatus = 0;
  waitpid(swapper, &wstatus, 0);
  EXPECT_TRUE(WIFSIGNALED(wstatus)) << "the swapper stopped with " << WEXITSTATUS(wstatus);

  std::string seen;
  for (const auto& [status, count] : outcomes) {
    seen += std::to_string(status) + ": " + std::to_string(count) + "  ";
  }
  EXPECT_EQ(secretsRead, 0) << seen;
  for (const auto& [status, count] : outcomes) {
    // A lookup that meets the rename may find no file at all (53): that refuses nothing either.
    EXPECT_TRUE(status == st::kOk || status == st::kForeignLink || status == st::kLinkLoop ||
                status == st::kNotFound)
        << "status " << status << " (" << count << " times); " << seen;
  }
  EXPECT_GT(outcomes[st::kForeignLink], 0) << seen;
  EXPECT_GT(outcomes[st::kLinkLoop], 0) << "no link came between the walk and the open; " << seen;
}
