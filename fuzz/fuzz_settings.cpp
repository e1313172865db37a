// Loads the settings from arbitrary file contents, then accepts and saves them through the
// whole error table: nothing crashes, the texts stay bounded, every value is finite, and what is
// saved is a well-formed file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "errors/error_settings.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/settings_store.h"
#include "tools/stress/stress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  screen::MemoryFileSystem files;
  files.files["ZAVELIN.DAT"] = std::string(reinterpret_cast<const char*>(data), size);
  screen::HeadlessBackend backend({}, {}, files, nullptr, nullptr);
  screen::Screen s(backend);
  s.ClearScreen();
  s.SetColors(screen::Colour::DarkGrey, screen::Colour::LightGrey);
  shared::LabSession session;
  shared::SettingsStore settings(files);
  const errors::FileOutcome loaded = errors::LoadErrorSettings(s, session, settings);
  if (!loaded.Ok()) return 0;
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) {
      const std::string& text = session.errorText[r][c];
      if (text.size() > 255) std::abort();
      session.errorValue[r][c] = screen::ParseNumber(text);
      if (!std::isfinite(session.errorValue[r][c])) std::abort();
    }
  }
  if (!errors::SaveErrorSettings(session, settings).Ok()) std::abort();
  std::string why;
  if (!stress::WellFormedSettings(files.files.at("ZAVELIN.DAT"), why)) std::abort();
  return 0;
}
