#include "screen/backends/sdl/desktop_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace screen {

namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// The value of one line KEY="VALUE" of user-dirs.dirs, as the shell would read it: $HOME at the
// start stands for the home folder, a backslash takes the next character as it is. False for
// any other form (unquoted, another variable, text after the closing quote).
bool UserDirsValue(std::string_view line, std::string_view name, const std::string& home,
                   std::string& value) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  if (line.substr(0, name.size()) != name) return false;
  line.remove_prefix(name.size());
  // The name test above matches only a prefix; requiring the equals sign here rejects a longer
  // name such as XDG_PICTURES_DIR_OLD.
  if (line.substr(0, 2) != "=\"") return false;
  line.remove_prefix(2);
  value.clear();
  if (line.substr(0, 5) == "$HOME") {
    value = home;
    line.remove_prefix(5);
    // $HOMEWORK/x is refused, while "$HOME" alone gives the home folder itself.
    if (line.empty() || (line.front() != '/' && line.front() != '"')) return false;
  } else if (line.empty() || line.front() != '/') {
    return false;
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      const std::string_view rest = line.substr(i + 1);
      return rest.find_first_not_of(" \t\r") == std::string_view::npos;
    }
    if (c == '$' || c == '`') return false;
    if (c == '\\') {
      if (++i == line.size()) return false;
      value += line[i];
    } else {
      value += c;
    }
  }
  return false;  // no closing quote
}

}  // namespace

std::string ClassSettingsFile(const char* xdgConfigDirs) {
  const std::string dirs = xdgConfigDirs && *xdgConfigDirs ? xdgConfigDirs : "/etc/xdg";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // Moved on before the continue below, or a skipped entry would repeat for ever. For "/a:/b"
    // start goes 0, 3, 6, and 6 is past the size of 5.
    start = end + 1;
    if (dir.empty() || dir.front() != '/') continue;  // relative entries are invalid
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string candidate =
        (dir == "/" ? std::string() : dir) + "/" + std::string(kClassFileInConfigDir);
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link also ends the search.
    if (fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
  return {};
}

bool ReadUserDirsFile(const std::string& path, std::string& text) {
  text.clear();
  // Only a regular file (a link to one too) is opened at all: opening a device can do something
  // of its own, and a FIFO would wait for a writer.
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > static_cast<off_t>(kUserDirsMaxBytes)) {
    return false;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  // Checked again on what was opened: the name may have been given to something else meanwhile.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_size <= static_cast<off_t>(kUserDirsMaxBytes);
  if (ok) {
    // One byte more than allowed shows a file that grew past the limit since.
    text.resize(kUserDirsMaxBytes + 1);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    ok = ok && got <= kUserDirsMaxBytes;
    text.resize(ok ? got : 0);
  }
  close(fd);
  return ok;
}

std::string UserFolderIn(std::string_view text, std::string_view key, const std::string& home) {
  const std::string name = "XDG_" + std::string(key) + "_DIR";
  std::string found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.size() > kUserDirsMaxLine || line.find('\0') != std::string_view::npos) continue;
    std::string value;
    if (UserDirsValue(line, name, home, value)) found = value;  // the last line counts
  }
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  return IsFolder(found) ? found : home;
}

UserFolders ReadUserFolders(const char* xdgConfigHome, const char* home) {
  if (!home || home[0] == '\0') return {};
  const std::string homeDir = home;
  const std::string config =
      xdgConfigHome && xdgConfigHome[0] == '/' ? std::string(xdgConfigHome) : homeDir + "/.config";
  std::string text;
  if (!ReadUserDirsFile(config + "/user-dirs.dirs", text)) return {homeDir, homeDir};
  return {UserFolderIn(text, "PICTURES", homeDir), UserFolderIn(text, "DOCUMENTS", homeDir)};
}

std::string FolderForTitle(const std::string& folder, const char* home) {
  if (home && home[0] == '/') {
    std::string h = home;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (folder == h) return "~";
    // The slash test keeps /home/anna whole when the home folder is /home/an.
    if (folder.size() > h.size() && folder.compare(0, h.size(), h) == 0 && folder[h.size()] == '/')
      return "~" + folder.substr(h.size());
  }
  return folder;
}

}  // namespace screen
