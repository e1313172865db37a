// incline-lab: the program in a window.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "screen/backends/files/posix_file_system.h"
#include "screen/backends/sdl/command_line.h"
#include "screen/backends/sdl/desktop_folders.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/screen.h"
#include "shared/opened_table.h"
#include "texts/catalogue.h"

#ifndef INCLINE_VERSION
#define INCLINE_VERSION "unknown"
#endif

#if defined(__SANITIZE_ADDRESS__)
// In the sanitizer build: SDL's X11 and D-Bus libraries and fontconfig (the report's font map)
// keep allocations for the life of the process, which are no leaks of the program; the leak
// checker still watches the program's own.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2-2.0.so\nleak:libxcb.so\n"
         "leak:libfontconfig.so\n";
}
// Standard error stays the program's own: no table of the suppressions used.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  screen::CommandLine cl = screen::ParseCommandLine(args);
  // --lang, or else the locale; the texts of --help follow the same choice.
  const texts::Catalogue* chosen = texts::Find(cl.language);
  texts::Use(chosen ? *chosen
                    : texts::FromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                        std::getenv("LANG")));
  switch (cl.action) {
    case screen::CommandLine::Action::Help:
      std::cout << screen::UsageText("incline-lab");
      return 0;
    case screen::CommandLine::Action::Version:
      std::cout << "incline-lab " INCLINE_VERSION "\n";
      return 0;
    case screen::CommandLine::Action::Error:
      std::cerr << "incline-lab: " << cl.error << "\n"
                << "Try 'incline-lab --help' for more information.\n";
      return 2;
    case screen::CommandLine::Action::Run:
      break;
  }
  const char* home = std::getenv("HOME");
  if (cl.desktop && cl.settingsDir.empty()) {
    cl.settingsDir = screen::DesktopSettingsDir(std::getenv("XDG_DATA_HOME"), home);
  }
  const std::string folder = cl.settingsDir.empty() ? std::string(".") : cl.settingsDir;
  screen::WindowOptions options{cl.fullScreen, folder, folder};
  options.pixelPerfect = cl.pixelPerfect;
  if (cl.desktop) {
    // Started from the desktop: pictures and reports where the pupil looks for them.
    const screen::UserFolders user = screen::ReadUserFolders(std::getenv("XDG_CONFIG_HOME"), home);
    if (!user.pictures.empty()) options.pictureFolder = user.pictures;
    if (!user.documents.empty()) options.reportFolder = user.documents;
  }
  screen::PosixFileSystem files(folder);
  auto backend = screen::SdlBackend::Create(files, options);
  if (!backend) return 1;
  // Made only once a window is open, so that a failed start leaves nothing behind.
  std::string error;
  std::string reason;
  if (!screen::MakeFolders(folder, error, reason)) {
    std::cerr << "incline-lab: cannot make the settings folder " << folder << ": " << error << "\n";
    // A pupil who started the program from the desktop menu sees no standard error.
    backend->ShowErrorBox("Incline Lab", screen::FolderFailureText(folder, reason));
    return 1;
  }
  std::optional<screen::PosixFileSystem> classFiles;
  auto display = std::make_unique<screen::Screen>(*backend);
  shared::SettingsStore settings(files);
  // The class's settings, set by the teacher or the package for every pupil of the computer.
  if (const std::string classFile = screen::ClassSettingsFile(std::getenv("XDG_CONFIG_DIRS"));
      !classFile.empty()) {
    const std::size_t slash = classFile.rfind('/');
    classFiles.emplace(classFile.substr(0, slash));
    settings.UseClassFile(*classFiles, classFile.substr(slash + 1), classFile);
  }
  auto session = std::make_unique<shared::LabSession>();
  // The rows the last saved report holds: closing the window with others asks first.
  std::optional<shared::TableRows> reported;
  if (!cl.openFile.empty()) {
    // The table of a report the pupil goes on with; one that cannot be taken is named, and the
    // program starts as without it.
    screen::PosixFileSystem openFiles("");
    if (const std::string why = shared::OpenTableFile(openFiles, cl.openFile, *session);
        !why.empty()) {
      std::cerr << "incline-lab: cannot open " << cl.openFile << ": " << why << "\n";
      backend->ShowErrorBox("Incline Lab", texts::Fill(texts::Current().program.openFailure,
                                                       {{"file", cl.openFile}, {"reason", why}}));
    } else {
      reported = shared::ShownRows(*session);
    }
  }
  backend->OnReportSaved([&] { reported = session->reportRows; });
  backend->SetCloseCheck([&] {
    const shared::TableRows now = shared::ShownRows(*session);
    if (!shared::HoldsTypedValue(now) || (reported && shared::Covers(*reported, now))) {
      return screen::UnsavedWork::Nothing;
    }
    return session->reportRows && shared::Covers(*session->reportRows, now)
               ? screen::UnsavedWork::Reportable
               : screen::UnsavedWork::NotReportable;
  });
  return app::RunProgram(*display, *session, settings).status;
}
