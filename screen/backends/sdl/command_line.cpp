#include "screen/backends/sdl/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace screen {

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine cl;
  auto fail = [&cl](std::string message) {
    cl.action = CommandLine::Action::Error;
    cl.error = std::move(message);
    return cl;
  };
  bool helpOrVersion = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--") {
      if (i + 1 < args.size()) return fail("extra operand '" + std::string(args[i + 1]) + "'");
      break;
    }
    if (a == "--help" || a == "-h") {
      if (!helpOrVersion) cl.action = CommandLine::Action::Help;
      helpOrVersion = true;
    } else if (a == "--version") {
      if (!helpOrVersion) cl.action = CommandLine::Action::Version;
      helpOrVersion = true;
    } else if (a == "--fullscreen") {
      cl.fullScreen = true;
    } else if (a == "--desktop") {
      cl.desktop = true;
    } else if (a == "--settings-dir") {
      if (i + 1 >= args.size()) return fail("option '--settings-dir' requires an argument");
      cl.settingsDir = args[++i];
      if (cl.settingsDir.empty()) return fail("option '--settings-dir' requires a folder name");
    } else if (a.substr(0, 15) == "--settings-dir=") {
      cl.settingsDir = a.substr(15);
      if (cl.settingsDir.empty()) return fail("option '--settings-dir' requires a folder name");
    } else if (a.substr(0, 2) == "--") {
      const std::string_view name = a.substr(0, a.find('='));
      if (name != a && (name == "--fullscreen" || name == "--desktop" || name == "--help" ||
                        name == "--version")) {
        return fail("option '" + std::string(name) + "' doesn't allow an argument");
      }
      return fail("unrecognized option '" + std::string(a) + "'");
    } else if (a.size() > 1 && a[0] == '-') {
      return fail("invalid option -- '" + std::string(a.substr(1, 1)) + "'");
    } else {
      return fail("extra operand '" + std::string(a) + "'");
    }
  }
  return cl;
}

std::string DesktopSettingsDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/incline-lab";
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/incline-lab";
  return {};
}

std::string UsageText(std::string_view program) {
  std::string p(program);
  return "Usage: " + p +
         " [OPTION]...\n"
         "Incline Lab: the acceleration of a ball rolling down an inclined chute.\n"
         "\n"
         "      --fullscreen          start in full screen (F11 or Alt+Enter toggles it)\n"
         "      --settings-dir DIR    keep the settings file ZAVELIN.DAT and saved pictures\n"
         "                            in DIR (created if missing); default: the current folder\n"
         "      --desktop             keep ZAVELIN.DAT in "
         "${XDG_DATA_HOME:-~/.local/share}/incline-lab,\n"
         "                            pictures in the pictures folder (user-dirs.dirs), as the\n"
         "                            desktop menu starts the program\n"
         "  -h, --help                display this help and exit\n"
         "      --version             output version information and exit\n"
         "\n"
         "Exit status: 0 when the pupil leaves the program, 1 when no window can be opened,\n"
         "2 on a wrong option.\n";
}

bool MakeFolders(const std::string& path, std::string& error) {
  std::string russian;
  return MakeFolders(path, error, russian);
}

bool MakeFolders(const std::string& path, std::string& error, std::string& russian) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec && !std::filesystem::is_directory(path, ec) && !ec) {
    ec = std::make_error_code(std::errc::not_a_directory);
  }
  // A folder that is there but cannot be entered or listed cannot be used either.
  if (!ec && ::access(path.c_str(), R_OK | X_OK) != 0)
    ec = std::error_code(errno, std::generic_category());
  if (!ec) return true;
  error = ec.value() == ENOTDIR ? "not a folder" : ec.message();
  russian = FolderReasonRussian(ec.value());
  return false;
}

std::string FolderReasonRussian(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "нет прав на доступ к папке";
    case ENOTDIR:
    case EEXIST:
      return "на месте папки или ее части файл";
    case ENOENT:
      return "путь к папке не найден";
    case EROFS:
      return "диск защищен от записи";
    case ENOSPC:
    case EDQUOT:
      return "диск переполнен";
    case ENAMETOOLONG:
      return "слишком длинное имя папки";
    case ELOOP:
      return "ссылки на папку замкнуты в круг";
    case EIO:
      return "ошибка диска";
    default:
      return "ошибка с кодом " + std::to_string(error);
  }
}

std::string FolderFailureText(const std::string& folder, const std::string& reasonRussian) {
  return "Не удалось создать или открыть папку для файла погрешностей ZAVELIN.DAT:\n" + folder +
         "\n\nПричина: " + reasonRussian + ".\nПрограмма закончила работу.";
}

}  // namespace screen
