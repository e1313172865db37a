// The window program's command line, read by a pure function so that a table test can check it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace screen {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  bool fullScreen = false;
  // --pixel-perfect: the largest whole-number scale, wider bars (WindowOptions::pixelPerfect).
  bool pixelPerfect = false;
  // Where ZAVELIN.DAT and saved pictures go; empty: the current folder.
  std::string settingsDir;
  // --desktop: the settings folder is the user's data folder (see DesktopSettingsDir).
  bool desktop = false;
  // --lang CODE: the catalogue's language; empty: chosen by the locale.
  std::string language;
  // --open FILE, or the one operand: a report's CSV whose table the program starts with.
  std::string openFile;
  std::string error;  // what was wrong, in GNU getopt's words, for Action::Error
};

// Reads the arguments after the program name. GNU conventions: --settings-dir DIR and
// --settings-dir=DIR, "--" ends the options; one operand, the file to open (as the desktop
// entry passes a file), the same as --open FILE; a second is an error. A wrong option is told as
// GNU's getopt tells it; the program adds the line pointing to --help.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// ${XDG_DATA_HOME:-$HOME/.local/share}/incline-lab; an XDG_DATA_HOME that is not absolute is
// ignored, as the XDG base directory rules say. Empty when neither gives a folder.
std::string DesktopSettingsDir(const char* xdgDataHome, const char* home);

// The usage text of --help (and, on a wrong option, of standard error), in the current
// catalogue's language.
std::string UsageText(std::string_view program);

// Creates the folder and its parents as needed (mkdir -p); false, with errno's text in `error`,
// when it cannot be made or is not a folder.
bool MakeFolders(const std::string& path, std::string& error);
// The same, also when the folder is there but cannot be entered or listed; `reason` says why
// in the program's language, for the pupil (FolderReason).
bool MakeFolders(const std::string& path, std::string& error, std::string& reason);

// Why a folder could not be made or used, from errno's value, in the program's language.
std::string FolderReason(int error);

// The message window's text for a settings folder that cannot be made or used (UTF-8).
std::string FolderFailureText(const std::string& folder, const std::string& reason);

}  // namespace screen
