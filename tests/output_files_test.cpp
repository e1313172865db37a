// The files the programs write for the pupil, on a real disk: what stands at an output's name
// (a link, a FIFO, a folder, another user's file) is never opened, written through or waited
// on; a failed write leaves nothing behind; files written together land together or not at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "screen/backends/files/output_file.h"
#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

using screen::OutputFile;
using screen::OutputReason;
using screen::OutputResult;

constexpr uid_t kOtherUser = 65534;

struct Root {
  fs::path dir;
  explicit Root(const std::string& name) {
    dir = fs::temp_directory_path() / ("incline-outputs-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms(0755));
  }
  ~Root() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
  return names;
}

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Things planted at an output's name, each with what must still hold afterwards.
struct Planted {
  const char* kind;
  const char* reason;  // what standard error says, NAME standing for the file's name
  bool needsRoot;
  std::function<void(const fs::path& at, const fs::path& outside)> plant;
  std::function<void(const fs::path& at, const fs::path& outside)> check;
};

const std::string kDecoy = "the decoy's own bytes\n";

std::vector<Planted> PlantedKinds() {
  return {
      {"a link to a decoy outside", "a link is at NAME", false,
       [](const fs::path& at, const fs::path& outside) {
         fs::create_symlink(outside / "decoy", at);
       },
       [](const fs::path& at, const fs::path& outside) {
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(at)));
         EXPECT_EQ(fs::read_symlink(at), outside / "decoy");
       }},
      {"a dangling link", "a link is at NAME", false,
       [](const fs::path& at, const fs::path& outside) {
         fs::create_symlink(outside / "made-through-the-link", at);
       },
       [](const fs::path& at, const fs::path&) {
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(at)));
       }},
      {"a FIFO", "a FIFO is at NAME", false,
       [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
       [](const fs::path& at, const fs::path&) {
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at)));
       }},
      {"a folder", "a folder is at NAME", false,
       [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
       [](const fs::path& at, const fs::path&) {
         EXPECT_TRUE(fs::is_directory(fs::symlink_status(at)));
         EXPECT_TRUE(fs::is_empty(at));
       }},
      {"another user's file", "NAME belongs to another user", true,
       [](const fs::path& at, const fs::path&) {
         Write(at, "theirs\n");
         ASSERT_EQ(lchown(at.c_str(), kOtherUser, kOtherUser), 0);
       },
       [](const fs::path& at, const fs::path&) {
         EXPECT_EQ(Read(at), "theirs\n");
         struct stat st {};
         ASSERT_EQ(lstat(at.c_str(), &st), 0);
         EXPECT_EQ(st.st_uid, kOtherUser);
       }},
  };
}

// The error table with one experiment, errors from the file, then the results.
constexpr const char* kToResults = "Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\nEnd\n";

struct Output {
  const char* command;             // the script's command (none: the snapshot at the end)
  std::vector<std::string> names;  // the files it writes
  const char* script;              // the keys before it
};

const Output kOutputs[] = {
    {"report r", {"r.pdf", "r.csv"}, kToResults},
    {"copy r", {"r.txt"}, ""},
    {"snap r", {"r.png", "r.txt"}, ""},
    {"", {"final.png", "final.txt"}, ""},
};

// In the sanitizer build the runner's report keeps fontconfig's patterns (see
// tests/report_files_test.cpp, which sets the runner's suppressions for the whole binary).
testing_support::ReplayResult RunIn(const fs::path& dir, const std::string& args,
                                    const std::string& script, const std::string& as = "") {
  // A generous limit, only so that a hang fails the test instead of holding it.
  return testing_support::ReplayIn(dir.string(), args, script, as + " timeout 20");
}

}  // namespace

// Every kind of thing planted at every name the runner writes: that output fails with its
// reason on standard error and status 3, the rest of the run goes on, nothing is written
// through the planted thing or left beside it, and the other file of a pair is not written
// either. A regular file of the user's own at the name is replaced, as before.
TEST(OutputFiles, ThingsPlantedAtTheRunnersNamesAreNeverWrittenThrough) {
  const bool root = geteuid() == 0;
  for (const Output& o : kOutputs) {
    for (const std::string& name : o.names) {
      for (const Planted& p : PlantedKinds()) {
        if (p.needsRoot && !root) continue;
        SCOPED_TRACE(std::string(o.command) + ", " + p.kind + " at " + name);
        Root r("planted");
        const fs::path out = r.dir / "out", outside = r.dir / "outside";
        fs::create_directories(out);
        fs::create_directories(outside);
        Write(r.dir / "ZAVELIN.DAT",
              testing_support::SettingsFileBytes(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n"));
        Write(outside / "decoy", kDecoy);
        p.plant(out / name, outside);
        const auto started = std::chrono::steady_clock::now();
        const auto run =
            RunIn(r.dir, "--out out -", std::string(o.script) + o.command + "\nsnap after\n");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(run.exitCode, 3) << run.out << "\nafter " << seconds << " s";
        const std::string stem = name.substr(0, name.find('.') + 1);
        EXPECT_NE(run.out.find("cannot write out/" + stem), std::string::npos) << run.out;
        std::string said = p.reason;
        said.replace(said.find("NAME"), 4, name);
        EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
        // The run went on to its end.
        EXPECT_NE(run.out.find("end of script"), std::string::npos) << run.out;
        p.check(out / name, outside);
        EXPECT_EQ(Read(outside / "decoy"), kDecoy);
        EXPECT_EQ(Names(outside), std::set<std::string>{"decoy"});
        // Nothing beside what was planted: no copy left, not the pair's other file.
        std::set<std::string> expected = {"after.png", "after.txt", "final.png", "final.txt"};
        for (const std::string& other : o.names) expected.erase(other);
        expected.insert(name);
        EXPECT_EQ(Names(out), expected);
      }
    }
  }
}

TEST(OutputFiles, TheRunnerReplacesItsOwnFilesOfTheSameName) {
  Root r("own");
  const fs::path out = r.dir / "out";
  fs::create_directories(out);
  Write(r.dir / "ZAVELIN.DAT",
        testing_support::SettingsFileBytes(" .001 \r\n .0005 \r\n .01 \r\n .2 \r\n"));
  for (const char* name : {"r.pdf", "r.csv", "r.png", "r.txt", "c.txt"}) Write(out / name, "old");
  const auto run =
      RunIn(r.dir, "--out out -", std::string(kToResults) + "report r\nsnap r\ncopy c\n");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(Read(out / "r.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(Read(out / "r.csv").substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(Read(out / "r.png").substr(1, 3), "PNG");
  EXPECT_NE(Read(out / "r.txt").find("± .043"), std::string::npos) << Read(out / "r.txt");
  EXPECT_NE(Read(out / "c.txt").find("a = .256 ± .043"), std::string::npos) << Read(out / "c.txt");
  EXPECT_EQ(Names(out), (std::set<std::string>{"r.pdf", "r.csv", "r.png", "r.txt", "c.txt",
                                               "final.png", "final.txt"}));
}

namespace {

constexpr uid_t kPlanter = 64101;
constexpr uid_t kPupil = 64102;

std::string As(uid_t uid) {
  return "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(uid) +
         " --clear-groups";
}

}  // namespace

// A shared output folder (sticky, everyone may write) and a pupil's private home: a link that
// another pupil planted at the output's name, or in place of the output folder, never makes
// the runner write into the pupil's own files, though the pupil could write them. The pupil's
// own link to a folder is followed.
TEST(OutputFiles, ALinkAnotherPupilPlantedInASharedFolder) {
  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "needs root and setpriv";
  }
  Root r("pupils");
  const fs::path shared = r.dir / "shared", home = r.dir / "home";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms(01777));
  fs::create_directories(home);
  const std::string kNotes = "the pupil's private notes\n";
  Write(home / "r.txt", kNotes);
  ASSERT_EQ(lchown((home / "r.txt").c_str(), kPupil, kPupil), 0);
  fs::permissions(home / "r.txt", fs::perms(0600));
  ASSERT_EQ(lchown(home.c_str(), kPupil, kPupil), 0);
  fs::permissions(home, fs::perms(0700));
  // The planter's links: at the output's name, and in the output folder's place.
  const std::string plant = "cd " + shared.string() + " && " + As(kPlanter) + " sh -c 'ln -s " +
                            (home / "r.txt").string() + " r.txt && ln -s " + home.string() +
                            " theirs'";
  ASSERT_EQ(std::system(plant.c_str()), 0);
  // The pupil's own link to the home folder.
  ASSERT_EQ(std::system(("cd " + shared.string() + " && " + As(kPupil) + " ln -s " + home.string() +
                         " mine")
                            .c_str()),
            0);

  auto run = RunIn(shared, "--out " + shared.string() + " -", "copy r\nsnap r\n", As(kPupil));
  EXPECT_EQ(run.exitCode, 3) << run.out;
  EXPECT_NE(run.out.find("a link"), std::string::npos) << run.out;
  EXPECT_EQ(Read(home / "r.txt"), kNotes);
  EXPECT_FALSE(fs::exists(shared / "r.png"));

  run = RunIn(shared, "--out theirs -", "copy r\n", As(kPupil));
  EXPECT_EQ(run.exitCode, 3) << run.out;
  EXPECT_NE(run.out.find("belongs to another user"), std::string::npos) << run.out;
  EXPECT_EQ(Read(home / "r.txt"), kNotes);
  EXPECT_EQ(Names(home), std::set<std::string>{"r.txt"});

  run = RunIn(shared, "--out mine -", "copy c\n", As(kPupil));
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(Read(home / "r.txt"), kNotes);
  EXPECT_EQ(Names(home), (std::set<std::string>{"r.txt", "c.txt", "final.png", "final.txt"}));
}

// The functions themselves: a pair lands whole or not at all, a write that fails part way
// leaves neither a copy nor a changed file, and a name with anything at it is passed over.
TEST(OutputFiles, APairLandsWholeOrNotAtAll) {
  Root r("pair");
  Write(r.dir / "a.pdf", "old pdf");
  fs::create_directory(r.dir / "a.csv");
  OutputResult w =
      screen::ReplaceOutputFiles(r.dir.string(), "a", {{".pdf", "new"}, {".csv", "x"}});
  EXPECT_EQ(w.reason, OutputReason::kInTheWay) << w.detail;
  EXPECT_EQ(Read(r.dir / "a.pdf"), "old pdf");
  EXPECT_EQ(Names(r.dir), (std::set<std::string>{"a.pdf", "a.csv"}));

  fs::remove(r.dir / "a.csv");
  w = screen::ReplaceOutputFiles(r.dir.string(), "a", {{".pdf", "new"}, {".csv", "x"}});
  ASSERT_TRUE(w.Ok()) << w.detail;
  EXPECT_EQ(w.path, (r.dir / "a.pdf").string());
  EXPECT_EQ(Read(r.dir / "a.pdf"), "new");
  EXPECT_EQ(Read(r.dir / "a.csv"), "x");
  EXPECT_EQ(Names(r.dir), (std::set<std::string>{"a.pdf", "a.csv"}));
}

TEST(OutputFiles, AWriteThatFailsLeavesNothingBehind) {
  Root r("fails");
  Write(r.dir / "a.pdf", "old pdf");
  const std::string big(200 * 1024, 'x'), small(100, 'y');
  // A file larger than the process may write: the write fails part way.
  auto sizeLimit = [] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
  struct Case {
    const char* what;
    std::string first, second;
  } cases[] = {
      {"the first file too large", big, small},
      // The first copy is made and written; the second fails, and the first is removed again.
      {"the second file too large", small, big},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = r.dir.string();
    const int status = InChild([&] {
      if (!sizeLimit()) return 10;
      const OutputResult w =
          screen::ReplaceOutputFiles(folder, "a", {{".pdf", c.first}, {".csv", c.second}});
      if (w.Ok()) return 11;
      if (w.reason != OutputReason::kOther) return 12;
      return w.detail == std::strerror(EFBIG) ? 0 : 13;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(r.dir / "a.pdf"), "old pdf");
    EXPECT_EQ(Names(r.dir), std::set<std::string>{"a.pdf"});
  }
}

// A full disk, on a small file system of its own (root only).
TEST(OutputFiles, AFullDiskIsNamedAndLeavesNothingBehind) {
  Root r("full");
  const fs::path disk = r.dir / "disk";
  fs::create_directories(disk);
  if (geteuid() != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "needs root to mount a small file system";
  }
  Write(disk / "a.txt", "old");
  const std::string big(256 * 1024, 'x');
  OutputResult w = screen::ReplaceOutputFiles(disk.string(), "a", {{".txt", big}});
  EXPECT_EQ(w.reason, OutputReason::kDiskFull) << w.detail;
  EXPECT_EQ(w.detail, std::strerror(ENOSPC));
  EXPECT_EQ(Read(disk / "a.txt"), "old");
  EXPECT_EQ(Names(disk), std::set<std::string>{"a.txt"});
  w = screen::SaveNewOutputFiles(disk.string(), "b", {{".txt", big}});
  EXPECT_EQ(w.reason, OutputReason::kDiskFull) << w.detail;
  EXPECT_EQ(Names(disk), std::set<std::string>{"a.txt"});
  umount2(disk.c_str(), MNT_DETACH);
}

TEST(OutputFiles, NewNamesPassOverAnythingAtAName) {
  Root r("new");
  const fs::path outside = r.dir / "outside";
  fs::create_directories(outside);
  Write(outside / "decoy", kDecoy);
  const fs::path d = r.dir / "pictures";
  fs::create_directories(d);
  fs::create_symlink(outside / "decoy", d / "p.png");
  fs::create_symlink(outside / "dangling", d / "p-2.png");
  ASSERT_EQ(mkfifo((d / "p-3.png").c_str(), 0644), 0);
  fs::create_directory(d / "p-4.png");
  Write(d / "p-5.csv", "mine");  // the pair's other name taken: the name passed over whole
  OutputResult w = screen::SaveNewOutputFiles(d.string(), "p", {{".png", "PNG"}, {".csv", "CSV"}});
  ASSERT_TRUE(w.Ok()) << w.detail;
  EXPECT_EQ(w.path, (d / "p-6.png").string());
  EXPECT_EQ(Read(d / "p-6.png"), "PNG");
  EXPECT_EQ(Read(d / "p-6.csv"), "CSV");
  EXPECT_EQ(Read(outside / "decoy"), kDecoy);
  EXPECT_EQ(Names(outside), std::set<std::string>{"decoy"});
  EXPECT_EQ(Read(d / "p-5.csv"), "mine");
  EXPECT_EQ(Names(d), (std::set<std::string>{"p.png", "p-2.png", "p-3.png", "p-4.png", "p-5.csv",
                                             "p-6.png", "p-6.csv"}));

  // Every name offered taken: nothing is written, and the reason says so.
  w = screen::SaveNewOutputFiles(d.string(), "p", {{".png", "PNG"}}, 4);
  EXPECT_EQ(w.reason, OutputReason::kNoFreeName) << w.detail;
  EXPECT_EQ(Names(d).size(), 7u);
}
