// The data file on a real disk: a save replaces the file whole, and real failures (a read-only
// folder, a directory in the file's place, an unreadable file) leave the old file byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "screen/backends/files/posix_file_system.h"
#include "screen/data_file.h"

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
    std::error_code ignored;  // a case may have removed the folder
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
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
  // How many names the folder holds: 1 when a save left no new copy beside the file.
  long Entries() const { return std::distance(fs::directory_iterator(dir), {}); }
};

// A save through the data file: the status of the first failing step, or 0.
screen::FileStatus Save(const fs::path& dir) {
  screen::PosixFileSystem files(dir.string());
  screen::DataFile file(files);
  screen::FileStatus status = file.OpenFile("ZAVELIN.DAT", FileMode::Write);
  if (status != 0) return status;
  file.WriteTextLine("Header");
  file.WriteNumberLine(0.5f);
  return file.CloseFile();
}

screen::FileStatus OpenForReading(const fs::path& dir) {
  screen::PosixFileSystem files(dir.string());
  screen::DataFile file(files);
  screen::FileStatus status = file.OpenFile("ZAVELIN.DAT", FileMode::Read);
  std::string item;
  if (status == 0) status = file.ReadItem(item);
  file.CloseFile();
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
  EXPECT_EQ(d.Entries(), 1);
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
  EXPECT_EQ(d.Entries(), 1);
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
  EXPECT_EQ(d.Entries(), 1);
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

namespace {

namespace st = screen::file_status;

// The items of ZAVELIN.DAT through the data file, or the status of the first failing step.
struct Reading {
  screen::FileStatus status = -1;
  std::vector<std::string> items;
};

Reading ReadItems(const fs::path& dir) {
  screen::PosixFileSystem files(dir.string());
  screen::DataFile file(files);
  Reading r;
  r.status = file.OpenFile("ZAVELIN.DAT", FileMode::Read);
  for (std::string item; r.status == st::kOk;) {
    const screen::FileStatus status = file.ReadItem(item);
    if (status == st::kPastEnd) break;
    r.status = status;
    if (status == st::kOk) r.items.push_back(item);
  }
  file.CloseFile();
  return r;
}

bool IsFifo(const fs::path& p) {
  return fs::is_fifo(fs::symlink_status(p));
}
bool IsLink(const fs::path& p) {
  return fs::is_symlink(fs::symlink_status(p));
}

// The names in `dir`, sorted.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Ends the test process when a case hangs, so that a hang is a failure, not a stuck run.
struct HangGuard {
  HangGuard() { alarm(10); }
  ~HangGuard() { alarm(0); }
};

const std::string kSaved = "Header\r\n .5 \r\n";
const std::string kOld = "old\r\n";

}  // namespace

// What a shared folder can hold in place of the file or of its new copy. Each case is read,
// then saved; neither may hang, write outside the file, or leave a new copy behind.
TEST(PosixFiles, HostileFolderContents) {
  struct Case {
    const char* what;
    std::function<void(Disk&)> plant;
    screen::FileStatus read;
    screen::FileStatus save;
    std::function<void(Disk&)> check;  // after the save
  };
  const Case cases[] = {
      {"a FIFO as the file",
       [](Disk& d) { ASSERT_EQ(mkfifo((d.dir / "ZAVELIN.DAT").c_str(), 0644), 0); },
       st::kNotRegular, st::kNotRegular,
       [](Disk& d) { EXPECT_TRUE(IsFifo(d.dir / "ZAVELIN.DAT")); }},
      {"a link to /dev/zero",
       [](Disk& d) { fs::create_symlink("/dev/zero", d.dir / "ZAVELIN.DAT"); }, st::kNotRegular,
       st::kNotRegular,
       [](Disk& d) {
         EXPECT_TRUE(IsLink(d.dir / "ZAVELIN.DAT"));
         EXPECT_TRUE(fs::is_character_file("/dev/zero"));
       }},
      {"a 100 GB sparse file",
       [](Disk& d) {
         d.Write("ZAVELIN.DAT", "");
         fs::resize_file(d.dir / "ZAVELIN.DAT", 100ULL << 30);
       },
       st::kTooLarge, st::kOk, [](Disk& d) { EXPECT_EQ(d.Read("ZAVELIN.DAT"), kSaved); }},
      {"a directory as the file", [](Disk& d) { fs::create_directory(d.dir / "ZAVELIN.DAT"); },
       st::kNotRegular, st::kNotRegular,
       [](Disk& d) { EXPECT_TRUE(fs::is_directory(d.dir / "ZAVELIN.DAT")); }},
      {"a FIFO and a link under names of new copies",
       [](Disk& d) {
         d.Write("ZAVELIN.DAT", kOld);
         d.Write("victim", kOld);
         ASSERT_EQ(mkfifo((d.dir / "ZAVELIN.DAT.fifo00.tmp").c_str(), 0644), 0);
         ASSERT_EQ(mkfifo((d.dir / "ZAVELIN.DAT.new").c_str(), 0644), 0);
         fs::create_symlink("victim", d.dir / "ZAVELIN.DAT.link00.tmp");
       },
       st::kOk, st::kOk,
       [](Disk& d) {
         EXPECT_EQ(d.Read("ZAVELIN.DAT"), kSaved);
         EXPECT_EQ(d.Read("victim"), kOld);
         EXPECT_TRUE(IsFifo(d.dir / "ZAVELIN.DAT.fifo00.tmp"));
         EXPECT_TRUE(IsFifo(d.dir / "ZAVELIN.DAT.new"));
         EXPECT_TRUE(IsLink(d.dir / "ZAVELIN.DAT.link00.tmp"));
       }},
      {"a planted ZAVELIN.DAT.new link",
       [](Disk& d) {
         d.Write("victim", kOld);
         fs::create_symlink("victim", d.dir / "ZAVELIN.DAT.new");
       },
       st::kNotFound, st::kOk,
       [](Disk& d) {
         EXPECT_EQ(d.Read("ZAVELIN.DAT"), kSaved);
         EXPECT_EQ(d.Read("victim"), kOld);
         EXPECT_TRUE(IsLink(d.dir / "ZAVELIN.DAT.new"));
       }},
      {"a copy left by a killed run, and files that only look like one",
       [](Disk& d) {
         d.Write("ZAVELIN.DAT", kOld);
         d.Write("ZAVELIN.DAT.Left01.tmp", "half a sa");
         d.Write("ZAVELIN.DAT.new", "someone's");
         d.Write("ZAVELIN.DAT.left-1.tmp", "someone's");
         d.Write("OTHER.DAT.Left01.tmp", "someone's");
       },
       st::kOk, st::kOk,
       [](Disk& d) {
         EXPECT_EQ(Names(d.dir),
                   (std::vector<std::string>{"OTHER.DAT.Left01.tmp", "ZAVELIN.DAT",
                                             "ZAVELIN.DAT.left-1.tmp", "ZAVELIN.DAT.new"}));
         EXPECT_EQ(d.Read("ZAVELIN.DAT.new"), "someone's");
       }},
      {"ZAVELIN.DAT a link to a shared file in another folder",
       [](Disk& d) {
         fs::create_directory(d.dir / "shared");
         d.Write("shared/ZAVELIN.DAT", kOld);
         fs::create_symlink("shared/ZAVELIN.DAT", d.dir / "ZAVELIN.DAT");
       },
       st::kOk, st::kOk,
       [](Disk& d) {
         EXPECT_TRUE(IsLink(d.dir / "ZAVELIN.DAT"));
         EXPECT_EQ(fs::read_symlink(d.dir / "ZAVELIN.DAT"), "shared/ZAVELIN.DAT");
         EXPECT_EQ(d.Read("shared/ZAVELIN.DAT"), kSaved);
         EXPECT_EQ(Names(d.dir / "shared"), std::vector<std::string>{"ZAVELIN.DAT"});
       }},
      {"a link to a link to a file not made yet",
       [](Disk& d) {
         fs::create_directory(d.dir / "shared");
         fs::create_symlink("hop", d.dir / "ZAVELIN.DAT");
         fs::create_symlink(d.dir / "shared/SETTINGS", d.dir / "hop");
       },
       st::kNotFound, st::kOk,
       [](Disk& d) {
         EXPECT_TRUE(IsLink(d.dir / "ZAVELIN.DAT"));
         EXPECT_TRUE(IsLink(d.dir / "hop"));
         EXPECT_EQ(d.Read("shared/SETTINGS"), kSaved);
       }},
      {"a write-protected file (0444)",
       [](Disk& d) {
         d.Write("ZAVELIN.DAT", kOld);
         fs::permissions(d.dir / "ZAVELIN.DAT", fs::perms(0444));
       },
       st::kOk, st::kWriteProtected,
       [](Disk& d) {
         EXPECT_EQ(d.Read("ZAVELIN.DAT"), kOld);
         EXPECT_EQ(fs::status(d.dir / "ZAVELIN.DAT").permissions(), fs::perms(0444));
         EXPECT_EQ(Names(d.dir), std::vector<std::string>{"ZAVELIN.DAT"});
       }},
      {"a link loop",
       [](Disk& d) {
         fs::create_symlink("loop", d.dir / "ZAVELIN.DAT");
         fs::create_symlink("ZAVELIN.DAT", d.dir / "loop");
       },
       st::kLinkLoop, st::kLinkLoop,
       [](Disk& d) {
         EXPECT_EQ(fs::read_symlink(d.dir / "ZAVELIN.DAT"), "loop");
         EXPECT_EQ(Names(d.dir), (std::vector<std::string>{"ZAVELIN.DAT", "loop"}));
       }},
      {"a vanished folder", [](Disk& d) { fs::remove_all(d.dir); }, st::kFolderMissing,
       st::kFolderMissing, [](Disk& d) { EXPECT_FALSE(fs::exists(d.dir)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Disk d("hostile");
    c.plant(d);
    HangGuard guard;
    EXPECT_EQ(ReadItems(d.dir).status, c.read);
    EXPECT_EQ(Save(d.dir), c.save);
    c.check(d);
  }
}

// The file's own permission bits survive a save; a new file gets 0644 less the umask.
TEST(PosixFiles, ASaveKeepsThePermissionBits) {
  Disk d("mode");
  const mode_t mask = umask(022);
  ASSERT_EQ(Save(d.dir), 0);
  EXPECT_EQ(fs::status(d.dir / "ZAVELIN.DAT").permissions(), fs::perms(0644));
  fs::permissions(d.dir / "ZAVELIN.DAT", fs::perms(0640));
  ASSERT_EQ(Save(d.dir), 0);
  EXPECT_EQ(fs::status(d.dir / "ZAVELIN.DAT").permissions(), fs::perms(0640));
  fs::remove(d.dir / "ZAVELIN.DAT");
  umask(077);
  ASSERT_EQ(Save(d.dir), 0);
  EXPECT_EQ(fs::status(d.dir / "ZAVELIN.DAT").permissions(), fs::perms(0600));
  umask(mask);
}

// For a user other than root, a file without the user's write permission is protected even
// though the folder would let the save replace it.
TEST(PosixFiles, AFileTheUserMayNotWriteIsProtected) {
  Disk d("foreign");
  fs::permissions(d.dir, fs::perms::all);
  d.Write("ZAVELIN.DAT", kOld);
  fs::permissions(d.dir / "ZAVELIN.DAT", fs::perms(0644));
  if (geteuid() == 0) {
    EXPECT_EQ(WithoutPrivileges([&] { return Save(d.dir); }), st::kWriteProtected);
  } else {
    fs::permissions(d.dir / "ZAVELIN.DAT", fs::perms(0444));
    EXPECT_EQ(Save(d.dir), st::kWriteProtected);
  }
  EXPECT_EQ(d.Read("ZAVELIN.DAT"), kOld);
  EXPECT_EQ(Names(d.dir), std::vector<std::string>{"ZAVELIN.DAT"});
}

// A file removed while it is the current folder: no file name is to blame.
TEST(PosixFiles, ACurrentFolderThatWasRemoved) {
  Disk d("cwd");
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);
    if (chdir(d.dir.c_str()) != 0 || rmdir(d.dir.c_str()) != 0) _exit(250);
    const Reading r = ReadItems(".");
    if (r.status != st::kFolderMissing) _exit(1);
    if (Save(".") != st::kFolderMissing) _exit(2);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read, 2: save";
}

// Line ends as a Linux, Mac or DOS editor writes them read the same: every written file and
// every hand-edited one, in its CR LF, LF and CR forms, gives the same items.
TEST(PosixFiles, LineEndsOfEveryEditorReadTheSame) {
  struct Case {
    const char* what;
    std::string crlf;  // the file as the program writes it, or as a DOS editor would
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"a written file",
       "REM header\r\n .001 \r\n .0005 \r\n .01 \r\n .2 \r\n",
       {"REM header", ".001", ".0005", ".01", ".2"}},
      {"no line end at the end",
       "REM header\r\n .001 \r\n .0005 \r\n .01 \r\n .2",
       {"REM header", ".001", ".0005", ".01", ".2"}},
      {"an empty value line",
       "REM header\r\n\r\n .0005 \r\n .01 \r\n .2 \r\n",
       {"REM header", "", ".0005", ".01", ".2"}},
      {"two values on a line",
       "REM header\r\n.001,.0005\r\n .01 \r\n .2 \r\n",
       {"REM header", ".001", ".0005", ".01", ".2"}},
      {"a comma at a line's end",
       "REM header\r\n.001,\r\n .01 \r\n",
       {"REM header", ".001", "", ".01"}},
      {"quoted items", "\"REM, header\"\r\n\".001\" x\r\n .2\r\n", {"REM, header", ".001", ".2"}},
      {"tabs and blanks", "\tREM header \r\n\t .5\t\r\n", {"REM header", ".5"}},
  };
  auto convert = [](std::string text, const std::string& end) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "\r\n") == 0) {
        out += end;
        ++i;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  for (const Case& c : cases) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(std::string(c.what) + (end[0] == '\n' ? " (LF)"
                                          : end[1]       ? " (CR LF)"
                                                         : " (CR)"));
      Disk d("lines");
      d.Write("ZAVELIN.DAT", convert(c.crlf, end));
      const Reading r = ReadItems(d.dir);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.items, c.items);
    }
  }
}

// Reading stops at the largest data file: at the open for a file that is larger, and while
// reading for one that grows past it after the open.
TEST(PosixFiles, ReadsNoMoreThanTheLargestDataFile) {
  Disk d("limit");
  d.Write("ZAVELIN.DAT", std::string(screen::kMaxDataFileBytes, '1'));
  screen::PosixFileSystem files(d.dir.string());
  ASSERT_EQ(files.OpenRead("ZAVELIN.DAT"), 0);
  std::vector<char> buffer(screen::kMaxDataFileBytes * 2);
  std::size_t got = 0;
  EXPECT_EQ(files.Read(buffer.data(), buffer.size(), got), 0);
  EXPECT_EQ(got, screen::kMaxDataFileBytes);
  std::ofstream(d.dir / "ZAVELIN.DAT", std::ios::binary | std::ios::app) << "2";
  EXPECT_EQ(files.Read(buffer.data(), buffer.size(), got), st::kTooLarge);
  files.Close();
  EXPECT_EQ(files.OpenRead("ZAVELIN.DAT"), st::kTooLarge);
}

// The names of new copies: ours are recognised, nothing else is.
TEST(PosixFiles, NewCopyNames) {
  EXPECT_TRUE(screen::IsCopyName("ZAVELIN.DAT.k3Xq9Z.tmp", "ZAVELIN.DAT"));
  for (const char* other : {"ZAVELIN.DAT.new", "ZAVELIN.DAT.k3Xq9.tmp", "ZAVELIN.DAT.k3Xq9Zz.tmp",
                            "ZAVELIN.DAT.k3-q9Z.tmp", "ZAVELIN.DAT.k3Xq9Z.tmq",
                            "ZAVELIN.DATxk3Xq9Z.tmp", "OTHER.DAT.k3Xq9Z.tmp", "ZAVELIN.DAT"}) {
    EXPECT_FALSE(screen::IsCopyName(other, "ZAVELIN.DAT")) << other;
  }
  // A save that is under way names its copy so, and no other save removes it.
  Disk d("pending");
  screen::PosixFileSystem first(d.dir.string());
  ASSERT_EQ(first.BeginReplace("ZAVELIN.DAT"), 0);
  const std::vector<std::string> during = Names(d.dir);  // the copy is all the folder holds
  ASSERT_EQ(during.size(), 1u);
  const std::string pending = during[0];
  EXPECT_TRUE(screen::IsCopyName(pending, "ZAVELIN.DAT")) << pending;
  ASSERT_EQ(first.Write("first\r\n"), 0);
  ASSERT_EQ(Save(d.dir), 0);
  EXPECT_TRUE(fs::exists(d.dir / pending));
  EXPECT_EQ(first.Commit(), 0);
  EXPECT_EQ(d.Read("ZAVELIN.DAT"), "first\r\n");
  EXPECT_EQ(Names(d.dir), std::vector<std::string>{"ZAVELIN.DAT"});
}

// The program's own link resolution on a real disk: every link on the way is followed as the
// kernel would, except one that another user made in a sticky folder that everyone may write
// (unless that user owns the folder). Links are given to other users with lchown, so the
// refused cases need root.
TEST(PosixFiles, ResolvesLinksOnTheWayAndRefusesOthersLinksInSharedFolders) {
  Disk d("resolve");
  const fs::path& root = d.dir;
  fs::create_directories(root / "real" / "deep");
  fs::create_directories(root / "sticky");
  fs::permissions(root / "sticky", fs::perms(01777));
  fs::create_directories(root / "open");
  fs::permissions(root / "open", fs::perms(0777));
  const uid_t other = 64101;
  struct Case {
    const char* what;
    fs::path link;  // made as a link to `target`
    fs::path target;
    uid_t owner;    // the link's owner
    fs::path path;  // resolved
    screen::FileStatus status;
    fs::path resolved;  // when it resolves
    bool needsRoot;
  } cases[] = {
      {"a plain path",
       {},
       {},
       0,
       root / "real" / "ZAVELIN.DAT",
       0,
       root / "real" / "ZAVELIN.DAT",
       false},
      {"a relative link to a folder on the way", root / "open" / "to-real", "../real", geteuid(),
       root / "open" / "to-real" / "deep" / "ZAVELIN.DAT", 0,
       root / "real" / "deep" / "ZAVELIN.DAT", false},
      {"an own link in the sticky folder", root / "sticky" / "mine", root / "real", geteuid(),
       root / "sticky" / "mine" / "x", 0, root / "real" / "x", false},
      {"another's link in a folder that is not sticky", root / "open" / "theirs", root / "real",
       other, root / "open" / "theirs" / "x", 0, root / "real" / "x", true},
      {"another's link in the sticky folder, last on the way",
       root / "sticky" / "ZAVELIN.DAT",
       root / "real" / "ZAVELIN.DAT",
       other,
       root / "sticky" / "ZAVELIN.DAT",
       screen::file_status::kForeignLink,
       {},
       true},
      {"another's link in the sticky folder, a folder on the way",
       root / "sticky" / "dir",
       root / "real",
       other,
       root / "sticky" / "dir" / "deep" / "ZAVELIN.DAT",
       screen::file_status::kForeignLink,
       {},
       true},
      {"an own link to another's link in the sticky folder",
       root / "real" / "via",
       root / "sticky" / "ZAVELIN.DAT",
       geteuid(),
       root / "real" / "via",
       screen::file_status::kForeignLink,
       {},
       true},
      {"a link loop",
       root / "real" / "loop",
       "loop",
       geteuid(),
       root / "real" / "loop",
       screen::file_status::kLinkLoop,
       {},
       false},
      {"a dangling link", root / "real" / "dangling", "nowhere/ZAVELIN.DAT", geteuid(),
       root / "real" / "dangling", 0, root / "real" / "nowhere" / "ZAVELIN.DAT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && geteuid() != 0) continue;
    if (!c.link.empty()) {
      fs::create_symlink(c.target, c.link);
      ASSERT_EQ(lchown(c.link.c_str(), c.owner, c.owner), 0);
    }
    std::string resolved;
    EXPECT_EQ(screen::ResolvePath(c.path.string(), resolved), c.status);
    if (c.status == 0) {
      EXPECT_EQ(resolved, c.resolved.string());
    }
  }
  // The file itself, through such a link: neither read nor written, and nothing is made.
  if (geteuid() == 0) {
    std::ofstream(root / "real" / "ZAVELIN.DAT") << "private\n";
    screen::PosixFileSystem files((root / "sticky").string());
    EXPECT_EQ(files.OpenRead("ZAVELIN.DAT"), screen::file_status::kForeignLink);
    EXPECT_EQ(files.BeginReplace("ZAVELIN.DAT"), screen::file_status::kForeignLink);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "real"), {}), 5);
  }
}
