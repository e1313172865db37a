// The settings file on a shared folder, through the replay runner on a real disk: two copies
// saving at once, and things a classroom folder can hold in place of the file or its new copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path root;  // scripts and snapshots
  fs::path dir;   // the program's current folder
  explicit Folder(const std::string& name) {
    root = fs::temp_directory_path() / ("incline-shared-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(root);
    dir = root / "class";
    fs::create_directories(dir);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const fs::path& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

// Starts the runner in `dir` on `script`; its output goes to `log`, snapshots to `out`.
pid_t StartReplay(const fs::path& dir, const fs::path& script, const fs::path& out,
                  const fs::path& log) {
  fs::create_directories(out);
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(script.c_str(), O_RDONLY);
    const int to = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || to < 0 || chdir(dir.c_str()) != 0) _exit(250);
    dup2(in, 0);
    dup2(to, 1);
    dup2(to, 2);
    execl(INCLINE_REPLAY, "incline-lab-replay", "--out", out.c_str(), "-", nullptr);
    _exit(251);
  }
  return child;
}

// The runner's exit status, or -1 when it had not ended within `seconds` (it is then killed).
int Wait(pid_t child, int seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string FileOf(const std::string& valueLines) {
  return testing_support::SettingsFileBytes(valueLines);
}

// Into the error table with one experiment; the file exists, so no message comes first.
constexpr const char* kToErrorTable = "Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\n";

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

// Two copies in one folder, each saving 300 times: the file is always one complete save of
// one of them, and neither is told of a failure.
TEST(SharedFolder, TwoCopiesSavingAtOnceNeverMergeTheirSaves) {
  Folder f("two");
  const std::string initial = FileOf(" 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
  f.Write(f.dir / "ZAVELIN.DAT", initial);
  std::set<std::string> complete = {initial};
  std::vector<pid_t> copies;
  for (const char* digit : {"1", "2"}) {
    // Each save: the first cell cleared and typed, End, the results, Esc back to the table.
    const std::string save = std::string("Space\ntype ") + digit + "\nEnd\nEsc\n";
    const fs::path script = f.root / (std::string("copy") + digit + ".txt");
    f.Write(script, kToErrorTable + Repeat(save, 300));
    copies.push_back(StartReplay(f.dir, script, f.root / ("out" + std::string(digit)),
                                 f.root / ("log" + std::string(digit))));
    complete.insert(FileOf(std::string(" ") + digit + " \r\n 0 \r\n 0 \r\n 0 \r\n"));
  }
  int reads = 0, bad = 0;
  std::string badBytes;
  std::vector<int> statuses(copies.size(), -2);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string bytes = f.Read(f.dir / "ZAVELIN.DAT");
    ++reads;
    if (!complete.count(bytes)) {
      ++bad;
      badBytes = bytes;
    }
    bool running = false;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      int status = 0;
      if (statuses[i] == -2 && waitpid(copies[i], &status, WNOHANG) == copies[i]) {
        statuses[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      running = running || statuses[i] == -2;
    }
    if (!running) break;
  }
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (statuses[i] == -2) statuses[i] = Wait(copies[i], 1);
    EXPECT_EQ(statuses[i], 0) << "copy " << i + 1 << ": "
                              << f.Read(f.root / ("log" + std::to_string(i + 1)));
    EXPECT_EQ(f.Read(f.root / ("log" + std::to_string(i + 1))), "end of script\n");
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads, for instance:\n" << badBytes;
  EXPECT_GT(reads, 10);
  EXPECT_TRUE(complete.count(f.Read(f.dir / "ZAVELIN.DAT")));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(f.dir)) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"ZAVELIN.DAT"});
}

// Whole runs in a folder holding something hostile: each ends by itself within 10 seconds with
// status 0 through the menu, writes nothing but the settings file (or the file a link named
// ZAVELIN.DAT points to), and says what is wrong when the file cannot be read or replaced.
TEST(SharedFolder, HostileFolderContentsThroughTheRunner) {
  const std::string kOld = FileOf(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n");
  const std::string kNew = FileOf(" 5 \r\n .0005 \r\n .01 \r\n .2 \r\n");
  // Damaged: fewer than five items; saved, the cells it did not fill hold 0.
  const std::string kShort = FileOf(" .001 \r\n .0005 \r\n");
  const std::string kNewOfShort = FileOf(" 5 \r\n .0005 \r\n 0 \r\n 0 \r\n");
  // As a teacher writes it: decimal commas, tabs around the values, LF line ends.
  const std::string kTeacher = "REM учитель\n0,001\t\n\t0,0005 \n 0,01\t\t\n0,2\n";
  // After the save the bytes of the old file are in a plain file ZAVELIN.DAT.bak.
  auto ExpectPlainBackup = [](Folder& f, const std::string& bytes) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.dir / "ZAVELIN.DAT.bak")));
    EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT.bak"), bytes);
  };
  struct Case {
    const char* what;
    std::function<void(Folder&)> plant;
    const char* readMessage;  // what the message after the read says; nullptr: none
    const char* saveMessage;  // the same after the save
    std::function<void(Folder&)> check;
  };
  const Case cases[] = {
      {"a FIFO and a link under names of new copies",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kOld);
         f.Write(f.root / "victim", "victim\n");
         ASSERT_EQ(mkfifo((f.dir / "ZAVELIN.DAT.Fifo01.tmp").c_str(), 0644), 0);
         fs::create_symlink(f.root / "victim", f.dir / "ZAVELIN.DAT.new");
         fs::create_symlink(f.root / "victim", f.dir / "ZAVELIN.DAT.Link01.tmp");
       },
       nullptr, nullptr,
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kNew);
         EXPECT_EQ(f.Read(f.root / "victim"), "victim\n");
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(f.dir / "ZAVELIN.DAT.Fifo01.tmp")));
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.dir / "ZAVELIN.DAT.new")));
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.dir / "ZAVELIN.DAT.Link01.tmp")));
       }},
      {"ZAVELIN.DAT a link to a shared file",
       [&](Folder& f) {
         fs::create_directory(f.root / "teacher");
         f.Write(f.root / "teacher" / "ZAVELIN.DAT", kOld);
         fs::create_symlink(f.root / "teacher" / "ZAVELIN.DAT", f.dir / "ZAVELIN.DAT");
       },
       nullptr, nullptr,
       [&](Folder& f) {
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.dir / "ZAVELIN.DAT")));
         EXPECT_EQ(f.Read(f.root / "teacher" / "ZAVELIN.DAT"), kNew);
         EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "teacher"), {}), 1);
       }},
      {"a file with LF line ends",
       [&](Folder& f) { f.Write(f.dir / "ZAVELIN.DAT", "REM by hand\n.001\n.0005\n.01\n.2\n"); },
       nullptr, nullptr, [&](Folder& f) { EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kNew); }},
      {"a write-protected file",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kOld);
         fs::permissions(f.dir / "ZAVELIN.DAT", fs::perms(0444));
       },
       nullptr, "не записан: файл защищен от записи.",
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kOld);
         EXPECT_EQ(fs::status(f.dir / "ZAVELIN.DAT").permissions(), fs::perms(0444));
       }},
      {"a file the program wrote: replaced without a copy",
       [&](Folder& f) { f.Write(f.dir / "ZAVELIN.DAT", kOld); }, nullptr, nullptr,
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kNew);
         EXPECT_FALSE(fs::exists(fs::symlink_status(f.dir / "ZAVELIN.DAT.bak")));
       }},
      {"a teacher's file with decimal commas and tabs",
       [&](Folder& f) { f.Write(f.dir / "ZAVELIN.DAT", kTeacher); }, nullptr, nullptr,
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kNew);
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT.bak"), kTeacher);
         // The four values as the teacher meant them.
         const std::string read = f.Read(f.root / "out" / "read.txt");
         for (const char* value : {"0.001", "0.0005", "0.01", "0.2"}) {
           EXPECT_NE(read.find(std::string("│ ") + value + " "), std::string::npos) << read;
         }
       }},
      {"a comment after the values",
       [&](Folder& f) { f.Write(f.dir / "ZAVELIN.DAT", kOld + "поверено 1 сентября\r\n"); },
       nullptr, nullptr,
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kNew);
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT.bak"), kOld + "поверено 1 сентября\r\n");
       }},
      {".bak a link to a file outside the folder",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kShort);
         f.Write(f.root / "victim", "victim\n");
         fs::create_symlink(f.root / "victim", f.dir / "ZAVELIN.DAT.bak");
       },
       "в нем меньше пяти значений", nullptr,
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.root / "victim"), "victim\n");
         ExpectPlainBackup(f, kShort);
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kNewOfShort);
       }},
      {".bak a dangling link",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kShort);
         fs::create_symlink(f.root / "made-by-the-save", f.dir / "ZAVELIN.DAT.bak");
       },
       "в нем меньше пяти значений", nullptr,
       [&](Folder& f) {
         EXPECT_FALSE(fs::exists(fs::symlink_status(f.root / "made-by-the-save")));
         ExpectPlainBackup(f, kShort);
       }},
      {".bak a link to ZAVELIN.DAT",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kShort);
         fs::create_symlink("ZAVELIN.DAT", f.dir / "ZAVELIN.DAT.bak");
       },
       "в нем меньше пяти значений", nullptr,
       [&](Folder& f) {
         ExpectPlainBackup(f, kShort);
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kNewOfShort);
       }},
      {".bak a folder",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kShort);
         fs::create_directory(f.dir / "ZAVELIN.DAT.bak");
       },
       "в нем меньше пяти значений", "не записан: ZAVELIN.DAT.bak - папка или устройство.",
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kShort);
         EXPECT_TRUE(fs::is_empty(f.dir / "ZAVELIN.DAT.bak"));
       }},
      {".bak a FIFO",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kShort);
         ASSERT_EQ(mkfifo((f.dir / "ZAVELIN.DAT.bak").c_str(), 0644), 0);
       },
       "в нем меньше пяти значений", "не записан: ZAVELIN.DAT.bak - папка или устройство.",
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kShort);
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(f.dir / "ZAVELIN.DAT.bak")));
       }},
      {".bak a device",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kShort);
         // Making a device needs privileges; without them a FIFO stands in.
         if (mknod((f.dir / "ZAVELIN.DAT.bak").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
           ASSERT_EQ(mkfifo((f.dir / "ZAVELIN.DAT.bak").c_str(), 0644), 0);
         }
       },
       "в нем меньше пяти значений", "не записан: ZAVELIN.DAT.bak - папка или устройство.",
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kShort);
         const auto kind = fs::symlink_status(f.dir / "ZAVELIN.DAT.bak").type();
         EXPECT_TRUE(kind == fs::file_type::character || kind == fs::file_type::fifo);
       }},
      {"a FIFO as the file",
       [&](Folder& f) { ASSERT_EQ(mkfifo((f.dir / "ZAVELIN.DAT").c_str(), 0644), 0); },
       "это не файл, а папка или устройство", "не записан: на его месте папка или устройство",
       [&](Folder& f) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(f.dir / "ZAVELIN.DAT"))); }},
      {"a link to /dev/zero",
       [&](Folder& f) { fs::create_symlink("/dev/zero", f.dir / "ZAVELIN.DAT"); },
       "это не файл, а папка или устройство", "не записан: на его месте папка или устройство",
       [&](Folder& f) { EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.dir / "ZAVELIN.DAT"))); }},
      {"a 100 GB sparse file",
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", "");
         fs::resize_file(f.dir / "ZAVELIN.DAT", 100ULL << 30);
       },
       // It cannot be copied aside whole, so it is not replaced either.
       "он слишком велик для файла погрешностей", "не записан: старый файл слишком велик для копии",
       [&](Folder& f) { EXPECT_EQ(fs::file_size(f.dir / "ZAVELIN.DAT"), 100ULL << 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f("hostile");
    c.plant(f);
    // Into the table, the first cell typed anew, End: the save, the results, the menu's end;
    // a key after each message.
    f.Write(f.root / "script.txt",
            std::string(kToErrorTable) + "snap read\n" + (c.readMessage ? "Space\n" : "") +
                "Space\ntype 5\nEnd\nsnap saved\n" + (c.saveMessage ? "Space\n" : "") +
                "snap results\nF10\nDown\nDown\nDown\nEnter\n");
    const int status =
        Wait(StartReplay(f.dir, f.root / "script.txt", f.root / "out", f.root / "log"));
    EXPECT_NE(status, -1) << "the run did not end within 10 seconds";
    EXPECT_EQ(status, 0) << f.Read(f.root / "log");
    const std::string read = f.Read(f.root / "out" / "read.txt");
    const std::string saved = f.Read(f.root / "out" / "saved.txt");
    if (c.readMessage) {
      EXPECT_NE(read.find(c.readMessage), std::string::npos) << read;
    }
    EXPECT_EQ(read.find("Ошибка в файле") != std::string::npos, c.readMessage != nullptr) << read;
    if (c.saveMessage) {
      EXPECT_NE(saved.find(c.saveMessage), std::string::npos) << saved;
    }
    EXPECT_EQ(saved.find("не записан") != std::string::npos, c.saveMessage != nullptr) << saved;
    EXPECT_NE(f.Read(f.root / "out" / "results.txt").find("= .256 ±"), std::string::npos);
    c.check(f);
    for (const auto& e : fs::directory_iterator(f.dir)) {
      const std::string name = e.path().filename();
      EXPECT_FALSE(name.size() > 4 && name.substr(name.size() - 4) == ".tmp" &&
                   fs::is_regular_file(fs::symlink_status(e.path())))
          << "a new copy was left: " << name;
    }
  }
}

namespace {

// Two pupils of one classroom, as setpriv gives them: one plants, the other runs the program.
constexpr uid_t kPlanter = 64101;
constexpr uid_t kPupil = 64102;

bool CanActAsTwoUsers() {
  return geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0;
}

// Starts `args` as `uid` (and the group of that number) in `dir`; standard input from `in`
// (none when empty), output to `log`.
pid_t StartAs(uid_t uid, const fs::path& dir, const std::vector<std::string>& args,
              const fs::path& in, const fs::path& log) {
  const pid_t child = fork();
  if (child == 0) {
    const int input = open(in.empty() ? "/dev/null" : in.c_str(), O_RDONLY);
    const int to = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (input < 0 || to < 0 || chdir(dir.c_str()) != 0) _exit(250);
    dup2(input, 0);
    dup2(to, 1);
    dup2(to, 2);
    std::vector<std::string> words = {"setpriv", "--reuid=" + std::to_string(uid),
                                      "--regid=" + std::to_string(uid), "--clear-groups"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv("/usr/bin/setpriv", argv.data());
    _exit(251);
  }
  return child;
}

// A path and everything in it made to belong to `uid`.
void GiveTo(const fs::path& path, uid_t uid) {
  ASSERT_EQ(lchown(path.c_str(), uid, uid), 0) << path;
}

}  // namespace

// A shared classroom folder with two pupils. The planter makes links (as itself, through
// setpriv); the pupil then runs the whole lab there and saves. A link another pupil planted in
// a sticky folder everyone may write is never followed, whatever fs.protected_symlinks says;
// the pupil's own link, the folder owner's, and any link in a folder that is not shared are.
TEST(SharedFolder, TwoPupilsAndThePlantersLinks) {
  if (!CanActAsTwoUsers()) GTEST_SKIP() << "needs root and setpriv";
  const std::string kOld = FileOf(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n");
  const std::string kNew = FileOf(" 5 \r\n .0005 \r\n .01 \r\n .2 \r\n");
  const std::string kShort = FileOf(" .001 \r\n .0005 \r\n");
  const std::string kSecret = "the pupil's own private file\n";
  struct Case {
    const char* what;
    mode_t classMode;  // the shared folder's mode
    uid_t classOwner;
    // Makes the planter's links: (link, target) pairs made with ln -s as the planter.
    std::function<std::vector<std::pair<fs::path, fs::path>>(Folder&)> plant;
    const char* readMessage;  // nullptr: the file reads without a message
    const char* saveMessage;  // nullptr: the save succeeds
    std::function<void(Folder&)> check;
  };
  // The pupil's private folder, which only the pupil may enter.
  auto privateFile = [](Folder& f) { return f.root / "pupil-home" / "private"; };
  const Case cases[] = {
      {"the planter's ZAVELIN.DAT link to the pupil's private file, sticky folder", 01777, 0,
       [&](Folder& f) {
         return std::vector<std::pair<fs::path, fs::path>>{{f.dir / "ZAVELIN.DAT", privateFile(f)}};
       },
       "ссылка принадлежит другому пользователю",
       "не записан: ссылка принадлежит другому пользователю.",
       [&](Folder& f) {
         EXPECT_EQ(f.Read(privateFile(f)), kSecret);
         EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), {}), 1);  // only the link
         EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "pupil-home"), {}), 1);
       }},
      {"the planter's link to a folder on the way, sticky folder", 01777, 0,
       [&](Folder& f) {
         // The pupil's own link leads through a folder link that the planter made in /tmp's
         // kind of folder.
         fs::create_directory(f.root / "tmp");
         fs::permissions(f.root / "tmp", fs::perms(01777));
         fs::create_symlink(f.root / "tmp" / "sub" / "private", f.dir / "ZAVELIN.DAT");
         GiveTo(f.dir / "ZAVELIN.DAT", kPupil);
         return std::vector<std::pair<fs::path, fs::path>>{
             {f.root / "tmp" / "sub", f.root / "pupil-home"}};
       },
       "ссылка принадлежит другому пользователю",
       "не записан: ссылка принадлежит другому пользователю.",
       [&](Folder& f) { EXPECT_EQ(f.Read(privateFile(f)), kSecret); }},
      {"the planter's .bak link to the pupil's private file, beside a damaged file", 01777, 0,
       [&](Folder& f) {
         f.Write(f.dir / "ZAVELIN.DAT", kShort);
         GiveTo(f.dir / "ZAVELIN.DAT", kPupil);
         return std::vector<std::pair<fs::path, fs::path>>{
             {f.dir / "ZAVELIN.DAT.bak", privateFile(f)}};
       },
       // The sticky folder lets no one but the planter replace the planter's link.
       "в нем меньше пяти значений", "не записан: нет прав на запись в папку.",
       [&](Folder& f) {
         EXPECT_EQ(f.Read(privateFile(f)), kSecret);
         EXPECT_EQ(f.Read(f.dir / "ZAVELIN.DAT"), kShort);
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.dir / "ZAVELIN.DAT.bak")));
       }},
      {"the pupil's own link, sticky folder", 01777, 0,
       [&](Folder& f) {
         fs::create_symlink(f.root / "pupil-home" / "mine", f.dir / "ZAVELIN.DAT");
         GiveTo(f.dir / "ZAVELIN.DAT", kPupil);
         f.Write(f.root / "pupil-home" / "mine", kOld);
         GiveTo(f.root / "pupil-home" / "mine", kPupil);
         return std::vector<std::pair<fs::path, fs::path>>{};
       },
       nullptr, nullptr,
       [&](Folder& f) {
         EXPECT_EQ(f.Read(f.root / "pupil-home" / "mine"), kNew);
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.dir / "ZAVELIN.DAT")));
       }},
      {"the folder owner's link, sticky folder", 01777, kPlanter,
       [&](Folder& f) {
         fs::create_directory(f.root / "teacher");
         fs::permissions(f.root / "teacher", fs::perms(0777));
         f.Write(f.root / "teacher" / "ZAVELIN.DAT", kOld);
         fs::permissions(f.root / "teacher" / "ZAVELIN.DAT", fs::perms(0666));
         return std::vector<std::pair<fs::path, fs::path>>{
             {f.dir / "ZAVELIN.DAT", f.root / "teacher" / "ZAVELIN.DAT"}};
       },
       nullptr, nullptr,
       [&](Folder& f) { EXPECT_EQ(f.Read(f.root / "teacher" / "ZAVELIN.DAT"), kNew); }},
      {"the planter's link in a folder that is not sticky", 0777, 0,
       [&](Folder& f) {
         fs::create_directory(f.root / "shared");
         fs::permissions(f.root / "shared", fs::perms(0777));
         f.Write(f.root / "shared" / "ZAVELIN.DAT", kOld);
         fs::permissions(f.root / "shared" / "ZAVELIN.DAT", fs::perms(0666));
         return std::vector<std::pair<fs::path, fs::path>>{
             {f.dir / "ZAVELIN.DAT", f.root / "shared" / "ZAVELIN.DAT"}};
       },
       nullptr, nullptr,
       [&](Folder& f) { EXPECT_EQ(f.Read(f.root / "shared" / "ZAVELIN.DAT"), kNew); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f("pupils");
    fs::permissions(f.root, fs::perms(0755));
    fs::create_directory(f.root / "pupil-home");
    f.Write(privateFile(f), kSecret);
    GiveTo(privateFile(f), kPupil);
    fs::permissions(privateFile(f), fs::perms(0600));
    GiveTo(f.root / "pupil-home", kPupil);
    fs::permissions(f.root / "pupil-home", fs::perms(0700));
    const auto links = c.plant(f);
    GiveTo(f.dir, c.classOwner);
    fs::permissions(f.dir, fs::perms(c.classMode));
    for (const auto& [link, target] : links) {
      EXPECT_EQ(Wait(StartAs(kPlanter, f.root, {"ln", "-s", target, link}, {}, f.root / "ln.log")),
                0)
          << f.Read(f.root / "ln.log");
      struct stat st {};
      ASSERT_EQ(lstat(link.c_str(), &st), 0);
      ASSERT_EQ(st.st_uid, kPlanter);
    }
    f.Write(f.root / "script.txt",
            std::string(kToErrorTable) + "snap read\n" + (c.readMessage ? "Space\n" : "") +
                "Space\ntype 5\nEnd\nsnap saved\n" + (c.saveMessage ? "Space\n" : "") +
                "snap results\nF10\nDown\nDown\nDown\nEnter\n");
    fs::create_directory(f.root / "out");
    GiveTo(f.root / "out", kPupil);
    const int status =
        Wait(StartAs(kPupil, f.dir, {INCLINE_REPLAY, "--out", (f.root / "out").string(), "-"},
                     f.root / "script.txt", f.root / "log"));
    EXPECT_NE(status, -1) << "the run did not end within 10 seconds";
    EXPECT_EQ(status, 0) << f.Read(f.root / "log");
    const std::string read = f.Read(f.root / "out" / "read.txt");
    const std::string saved = f.Read(f.root / "out" / "saved.txt");
    EXPECT_EQ(read.find("Ошибка в файле") != std::string::npos, c.readMessage != nullptr) << read;
    if (c.readMessage) {
      EXPECT_NE(read.find(c.readMessage), std::string::npos) << read;
    }
    EXPECT_EQ(saved.find("не записан") != std::string::npos, c.saveMessage != nullptr) << saved;
    if (c.saveMessage) {
      EXPECT_NE(saved.find(c.saveMessage), std::string::npos) << saved;
    }
    EXPECT_NE(f.Read(f.root / "out" / "results.txt").find("= .256 ±"), std::string::npos);
    c.check(f);
  }
}
