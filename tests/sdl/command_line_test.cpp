// The window program's command line and its settings folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/backends/sdl/command_line.h"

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
      {{"-x"}, Action::Error, false, false, "", "unrecognized option '-x'"},
      {{"--help", "--bogus"}, Action::Error, false, false, "", "unrecognized option"},
      {{"ZAVELIN.DAT"}, Action::Error, false, false, "", "unexpected argument 'ZAVELIN.DAT'"},
      {{"--", "--help"}, Action::Error, false, false, "", "unexpected argument '--help'"},
      {{"--fullscreen=yes"}, Action::Error, false, false, "", "unrecognized option"},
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

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = screen::UsageText("incline-lab");
  EXPECT_EQ(usage.rfind("Usage: incline-lab [OPTION]...\n", 0), 0u);
  for (const char* option :
       {"--fullscreen", "--settings-dir DIR", "--desktop", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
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
  std::string russian;
  EXPECT_FALSE(screen::MakeFolders((root / "file").string(), error, russian));
  EXPECT_EQ(russian, "на месте папки или ее части файл");
  EXPECT_FALSE(screen::MakeFolders((root / "file/sub").string(), error, russian));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(russian, "на месте папки или ее части файл");
  if (geteuid() != 0) {
    ASSERT_EQ(chmod((root / "a").c_str(), 0555), 0);
    EXPECT_FALSE(screen::MakeFolders((root / "a/new").string(), error, russian));
    EXPECT_EQ(russian, "нет прав на доступ к папке");
    // There, but not to be entered: it cannot be used.
    ASSERT_EQ(chmod((root / "a").c_str(), 0), 0);
    EXPECT_FALSE(screen::MakeFolders((root / "a").string(), error, russian));
    EXPECT_EQ(russian, "нет прав на доступ к папке");
    chmod((root / "a").c_str(), 0755);
  }
  // The message window names the folder and the reason.
  const std::string text = screen::FolderFailureText("/home/pupil/.local/share/incline-lab",
                                                     "нет прав на доступ к папке");
  EXPECT_NE(text.find("/home/pupil/.local/share/incline-lab"), std::string::npos);
  EXPECT_NE(text.find("нет прав на доступ к папке"), std::string::npos);
  std::filesystem::remove_all(root);
}
