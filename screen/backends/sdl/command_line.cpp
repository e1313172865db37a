/*
 * Turns the program's arguments into a CommandLine, and makes folders, with texts for when that
 * fails. Parsing runs once from left to right and stops at the first bad argument; it only records
 * choices, so no folder is made and no language is switched by it. MakeFolders reduces a failed
 * step to an errno value, FolderReason words that value from the current catalogue, and
 * FolderFailureText joins the wording with the folder's name.
 */
#include "screen/backends/sdl/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "texts/catalogue.h"

namespace screen {

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine cl;
  // Returns a copy of cl with the action set to Error, so a bad argument overrides an earlier
  // --help; options already read stay in it.
  auto fail = [&cl](std::string message) {
    cl.action = CommandLine::Action::Error;
    cl.error = std::move(message);
    return cl;
  };
  bool helpOrVersion = false;
  bool fileGiven = false;
  // One slot serves --open, a plain operand and the operand after "--", so a second file is
  // refused whichever way each was given.
  auto takeFile = [&](std::string_view file) {
    if (fileGiven) return false;
    fileGiven = true;
    cl.openFile = file;
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--") {
      // What follows "--" is a file name even with a leading dash: "-- -a.dat" opens "-a.dat". A
      // second operand there is an error.
      if (i + 1 < args.size() && !takeFile(args[i + 1])) {
        return fail("extra operand '" + std::string(args[i + 1]) + "'");
      }
      if (i + 2 < args.size()) return fail("extra operand '" + std::string(args[i + 2]) + "'");
      break;
    }
    if (a == "--help" || a == "-h") {
      // The first of --help and --version wins, but parsing goes on, so a later bad argument is
      // still reported.
      if (!helpOrVersion) cl.action = CommandLine::Action::Help;
      helpOrVersion = true;
    } else if (a == "--version") {
      if (!helpOrVersion) cl.action = CommandLine::Action::Version;
      helpOrVersion = true;
    } else if (a == "--fullscreen") {
      cl.fullScreen = true;
    } else if (a == "--pixel-perfect") {
      cl.pixelPerfect = true;
    } else if (a == "--desktop") {
      cl.desktop = true;
    } else if (a == "--settings-dir") {
      if (i + 1 >= args.size()) return fail("option '--settings-dir' requires an argument");
      // The next argument is taken as it stands, even one that looks like an option.
      cl.settingsDir = args[++i];
      if (cl.settingsDir.empty()) return fail("option '--settings-dir' requires a folder name");
    } else if (a.substr(0, 15) == "--settings-dir=") {
      cl.settingsDir = a.substr(15);
      if (cl.settingsDir.empty()) return fail("option '--settings-dir' requires a folder name");
    } else if (a == "--open" || a.substr(0, 7) == "--open=") {
      if (a == "--open" && i + 1 >= args.size())
        return fail("option '--open' requires an argument");
      // The bounds check above must come first, since ++i steps onto the value and the loop then
      // skips it.
      const std::string_view file = a == "--open" ? args[++i] : a.substr(7);
      if (file.empty()) return fail("option '--open' requires a file name");
      if (!takeFile(file)) return fail("option '--open' given with another file to open");
    } else if (a == "--lang" || a.substr(0, 7) == "--lang=") {
      if (a == "--lang" && i + 1 >= args.size())
        return fail("option '--lang' requires an argument");
      cl.language = a == "--lang" ? args[++i] : a.substr(7);
      if (!texts::Find(cl.language))
        return fail("unknown language '" + cl.language + "' for '--lang'");
    } else if (a.substr(0, 2) == "--") {
      // Without '=' the name is the whole argument. "--help=x" is told that it takes no value,
      // while "--foo=x" is unrecognized; a new option without a value belongs in this list too.
      const std::string_view name = a.substr(0, a.find('='));
      if (name != a && (name == "--fullscreen" || name == "--pixel-perfect" ||
                        name == "--desktop" || name == "--help" || name == "--version")) {
        return fail("option '" + std::string(name) + "' doesn't allow an argument");
      }
      return fail("unrecognized option '" + std::string(a) + "'");
    } else if (a.size() > 1 && a[0] == '-') {
      // Names just the first letter: "-xyz" reports 'x'.
      return fail("invalid option -- '" + std::string(a.substr(1, 1)) + "'");
    } else if (a == "-" || !takeFile(a)) {
      return fail("extra operand '" + std::string(a) + "'");
    }
  }
  return cl;
}

std::string DesktopSettingsDir(const char* xdgDataHome, const char* home) {
  // A relative xdgDataHome is ignored: "data" with home "/home/u" gives
  // "/home/u/.local/share/incline-lab". With neither usable the result is empty, which the caller
  // must check for.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/incline-lab";
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/incline-lab";
  return {};
}

std::string UsageText(std::string_view program) {
  return texts::Fill(texts::Current().program.usage,
                     {{"program", program}, {"languages", texts::LanguageList()}});
}

bool MakeFolders(const std::string& path, std::string& error) {
  std::string reason;
  return MakeFolders(path, error, reason);
}

bool MakeFolders(const std::string& path, std::string& error, std::string& reason) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The last test keeps is_directory's own error if the check itself failed; a plain "no" becomes
  // not_a_directory.
  if (!ec && !std::filesystem::is_directory(path, ec) && !ec) {
    ec = std::make_error_code(std::errc::not_a_directory);
  }
  // A folder that is there but cannot be entered or listed cannot be used either.
  if (!ec && ::access(path.c_str(), R_OK | X_OK) != 0)
    ec = std::error_code(errno, std::generic_category());
  if (!ec) return true;
  // On POSIX these codes are errno values, so one number yields both the untranslated error and
  // the catalogue's reason. On success neither string is changed.
  error = ec.value() == ENOTDIR ? "not a folder" : ec.message();
  reason = FolderReason(ec.value());
  return false;
}

std::string FolderReason(int error) {
  const texts::Catalogue::Program::FolderReasons& t = texts::Current().program.folderReasons;
  switch (error) {
    case EACCES:
    case EPERM:
      return std::string(t.noAccess);
    case ENOTDIR:
    case EEXIST:
      return std::string(t.fileInTheWay);
    case ENOENT:
      return std::string(t.pathMissing);
    case EROFS:
      return std::string(t.readOnlyDisk);
    case ENOSPC:
    case EDQUOT:
      return std::string(t.diskFull);
    case ENAMETOOLONG:
      return std::string(t.nameTooLong);
    case ELOOP:
      return std::string(t.linkLoop);
    case EIO:
      return std::string(t.diskError);
    default:
      // A code without a wording of its own is shown as its number, so it can still be looked up.
      return texts::Fill(t.other, {{"code", std::to_string(error)}});
  }
}

std::string FolderFailureText(const std::string& folder, const std::string& reason) {
  return texts::Fill(texts::Current().program.folderFailure,
                     {{"folder", folder}, {"reason", reason}});
}

}  // namespace screen
