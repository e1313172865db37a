// The window program's command line and its settings folder.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "screen/backends/sdl/command_line.h"
#include "screen/backends/sdl/desktop_folders.h"
#include "texts/catalogue.h"

using screen::CommandLine;
using Action = CommandLine::Action;

// Each row gives one argument list and the outcome expected from ParseCommandLine. An option that
// takes a value swallows the next word whatever it looks like: "--settings-dir" "--fullscreen"
// leaves fullScreen false and the folder named "--fullscreen". Of --help and --version the first
// one given decides the action, yet an unknown option after --help still makes the whole line an
// error. After "--" a word that starts with dashes is a file name.
TEST(CommandLine, OptionsTable) {
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    bool fullScreen;
    bool desktop;
    std::string settingsDir;
    std::string error;  // a part of the message
    // Has a default so that rows that open nothing can stop at the error text.
    std::string openFile = "";
  } cases[] = {
      {{}, Action::Run, false, false, "", ""},
      {{"--help"}, Action::Help, false, false, "", ""},
      {{"-h"}, Action::Help, false, false, "", ""},
      {{"--version"}, Action::Version, false, false, "", ""},
      {{"--version", "--help"}, Action::Version, false, false, "", ""},
      {{"--help", "--version"}, Action::Help, false, false, "", ""},
      {{"--fullscreen"}, Action::Run, true, false, "", ""},
      {{"--desktop"}, Action::Run, false, true, "", ""},
      {{"--settings-dir", "/tmp/a b"}, Action::Run, false, false, "/tmp/a b", ""},
      {{"--settings-dir=rel/dir", "--fullscreen"}, Action::Run, true, false, "rel/dir", ""},
      {{"--settings-dir", "--fullscreen"}, Action::Run, false, false, "--fullscreen", ""},
      {{"--fullscreen", "--"}, Action::Run, true, false, "", ""},
      {{"--settings-dir"}, Action::Error, false, false, "", "requires an argument"},
      {{"--settings-dir="}, Action::Error, false, false, "", "requires a folder"},
      {{"--settings-dir", ""}, Action::Error, false, false, "", "requires a folder"},
      {{"--bogus"}, Action::Error, false, false, "", "unrecognized option '--bogus'"},
      {{"-x"}, Action::Error, false, false, "", "invalid option -- 'x'"},
      {{"-"}, Action::Error, false, false, "", "extra operand '-'"},
      {{"--x"}, Action::Error, false, false, "", "unrecognized option '--x'"},
      {{"--desktop=no"}, Action::Error, false, false, "", "option '--desktop' doesn't allow"},
      {{"--help", "--bogus"}, Action::Error, false, false, "", "unrecognized option"},
      // A report's table to start with: --open FILE, --open=FILE or the one operand.
      {{"--open", "r.csv"}, Action::Run, false, false, "", "", "r.csv"},
      {{"--open=dir/r b.csv", "--desktop"}, Action::Run, false, true, "", "", "dir/r b.csv"},
      {{"--desktop", "report.csv"}, Action::Run, false, true, "", "", "report.csv"},
      {{"--", "--help"}, Action::Run, false, false, "", "", "--help"},
      {{"--open", "--fullscreen"}, Action::Run, false, false, "", "", "--fullscreen"},
      {{"--open"}, Action::Error, false, false, "", "'--open' requires an argument"},
      {{"--open="}, Action::Error, false, false, "", "'--open' requires a file name"},
      {{"--open", "a.csv", "b.csv"}, Action::Error, false, false, "", "extra operand 'b.csv'"},
      {{"a.csv", "--open", "b.csv"}, Action::Error, false, false, "", "another file to open"},
      {{"a.csv", "ZAVELIN.DAT"}, Action::Error, false, false, "", "extra operand 'ZAVELIN.DAT'"},
      {{"--", "a.csv", "b.csv"}, Action::Error, false, false, "", "extra operand 'b.csv'"},
      {{"--fullscreen=yes"}, Action::Error, false, false, "", "'--fullscreen' doesn't allow an"},
      {{"--fullscreenx"}, Action::Error, false, false, "", "unrecognized option '--fullscreenx'"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The brackets keep empty arguments and blanks visible in a failure message: "--settings-dir"
    // with an empty value shows as [--settings-dir][].
    for (auto a : c.args) shown += "[" + std::string(a) + "]";
    const CommandLine cl = screen::ParseCommandLine(c.args);
    EXPECT_EQ(cl.action, c.action) << shown;
    // For an error only the message is compared, and only a part of it. The other columns of such
    // a row are fillers and promise nothing about the fields of a refused command line.
    if (c.action == Action::Error) {
      EXPECT_NE(cl.error.find(c.error), std::string::npos) << shown << ": " << cl.error;
      continue;
    }
    EXPECT_EQ(cl.fullScreen, c.fullScreen) << shown;
    EXPECT_EQ(cl.desktop, c.desktop) << shown;
    EXPECT_EQ(cl.settingsDir, c.settingsDir) << shown;
    EXPECT_EQ(cl.openFile, c.openFile) << shown;
  }
}

// The first argument stands for XDG_DATA_HOME and the second for HOME. An absolute data folder
// wins; null, empty or relative falls back to .local/share under the home.
TEST(CommandLine, DesktopSettingsFolderFollowsXdg) {
  EXPECT_EQ(screen::DesktopSettingsDir("/data", "/home/p"), "/data/incline-lab");
  EXPECT_EQ(screen::DesktopSettingsDir(nullptr, "/home/p"), "/home/p/.local/share/incline-lab");
  EXPECT_EQ(screen::DesktopSettingsDir("", "/home/p"), "/home/p/.local/share/incline-lab");
  // A relative XDG_DATA_HOME is invalid and ignored.
  EXPECT_EQ(screen::DesktopSettingsDir("rel", "/home/p"), "/home/p/.local/share/incline-lab");
  // With neither variable there is no folder to name, and the result is empty rather than a path
  // relative to the current folder.
  EXPECT_EQ(screen::DesktopSettingsDir(nullptr, nullptr), "");
}

// An empty language means that none was asked for, which the caller can tell from a chosen "ru" or
// "en".
TEST(CommandLine, LanguageOption) {
  using Args = std::vector<std::string_view>;
  EXPECT_EQ(screen::ParseCommandLine(Args{"--lang", "en"}).language, "en");
  EXPECT_EQ(screen::ParseCommandLine(Args{"--lang=ru", "--fullscreen"}).language, "ru");
  EXPECT_EQ(screen::ParseCommandLine(Args{}).language, "");
  // Three ways to fail: no value at all, a code that is not offered, and an empty value. Each
  // message has to name the option.
  for (const Args& bad : {Args{"--lang"}, Args{"--lang", "de"}, Args{"--lang="}}) {
    const CommandLine cl = screen::ParseCommandLine(bad);
    EXPECT_EQ(cl.action, Action::Error) << bad.size();
    EXPECT_NE(cl.error.find("--lang"), std::string::npos) << cl.error;
  }
}

// Neither display flag sets the other. A shortened "--pixel" is refused rather than completed, and
// after --settings-dir the same word is only a folder's name.
TEST(CommandLine, PixelPerfectIsAFlagOfItsOwn) {
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    bool pixelPerfect, fullScreen;
  } cases[] = {
      {{}, Action::Run, false, false},
      {{"--pixel-perfect"}, Action::Run, true, false},
      {{"--fullscreen", "--pixel-perfect"}, Action::Run, true, true},
      {{"--pixel-perfect=yes"}, Action::Error, false, false},
      {{"--pixel"}, Action::Error, false, false},
      {{"--settings-dir", "--pixel-perfect"}, Action::Run, false, false},  // the folder's name
  };
  for (const Case& c : cases) {
    const CommandLine cl = screen::ParseCommandLine(c.args);
    // Only the first argument labels a failure. The check for an empty list must stay, since
    // front() on an empty vector is undefined.
    const std::string shown = c.args.empty() ? "" : std::string(c.args.front());
    EXPECT_EQ(cl.action, c.action) << shown;
    // The flags mean something only when the program is to run, so error rows leave them
    // unchecked.
    if (c.action == Action::Run) {
      EXPECT_EQ(cl.pixelPerfect, c.pixelPerfect) << shown;
      EXPECT_EQ(cl.fullScreen, c.fullScreen) << shown;
    }
  }
  EXPECT_NE(screen::ParseCommandLine({"--pixel-perfect=1"}).error.find("doesn't allow"),
            std::string::npos);
}

TEST(CommandLine, UsageNamesEveryOptionInEveryLanguage) {
  const std::pair<const char*, const char*> starts[] = {
      {"ru", "Использование: incline-lab [ПАРАМЕТР]... [ФАЙЛ]\n"},
      {"en", "Usage: incline-lab [OPTION]... [FILE]\n"},
  };
  for (const auto& [code, start] : starts) {
    // The chosen catalogue is shared by the whole process, so it has to be switched before
    // UsageText builds its text.
    texts::Use(*texts::Find(code));
    const std::string usage = screen::UsageText("incline-lab");
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: 0 when the usage starts with the line, npos otherwise.
    EXPECT_EQ(usage.rfind(start, 0), 0u) << usage;
    // The blank after "--settings-dir" and "--open" is part of the search: something must follow
    // the option's name there, as its value does.
    for (const char* option : {"--fullscreen", "--pixel-perfect", "--settings-dir ", "--desktop",
                               "--open ", "--lang ru|en", "--help", "--version"}) {
      EXPECT_NE(usage.find(option), std::string::npos) << code << " " << option;
    }
  }
  // Later tests in this process compare with Russian texts without choosing a language themselves,
  // so the catalogue is put back.
  texts::Use(texts::Russian());
}

// Runs MakeFolders against real folders, because the reasons it reports come from what the system
// answers. The Russian reasons expected below hold only while the Russian catalogue is in use.
TEST(CommandLine, SettingsFolderIsMadeOnARealDisk) {
  // The process id keeps test programs running at the same time out of each other's folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("incline-cl-" + std::to_string(getpid()));
  // Clears what an earlier run with the same process id may have left after stopping halfway.
  std::filesystem::remove_all(root);
  std::string error;
  // Missing parents are made; an existing folder is fine.
  ASSERT_TRUE(screen::MakeFolders((root / "a/b/c").string(), error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(root / "a/b/c"));
  EXPECT_TRUE(screen::MakeFolders((root / "a/b/c").string(), error));
  // A file in the way, and a folder that may not be written into.
  std::ofstream(root / "file") << "x";
  std::string reason;
  EXPECT_FALSE(screen::MakeFolders((root / "file").string(), error, reason));
  EXPECT_EQ(reason, "на месте папки или ее части файл");
  // Here the file is a parent of the wanted folder, not the folder itself; the reason is the same
  // for both.
  EXPECT_FALSE(screen::MakeFolders((root / "file/sub").string(), error, reason));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(reason, "на месте папки или ее части файл");
  // The superuser is not held back by permission bits, so under root these calls would succeed and
  // the checks would fail.
  if (geteuid() != 0) {
    // Mode 0555 lets the folder be listed and entered but not written, so making "new" inside it
    // is what fails.
    ASSERT_EQ(chmod((root / "a").c_str(), 0555), 0);
    EXPECT_FALSE(screen::MakeFolders((root / "a/new").string(), error, reason));
    EXPECT_EQ(reason, "нет прав на доступ к папке");
    // There, but not to be entered: it cannot be used.
    ASSERT_EQ(chmod((root / "a").c_str(), 0), 0);
    EXPECT_FALSE(screen::MakeFolders((root / "a").string(), error, reason));
    EXPECT_EQ(reason, "нет прав на доступ к папке");
    // Gives the access back before the clean-up: remove_all could not go into "a" to delete "b/c"
    // while its mode is 0.
    chmod((root / "a").c_str(), 0755);
  }
  // The message window names the folder and the reason, in each language.
  for (const texts::Catalogue* c : texts::All()) {
    texts::Use(*c);
    // Asked for after the switch of language, since the reason is worded by the catalogue in use
    // at the time of the call.
    const std::string why = screen::FolderReason(EACCES);
    EXPECT_EQ(why, c->program.folderReasons.noAccess);
    const std::string text = screen::FolderFailureText("/home/pupil/.local/share/incline-lab", why);
    // The line breaks on both sides are part of the search: the folder must stand on a line of its
    // own.
    EXPECT_NE(text.find("\n/home/pupil/.local/share/incline-lab\n"), std::string::npos) << text;
    EXPECT_NE(text.find(why + "."), std::string::npos) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    // An error number without words of its own must still reach the user, as the end of the
    // reason. The five digits of 12345 then start at size() - 5.
    EXPECT_EQ(screen::FolderReason(12345).find("12345"), screen::FolderReason(12345).size() - 5);
  }
  texts::Use(texts::Russian());
  std::filesystem::remove_all(root);
}

// --- The desktop's folders on a real disk ---------------------------------------------------

namespace {

// Owns one scratch folder for a test: emptied at the start and deleted when the test ends, also
// when an ASSERT returns early. The name depends only on the process id, so two objects alive at
// once would share, and delete, the same folder.
struct TempRoot {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("incline-xdg-" + std::to_string(getpid()));
  TempRoot() { std::filesystem::remove_all(path); }
  ~TempRoot() { std::filesystem::remove_all(path); }
  // Gives a plain string, ready to be joined with others. As / binds tighter than +, an expression
  // like "x" + t / "a" + "y" needs no brackets.
  std::string operator/(const std::string& sub) const { return (path / sub).string(); }
};

// Makes the missing parents first, because opening a stream does not create folders. The stream is
// a temporary, closed at the end of its statement, so the text is in the file on return.
void Put(const std::string& file, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

// The argument is a colon-separated list like XDG_CONFIG_DIRS, searched from left to right.
TEST(DesktopFolders, ClassFileIsTheFirstConfigFolderThatHoldsOne) {
  TempRoot t;
  Put(t / "b/incline-lab/ZAVELIN.DAT", "b");
  Put(t / "c/incline-lab/ZAVELIN.DAT", "c");
  std::filesystem::create_directories(t / "a/incline-lab");  // a folder without the file
  std::filesystem::create_directories(t / "d/incline-lab/ZAVELIN.DAT");  // a folder in its place
  const std::string a = t / "a", b = t / "b", c = t / "c", d = t / "d";
  struct Case {
    std::string dirs;
    std::string found;
  } cases[] = {
      {a + ":" + b + ":" + c, b + "/incline-lab/ZAVELIN.DAT"},
      {c + "/:" + b, c + "/incline-lab/ZAVELIN.DAT"},
      {"relative:" + a + "::" + c, c + "/incline-lab/ZAVELIN.DAT"},
      {d + ":" + b, d + "/incline-lab/ZAVELIN.DAT"},  // named, then read as a failure
      {a, ""},
      {t / "missing", ""},
  };
  for (const Case& one : cases) {
    // For "relative:A::C", the relative entry and the empty one are passed over, A has no file,
    // and C gives the answer. A slash at the end of an entry must not be doubled in the result.
    EXPECT_EQ(screen::ClassSettingsFile(one.dirs.c_str()), one.found) << one.dirs;
  }
  // Unset or empty: /etc/xdg, whatever it holds on this machine.
  const std::string system = std::filesystem::exists("/etc/xdg/incline-lab/ZAVELIN.DAT")
                                 ? "/etc/xdg/incline-lab/ZAVELIN.DAT"
                                 : "";
  // The expected value was worked out from this machine's own disk, so the test holds whether or
  // not such a file is installed.
  EXPECT_EQ(screen::ClassSettingsFile(nullptr), system);
  EXPECT_EQ(screen::ClassSettingsFile(""), system);
}

// A folder is taken from user-dirs.dirs only if its line has the expected quoted form, is absolute
// or starts with $HOME/, and the folder exists. Otherwise the home stands in, for pictures and
// documents separately.
TEST(DesktopFolders, UserFoldersFromUserDirsDirs) {
  TempRoot t;
  const std::string home = t / "home";
  std::filesystem::create_directories(home + "/Изображения");
  // The quotes in the name have to be written with backslashes in the file, so this folder is
  // found only if the escapes are undone.
  std::filesystem::create_directories(home + "/My \"Docs\"");
  std::filesystem::create_directories(t / "shared/pictures");
  struct Case {
    const char* what;
    std::string file;  // user-dirs.dirs; "-" for none
    std::string pictures, documents;
  } cases[] = {
      {"a Russian desktop",
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Изображения\"\nXDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n",
       home + "/Изображения", home},  // Документы is not there: home
      {"absolute and escaped",
       "XDG_PICTURES_DIR=\"" + t / "shared/pictures/" +
           "\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n",
       t / "shared/pictures", home + "/My \"Docs\""},
      {"the last line counts",
       "XDG_PICTURES_DIR=\"$HOME\"\nXDG_PICTURES_DIR=\"$HOME/Изображения\"\n",
       home + "/Изображения", home},
      {"forms the shell would read otherwise",
       "XDG_PICTURES_DIR=$HOME/Изображения\nXDG_DOCUMENTS_DIR=\"$HOMEX/Изображения\"\n"
       "XDG_PICTURES_DIR=\"relative\"\nXDG_PICTURES_DIR=\"$HOME/$(rm)\"\n",
       home, home},
      {"no file", "-", home, home},
  };
  for (const Case& c : cases) {
    // Removes the previous row's file; otherwise the "no file" row would read the one planted
    // before it.
    std::filesystem::remove_all(home + "/.config");
    if (c.file != "-") Put(home + "/.config/user-dirs.dirs", c.file);
    const screen::UserFolders got = screen::ReadUserFolders(nullptr, home.c_str());
    EXPECT_EQ(got.pictures, c.pictures) << c.what;
    EXPECT_EQ(got.documents, c.documents) << c.what;
    // An empty XDG_CONFIG_HOME must count as unset, as null does.
    EXPECT_EQ(screen::ReadUserFolders("", home.c_str()).documents, c.documents) << c.what;
  }
  // XDG_CONFIG_HOME, when absolute, holds the file instead.
  Put(t / "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + t / "shared/pictures" + "\"\n");
  EXPECT_EQ(screen::ReadUserFolders((t / "config").c_str(), home.c_str()).pictures,
            t / "shared/pictures");
  // Without a home there is nothing to fall back on, so the folder is empty.
  EXPECT_EQ(screen::ReadUserFolders(nullptr, nullptr).pictures, "");
}

namespace {

// ReadUserFolders run in a child process, so that a read that waits or fills the memory shows as
// a failure here instead of stopping the tests: the folders it found, how long it took and the
// child's peak memory. `timedOut` when it had not ended after five seconds (then killed).
struct ChildRead {
  // Stays empty when the pipe fails, the time runs out or the child ends without an answer, which
  // then fails the caller's comparison.
  screen::UserFolders folders;
  bool timedOut = false;
  double seconds = 0;
  // The unit is that of ru_maxrss, kilobytes on Linux.
  long peakKb = 0;
};

// The child sends both folders through a pipe, each ended by a line break. The parent collects
// them until the pipe closes or five seconds pass, then reaps the child and splits the text.
ChildRead ReadUserFoldersInAChild(const std::string& home) {
  ChildRead r;
  int out[2];
  if (pipe(out) != 0) return r;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    const screen::UserFolders f = screen::ReadUserFolders(nullptr, home.c_str());
    const std::string text = f.pictures + '\n' + f.documents + '\n';
    // Leaves by _exit, so that the child does not run the exit handlers or flush the output
    // buffers it inherited from the test program.
    if (write(out[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(1);
    _exit(0);
  }
  // The parent must drop its own writing end: while it stayed open, read would never report the
  // end of the data, and every call would last until the time limit.
  close(out[1]);
  std::string text;
  pollfd p{out[0], POLLIN, 0};
  for (;;) {
    // Worked out afresh on every turn, so the five seconds cover the whole exchange and not each
    // wait.
    const double left =
        5 - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (left <= 0) {
      r.timedOut = true;
      // SIGKILL cannot be caught or ignored, so the wait4 below does not hang on a child that is
      // still reading.
      kill(child, SIGKILL);
      break;
    }
    // The cast cuts fractions off, and the added 1 keeps the wait from becoming 0: with 0.0004 s
    // left it is 1 ms, not a busy loop. A timeout or an interrupted poll returns to the top, where
    // the time left decides.
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  // Reaps the child and gets the usage of this child alone. getrusage for children would give the
  // largest peak of all those reaped so far, and one greedy case would spoil the later ones.
  wait4(child, &status, 0, &usage);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakKb = usage.ru_maxrss;
  const std::size_t nl = text.find('\n');
  if (!r.timedOut && nl != std::string::npos) {
    r.folders.pictures = text.substr(0, nl);
    // Leaves out the closing line break: for "/h\n/h\n" the size is 6 and nl is 2, so two
    // characters are taken from position 3.
    r.folders.documents = text.substr(nl + 1, text.size() - nl - 2);
  }
  return r;
}

}  // namespace

// user-dirs.dirs as anything may have put it in the home: only a regular file (or a link to one)
// of at most 64 KiB is read, lines over 4096 bytes are skipped; anything else gives the home
// folder for both, at once and without growing the memory.
TEST(DesktopFolders, AHostileUserDirsFileGivesTheHomeAtOnce) {
  TempRoot t;
  const std::string home = t / "home", file = home + "/.config/user-dirs.dirs";
  std::filesystem::create_directories(home + "/Изображения");
  std::filesystem::create_directories(home + "/Документы");
  const std::string pictures = home + "/Изображения", documents = home + "/Документы";
  const std::string good =
      "XDG_PICTURES_DIR=\"$HOME/Изображения\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n";
  std::filesystem::create_directories(t / "elsewhere");
  Put(t / "elsewhere/user-dirs.dirs", good);
  // A file of exactly `size` bytes whose last line is a good one: blank lines before it.
  auto paddedTo = [&](std::size_t size) {
    // The blank lines go in front, so the good lines end the file and count only if it is read to
    // its last byte. The size must not be below that of the good text, as the subtraction is
    // unsigned.
    std::string text = good;
    text.insert(0, size - text.size(), '\n');
    return text;
  };
  struct Case {
    const char* what;
    // Puts the case's file in place. The functions hold references to the locals above, so they
    // can run only within this test.
    std::function<void()> plant;
    std::string pictures, documents;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, home, home},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, home,
       home},
      {"a folder", [&] { std::filesystem::create_directories(file); }, home, home},
      {"a 200 MB sparse file with a good line at its end",
       [&] {
         // The file has to exist first: a stream opened for both reading and writing does not
         // create one.
         Put(file, "");
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         // Writing far beyond the end leaves a hole that reads as zeros, so the file is 200 MB
         // long but takes hardly any disk space.
         f.seekp(200l * 1024 * 1024 - static_cast<long>(good.size()));
         f << good;
       },
       home, home},
      {"64 KiB and a byte", [&] { Put(file, paddedTo(64 * 1024 + 1)); }, home, home},
      {"exactly 64 KiB", [&] { Put(file, paddedTo(64 * 1024)); }, pictures, documents},
      {"a 5000-byte line, then a good one",
       [&] {
         // The long line is one the shell would read: the name, then blanks.
         Put(file, "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"" + std::string(5000, ' ') +
                       "\nXDG_PICTURES_DIR=\"$HOME/Изображения\"\n");
       },
       pictures, home},
      {"a line of exactly 4096 bytes",
       [&] {
         std::string line = "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"";
         // Fills the line with blanks to exactly 4096 bytes, the line break not counted: the
         // longest line still accepted.
         line += std::string(4096 - line.size(), ' ');
         Put(file, line + "\n");
       },
       home, documents},
      {"a NUL inside the name",
       [&] { Put(file, std::string("XDG_PICTURES_DIR=\"$HOME/Изображения\0/x\"\n")); }, home, home},
      {"a link to a good file, as dotfile managers make",
       [&] { std::filesystem::create_symlink(t / "elsewhere/user-dirs.dirs", file); }, pictures,
       documents},
      {"a link to a link to a good file",
       [&] {
         std::filesystem::create_symlink(t / "elsewhere/user-dirs.dirs", t / "elsewhere/link");
         std::filesystem::create_symlink(t / "elsewhere/link", file);
       },
       pictures, documents},
      {"a dangling link", [&] { std::filesystem::create_symlink(t / "none", file); }, home, home},
  };
  for (const Case& c : cases) {
    // Removes a planted link itself and not its target, so the good file in "elsewhere" survives
    // for later cases. The folder is then made again empty, since mkfifo and create_symlink need
    // an existing parent and a free name.
    std::filesystem::remove_all(home + "/.config");
    std::filesystem::remove(t / "elsewhere/link");
    std::filesystem::create_directories(home + "/.config");
    c.plant();
    const ChildRead r = ReadUserFoldersInAChild(home);
    EXPECT_FALSE(r.timedOut) << c.what;
    EXPECT_EQ(r.folders.pictures, c.pictures) << c.what;
    EXPECT_EQ(r.folders.documents, c.documents) << c.what;
    // Tighter than the child's five seconds: a read that does end, but only after working through
    // far too much, fails here.
    EXPECT_LT(r.seconds, 2.0) << c.what;
    // 100 MB is half the length of the sparse file, so reading that file whole into memory would
    // show.
    EXPECT_LT(r.peakKb, 100 * 1024) << c.what;
  }
  // The reader itself: nothing of what it refuses is kept.
  std::string text = "old";
  std::filesystem::remove_all(home + "/.config");
  std::filesystem::create_directories(home + "/.config");
  std::filesystem::create_symlink("/dev/zero", file);
  // Called in this process, without the child: a link to a device has to be refused before
  // anything is read, or this call would not return.
  EXPECT_FALSE(screen::ReadUserDirsFile(file, text));
  // The string held "old" before the call, so empty means that a refusal also clears what the
  // caller had in it.
  EXPECT_EQ(text, "");
}

// The home is replaced only where it ends at a whole folder name: "/home/pp/x" also begins with
// "/home/p", but the next character is not a slash. A slash at the end of the home makes no
// difference, and without a home the path is shown as it is.
TEST(DesktopFolders, TitleShowsTheHomeAsTilde) {
  EXPECT_EQ(screen::FolderForTitle("/home/p/Изображения", "/home/p"), "~/Изображения");
  EXPECT_EQ(screen::FolderForTitle("/home/p", "/home/p/"), "~");
  EXPECT_EQ(screen::FolderForTitle("/home/pp/x", "/home/p"), "/home/pp/x");
  EXPECT_EQ(screen::FolderForTitle("/srv/class", nullptr), "/srv/class");
}
