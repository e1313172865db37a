// incline-lab: the program in a window.
#include <memory>

#include "app/program.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/backends/files/posix_file_system.h"
#include "screen/screen.h"

int main() {
  screen::PosixFileSystem files(".");
  auto backend = screen::SdlBackend::Create(files);
  if (!backend) return 1;
  auto display = std::make_unique<screen::Screen>(*backend);
  auto session = std::make_unique<shared::LabSession>();
  return app::RunProgram(*display, *session).status;
}
