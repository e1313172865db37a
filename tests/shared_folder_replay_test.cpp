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
