// incline-lab: the program in a window.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "screen/backends/files/posix_file_system.h"
#include "screen/backends/sdl/command_line.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/screen.h"

#ifndef INCLINE_VERSION
#define INCLINE_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  screen::CommandLine cl = screen::ParseCommandLine(args);
  switch (cl.action) {
    case screen::CommandLine::Action::Help:
      std::cout << screen::UsageText("incline-lab");
      return 0;
    case screen::CommandLine::Action::Version:
      std::cout << "incline-lab " INCLINE_VERSION "\n";
      return 0;
    case screen::CommandLine::Action::Error:
      std::cerr << "incline-lab: " << cl.error << "\n" << screen::UsageText("incline-lab");
      return 2;
    case screen::CommandLine::Action::Run:
      break;
  }
  if (cl.desktop && cl.settingsDir.empty()) {
    cl.settingsDir = screen::DesktopSettingsDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  }
  const std::string folder = cl.settingsDir.empty() ? std::string(".") : cl.settingsDir;
  screen::PosixFileSystem files(folder);
  auto backend = screen::SdlBackend::Create(files, screen::WindowOptions{cl.fullScreen, folder});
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
  auto display = std::make_unique<screen::Screen>(*backend);
  auto session = std::make_unique<shared::LabSession>();
  return app::RunProgram(*display, *session).status;
}
