// The desktop's folders as the XDG rules name them: the class's settings file in the system's
// configuration folders, and the user's pictures and documents folders (xdg-user-dirs).
#pragma once

#include <string>
#include <string_view>

namespace screen {

// Where the class's settings file is looked for in each configuration folder.
inline constexpr std::string_view kClassFileInConfigDir = "incline-lab/ZAVELIN.DAT";

// The first FOLDER/incline-lab/ZAVELIN.DAT that is there (a file, or anything else in its
// place, which then reads as a failure), FOLDER running through the absolute folders of
// `xdgConfigDirs` (colon-separated; unset or empty: /etc/xdg). Empty when none holds one.
std::string ClassSettingsFile(const char* xdgConfigDirs);

// The user's folder for `key` (PICTURES, DOCUMENTS, ...) from
// ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs, the file xdg-user-dirs writes:
// XDG_PICTURES_DIR="$HOME/Изображения" or an absolute path in double quotes. The home folder
// when the file has no such line, or it does not name an existing folder. Empty without a home.
std::string UserFolder(std::string_view key, const char* xdgConfigHome, const char* home);

// The folder as a title shows it: a folder inside the home folder as ~/NAME.
std::string FolderForTitle(const std::string& folder, const char* home);

}  // namespace screen
