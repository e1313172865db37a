#include "screen/backends/sdl/command_line.h"

#include <filesystem>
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
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec && std::filesystem::is_directory(path, ec)) return true;
  error = ec ? ec.message() : "not a folder";
  return false;
}

}  // namespace screen
