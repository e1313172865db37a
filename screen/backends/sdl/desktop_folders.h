// The desktop's folders as the XDG rules name them: the class's settings file in the system's
// configuration folders, and the user's pictures and documents folders (xdg-user-dirs).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace screen {

// Where the class's settings file is looked for in each configuration folder.
inline constexpr std::string_view kClassFileInConfigDir = "incline-lab/ZAVELIN.DAT";

// The first FOLDER/incline-lab/ZAVELIN.DAT that is there (a file, or anything else in its
// place, which then reads as a failure), FOLDER running through the absolute folders of
// `xdgConfigDirs` (colon-separated; unset or empty: /etc/xdg). Empty when none holds one.
std::string ClassSettingsFile(const char* xdgConfigDirs);

// user-dirs.dirs is read as any file of the user's that anything may have put there: at most
// this much of it, and lines at most this long.
inline constexpr std::size_t kUserDirsMaxBytes = 64 * 1024;
inline constexpr std::size_t kUserDirsMaxLine = 4096;

// The whole text of the file at `path` when it is a regular file (or a link to one) of at most
// kUserDirsMaxBytes; false for anything else (none, a FIFO, a device, a folder, a larger file),
// which is never waited for and never read past the limit.
bool ReadUserDirsFile(const std::string& path, std::string& text);

// The folder for `key` (PICTURES, DOCUMENTS, ...) in the text of user-dirs.dirs, the file
// xdg-user-dirs writes: XDG_PICTURES_DIR="$HOME/Изображения" or an absolute path in double
// quotes; the last such line counts, lines longer than kUserDirsMaxLine are skipped. `home` when
// no line names it, or it names no existing folder.
std::string UserFolderIn(std::string_view text, std::string_view key, const std::string& home);

struct UserFolders {
  std::string pictures;
  std::string documents;
};

// The user's pictures and documents folders from one read of
// ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs; the home folder for both where that is not a
// file ReadUserDirsFile takes. Both empty without a home.
UserFolders ReadUserFolders(const char* xdgConfigHome, const char* home);

// The folder as a title shows it: a folder inside the home folder as ~/NAME.
std::string FolderForTitle(const std::string& folder, const char* home);

}  // namespace screen
