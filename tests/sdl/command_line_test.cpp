// The window program's command line and its settings folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/backends/sdl/command_line.h"
#include "screen/backends/sdl/desktop_folders.h"
#include "texts/catalogue.h"

using screen::CommandLine;
using Action = CommandLine::Action;

TEST(CommandLine, OptionsTable) {
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    bool fullScreen;
    bool desktop;
    std::string settingsDir;
    std::string error;  // a part of the message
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
      {{"ZAVELIN.DAT"}, Action::Error, false, false, "", "extra operand 'ZAVELIN.DAT'"},
      {{"--", "--help"}, Action::Error, false, false, "", "extra operand '--help'"},
      {{"--fullscreen=yes"}, Action::Error, false, false, "", "'--fullscreen' doesn't allow an"},
      {{"--fullscreenx"}, Action::Error, false, false, "", "unrecognized option '--fullscreenx'"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (auto a : c.args) shown += "[" + std::string(a) + "]";
    const CommandLine cl = screen::ParseCommandLine(c.args);
    EXPECT_EQ(cl.action, c.action) << shown;
    if (c.action == Action::Error) {
      EXPECT_NE(cl.error.find(c.error), std::string::npos) << shown << ": " << cl.error;
      continue;
    }
    EXPECT_EQ(cl.fullScreen, c.fullScreen) << shown;
    EXPECT_EQ(cl.desktop, c.desktop) << shown;
    EXPECT_EQ(cl.settingsDir, c.settingsDir) << shown;
  }
}

TEST(CommandLine, DesktopSettingsFolderFollowsXdg) {
  EXPECT_EQ(screen::DesktopSettingsDir("/data", "/home/p"), "/data/incline-lab");
  EXPECT_EQ(screen::DesktopSettingsDir(nullptr, "/home/p"), "/home/p/.local/share/incline-lab");
  EXPECT_EQ(screen::DesktopSettingsDir("", "/home/p"), "/home/p/.local/share/incline-lab");
  // A relative XDG_DATA_HOME is invalid and ignored.
  EXPECT_EQ(screen::DesktopSettingsDir("rel", "/home/p"), "/home/p/.local/share/incline-lab");
  EXPECT_EQ(screen::DesktopSettingsDir(nullptr, nullptr), "");
}

TEST(CommandLine, LanguageOption) {
  using Args = std::vector<std::string_view>;
  EXPECT_EQ(screen::ParseCommandLine(Args{"--lang", "en"}).language, "en");
  EXPECT_EQ(screen::ParseCommandLine(Args{"--lang=ru", "--fullscreen"}).language, "ru");
  EXPECT_EQ(screen::ParseCommandLine(Args{}).language, "");
  for (const Args& bad : {Args{"--lang"}, Args{"--lang", "de"}, Args{"--lang="}}) {
    const CommandLine cl = screen::ParseCommandLine(bad);
    EXPECT_EQ(cl.action, Action::Error) << bad.size();
    EXPECT_NE(cl.error.find("--lang"), std::string::npos) << cl.error;
  }
}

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
    const std::string shown = c.args.empty() ? "" : std::string(c.args.front());
    EXPECT_EQ(cl.action, c.action) << shown;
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
      {"ru", "Использование: incline-lab [ПАРАМЕТР]...\n"},
      {"en", "Usage: incline-lab [OPTION]...\n"},
  };
  for (const auto& [code, start] : starts) {
    texts::Use(*texts::Find(code));
    const std::string usage = screen::UsageText("incline-lab");
    EXPECT_EQ(usage.rfind(start, 0), 0u) << usage;
    for (const char* option : {"--fullscreen", "--pixel-perfect", "--settings-dir ", "--desktop",
                               "--lang ru|en", "--help", "--version"}) {
      EXPECT_NE(usage.find(option), std::string::npos) << code << " " << option;
    }
  }
  texts::Use(texts::Russian());
}

TEST(CommandLine, SettingsFolderIsMadeOnARealDisk) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("incline-cl-" + std::to_string(getpid()));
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
  EXPECT_FALSE(screen::MakeFolders((root / "file/sub").string(), error, reason));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(reason, "на месте папки или ее части файл");
  if (geteuid() != 0) {
    ASSERT_EQ(chmod((root / "a").c_str(), 0555), 0);
    EXPECT_FALSE(screen::MakeFolders((root / "a/new").string(), error, reason));
    EXPECT_EQ(reason, "нет прав на доступ к папке");
    // There, but not to be entered: it cannot be used.
    ASSERT_EQ(chmod((root / "a").c_str(), 0), 0);
    EXPECT_FALSE(screen::MakeFolders((root / "a").string(), error, reason));
    EXPECT_EQ(reason, "нет прав на доступ к папке");
    chmod((root / "a").c_str(), 0755);
  }
  // The message window names the folder and the reason, in each language.
  for (const texts::Catalogue* c : texts::All()) {
    texts::Use(*c);
    const std::string why = screen::FolderReason(EACCES);
    EXPECT_EQ(why, c->program.folderReasons.noAccess);
    const std::string text = screen::FolderFailureText("/home/pupil/.local/share/incline-lab", why);
    EXPECT_NE(text.find("\n/home/pupil/.local/share/incline-lab\n"), std::string::npos) << text;
    EXPECT_NE(text.find(why + "."), std::string::npos) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    EXPECT_EQ(screen::FolderReason(12345).find("12345"), screen::FolderReason(12345).size() - 5);
  }
  texts::Use(texts::Russian());
  std::filesystem::remove_all(root);
}

// --- The desktop's folders on a real disk ---------------------------------------------------

namespace {

struct TempRoot {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("incline-xdg-" + std::to_string(getpid()));
  TempRoot() { std::filesystem::remove_all(path); }
  ~TempRoot() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& sub) const { return (path / sub).string(); }
};

void Put(const std::string& file, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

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
    EXPECT_EQ(screen::ClassSettingsFile(one.dirs.c_str()), one.found) << one.dirs;
  }
  // Unset or empty: /etc/xdg, whatever it holds on this machine.
  const std::string system = std::filesystem::exists("/etc/xdg/incline-lab/ZAVELIN.DAT")
                                 ? "/etc/xdg/incline-lab/ZAVELIN.DAT"
                                 : "";
  EXPECT_EQ(screen::ClassSettingsFile(nullptr), system);
  EXPECT_EQ(screen::ClassSettingsFile(""), system);
}

TEST(DesktopFolders, UserFoldersFromUserDirsDirs) {
  TempRoot t;
  const std::string home = t / "home";
  std::filesystem::create_directories(home + "/Изображения");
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
    std::filesystem::remove_all(home + "/.config");
    if (c.file != "-") Put(home + "/.config/user-dirs.dirs", c.file);
    EXPECT_EQ(screen::UserFolder("PICTURES", nullptr, home.c_str()), c.pictures) << c.what;
    EXPECT_EQ(screen::UserFolder("DOCUMENTS", "", home.c_str()), c.documents) << c.what;
  }
  // XDG_CONFIG_HOME, when absolute, holds the file instead.
  Put(t / "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + t / "shared/pictures" + "\"\n");
  EXPECT_EQ(screen::UserFolder("PICTURES", (t / "config").c_str(), home.c_str()),
            t / "shared/pictures");
  EXPECT_EQ(screen::UserFolder("PICTURES", nullptr, nullptr), "");
}

TEST(DesktopFolders, TitleShowsTheHomeAsTilde) {
  EXPECT_EQ(screen::FolderForTitle("/home/p/Изображения", "/home/p"), "~/Изображения");
  EXPECT_EQ(screen::FolderForTitle("/home/p", "/home/p/"), "~");
  EXPECT_EQ(screen::FolderForTitle("/home/pp/x", "/home/p"), "/home/pp/x");
  EXPECT_EQ(screen::FolderForTitle("/srv/class", nullptr), "/srv/class");
}
