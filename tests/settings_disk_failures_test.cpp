// The whole program against real disk failures of the settings file: a directory in the
// file's place, an unreadable file, a folder that cannot be written. The old file survives
// byte for byte, the pupil reads the report on the status lines, and the program ends with 1.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/backends/headless/script.h"
#include "screen/backends/headless/snapshot.h"
#include "screen/posix_file_system.h"
#include "screen/screen.h"

namespace fs = std::filesystem;

namespace {

// Into the error table with one experiment; a key after a report; then accept the errors.
constexpr const char* kScript =
    "Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\nEnter\nEnd\nEnter\n";

struct Outcome {
  int status = -1;
  std::string screenText;  // the screen when the program ended, as the replay runner writes it
};

// Runs the program in `dir`; as an unprivileged user in a child process when the tests run as
// root, because permissions do not bind the superuser.
Outcome RunIn(const fs::path& dir) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(250);
    std::vector<screen::ScriptCommand> commands;
    screen::ScriptError error;
    screen::ParseScript(kScript, commands, error);
    screen::PosixFileSystem files(dir.string());
    screen::HeadlessBackend backend(commands, {1999, 3, 5, 9, 5, 7}, files, nullptr, nullptr);
    auto display = std::make_unique<screen::Screen>(backend);
    app::LabSession session;
    const app::RunOutcome outcome = app::RunProgram(*display, session);
    const std::string text = screen::SnapshotText(display->View());
    if (write(pipeFds[1], text.data(), text.size()) < 0) _exit(252);
    _exit(outcome.endOfScript ? 200 : outcome.status);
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

void ExpectReport(const Outcome& o, const char* what) {
  EXPECT_EQ(o.status, 1) << what;
  EXPECT_NE(o.screenText.find("ZAVELIN.DAT"), std::string::npos) << what << "\n" << o.screenText;
  EXPECT_NE(o.screenText.find("Нажмите любую клавишу"), std::string::npos) << what;
}

}  // namespace

TEST(SettingsDiskFailures, ADirectoryInPlaceOfTheFile) {
  Folder f("isdir");
  fs::create_directories(f.dir / "ZAVELIN.DAT");
  const Outcome o = RunIn(f.dir);
  ExpectReport(o, "directory");
  EXPECT_NE(o.screenText.find("Ошибка чтения файла"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(f.dir / "ZAVELIN.DAT"));
}

TEST(SettingsDiskFailures, AFileThatCannotBeRead) {
  Folder f("unreadable");
  std::ofstream(f.dir / "ZAVELIN.DAT", std::ios::binary) << kOldFile;
  fs::permissions(f.dir / "ZAVELIN.DAT", fs::perms::none);
  const Outcome o = RunIn(f.dir);
  ExpectReport(o, "unreadable");
  EXPECT_NE(o.screenText.find("нет доступа к файлу"), std::string::npos);
  fs::permissions(f.dir / "ZAVELIN.DAT", fs::perms::owner_read);
  EXPECT_EQ(f.Read("ZAVELIN.DAT"), kOldFile);
}

TEST(SettingsDiskFailures, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  Folder f("readonly");
  std::ofstream(f.dir / "ZAVELIN.DAT", std::ios::binary) << kOldFile;
  fs::permissions(f.dir / "ZAVELIN.DAT", fs::perms::all);
  fs::permissions(f.dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec | fs::perms::group_read |
                             fs::perms::group_exec);
  const Outcome o = RunIn(f.dir);
  ExpectReport(o, "read-only folder");
  EXPECT_NE(o.screenText.find("Ошибка записи файла"), std::string::npos) << o.screenText;
  EXPECT_NE(o.screenText.find("Старый файл сохранен"), std::string::npos);
  EXPECT_EQ(f.Read("ZAVELIN.DAT"), kOldFile);
  EXPECT_FALSE(fs::exists(f.dir / "ZAVELIN.DAT.new"));
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), {}), 1);  // no new copy left either
}
