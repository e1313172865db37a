// The whole program against real disk failures of the settings file: a directory in the
// file's place, an unreadable file, a folder that cannot be written. The old file survives
// byte for byte, the pupil reads the message on the status lines, the results follow and the
// program ends with status 0 through the menu.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "screen/backends/files/posix_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/backends/headless/script.h"
#include "screen/backends/headless/snapshot.h"
#include "screen/screen.h"
#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEndOfScript = 200;

// Into the error table with one experiment: the script stops there, on a message of a failed
// read if there is one.
constexpr const char* kToErrorTable = "Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\n";
// After a message of a failed read: a key, End to accept; the script stops on the message of
// a failed save.
constexpr const char* kToSaveMessage = "Enter\nEnd\n";
// After that message: a key to the results, F10 to the menu and its last item.
constexpr const char* kToTheEnd = "Enter\nsnap results\nF10\nDown\nDown\nDown\nEnter\n";

struct Outcome {
  int status = -1;
  std::string screenText;  // the screen when the program ended, as the replay runner writes it
};

// Runs the program in `dir`; as an unprivileged user in a child process when the tests run as
// root, because permissions do not bind the superuser.
Outcome RunIn(const fs::path& dir, const std::string& script) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(250);
    std::vector<screen::ScriptCommand> commands;
    screen::ScriptError error;
    screen::ParseScript(script, commands, error);
    screen::PosixFileSystem files(dir.string());
    screen::HeadlessBackend backend(commands, testing_support::kFixedClock, files, nullptr,
                                    nullptr);
    auto display = std::make_unique<screen::Screen>(backend);
    shared::LabSession session;
    shared::SettingsStore settings(files);
    const app::RunOutcome outcome = app::RunProgram(*display, session, settings);
    const std::string text = screen::SnapshotText(display->View());
    if (write(pipeFds[1], text.data(), text.size()) < 0) _exit(252);
    _exit(outcome.endOfScript ? kEndOfScript : outcome.status);
  }
  close(pipeFds[1]);
  Outcome o;
  char buf[4096];
  ssize_t n = 0;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) o.screenText.append(buf, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

struct Folder {
  fs::path dir;
  explicit Folder(const std::string& name) {
    dir = fs::temp_directory_path() / ("incline-disk-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::all);
  }
  ~Folder() {
    fs::permissions(dir, fs::perms::all);
    fs::remove_all(dir);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

const std::string kOldFile = "REM old\r\n .001 \r\n .0005 \r\n .01 \r\n .2 \r\n";

// The message names the file and waits for a key; the run is at the end of its script.
void ExpectMessage(const Outcome& o, const char* what, const char* reason) {
  EXPECT_EQ(o.status, kEndOfScript) << what;
  EXPECT_NE(o.screenText.find(reason), std::string::npos) << what << "\n" << o.screenText;
}

}  // namespace

// Each failure: the message after the read, the message after the save, and the whole road
// to the results and out through the menu with status 0.
TEST(SettingsDiskFailures, EachFailureIsReportedAndTheProgramRunsOn) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& dir);
    const char* readReason;  // nullptr: the file reads as it is
    const char* writeReason;
    bool oldFileKept;
    void (*check)(const fs::path& dir);
  } cases[] = {
      {"a directory in place of the file",
       [](const fs::path& dir) { fs::create_directories(dir / "ZAVELIN.DAT"); },
       "это не файл, а папка или устройство", "на его месте папка или устройство", true,
       [](const fs::path& dir) { EXPECT_TRUE(fs::is_directory(dir / "ZAVELIN.DAT")); }},
      {"a file that cannot be read",
       [](const fs::path& dir) {
         std::ofstream(dir / "ZAVELIN.DAT", std::ios::binary) << kOldFile;
         fs::permissions(dir / "ZAVELIN.DAT", fs::perms::none);
       },
       // A file that cannot be read cannot be copied aside, so it is not replaced either.
       "нет прав на его чтение", "нет прав на чтение старого файла", true,
       [](const fs::path& dir) {
         fs::permissions(dir / "ZAVELIN.DAT", fs::perms::owner_read);
         std::ifstream in(dir / "ZAVELIN.DAT", std::ios::binary);
         std::stringstream ss;
         ss << in.rdbuf();
         EXPECT_EQ(ss.str(), kOldFile);
       }},
      {"a folder that cannot be written",
       [](const fs::path& dir) {
         std::ofstream(dir / "ZAVELIN.DAT", std::ios::binary) << kOldFile;
         fs::permissions(dir / "ZAVELIN.DAT", fs::perms::all);
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec |
                                  fs::perms::group_read | fs::perms::group_exec);
       },
       nullptr, "нет прав на запись в папку", true, nullptr},
      {"a folder that cannot be written, no file yet",
       [](const fs::path& dir) {
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec |
                                  fs::perms::group_read | fs::perms::group_exec);
       },
       "Heвeрнoe имя фaйлa", "нет прав на запись в папку", false,
       [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "ZAVELIN.DAT")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f("case");
    c.prepare(f.dir);
    const std::string afterRead = c.readReason ? kToSaveMessage : "End\n";
    if (c.readReason) ExpectMessage(RunIn(f.dir, kToErrorTable), c.what, c.readReason);
    const Outcome saved = RunIn(f.dir, std::string(kToErrorTable) + afterRead);
    ExpectMessage(saved, c.what, c.writeReason);
    EXPECT_NE(saved.screenText.find("Файл ZAVELIN.DAT не записан"), std::string::npos);
    EXPECT_EQ(saved.screenText.find("Старый файл не изменен") != std::string::npos, c.oldFileKept)
        << saved.screenText;
    const Outcome done = RunIn(f.dir, std::string(kToErrorTable) + afterRead + kToTheEnd);
    EXPECT_EQ(done.status, 0) << done.screenText;
    if (c.check) c.check(f.dir);
    fs::permissions(f.dir, fs::perms::all);
    if (fs::exists(f.dir / "ZAVELIN.DAT") && !fs::is_directory(f.dir / "ZAVELIN.DAT") && !c.check) {
      EXPECT_EQ(f.Read("ZAVELIN.DAT"), kOldFile);
    }
    EXPECT_FALSE(fs::exists(f.dir / "ZAVELIN.DAT.new"));
    for (const auto& entry : fs::directory_iterator(f.dir)) {  // no new copy left either
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
  }
}
