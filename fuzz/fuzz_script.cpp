// The replay runner's script format: read a line at a time or whole, a script gives the same
// commands, every click lies on the picture and every snapshot and report name is safe; a
// script that parses then runs through the whole program (idle runs capped) without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/backends/headless/script.h"
#include "screen/screen.h"
#include "screen/screen_text.h"
#include "shared/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<screen::ScriptCommand> whole;
  screen::ScriptError error;
  const bool parsed = screen::ParseScript(text, whole, error);

  std::istringstream in(text);
  screen::ScriptReader reader(in);
  std::vector<screen::ScriptCommand> read;
  for (screen::ScriptCommand c; reader.Next(c);) read.push_back(c);
  if (reader.Failed() == parsed) std::abort();
  if (read.size() > whole.size() && parsed) std::abort();
  for (std::size_t i = 0; i < read.size() && i < whole.size(); ++i) {
    const screen::RawKey a = read[i].key, b = whole[i].key;
    if (read[i].kind != whole[i].kind || a.code != b.code || a.scan != b.scan ||
        a.pointer != b.pointer || a.x != b.x || a.y != b.y || read[i].name != whole[i].name) {
      std::abort();
    }
  }
  long idle = 0;
  for (const screen::ScriptCommand& c : whole) {
    if (c.key.pointer && (c.key.x < 0 || c.key.x >= screen::kWidth || c.key.y < 0 ||
                          c.key.y >= screen::kHeight || c.key.code != 0 || c.key.scan != 0)) {
      std::abort();
    }
    const bool named = c.kind == screen::ScriptCommand::Kind::Snap ||
                       c.kind == screen::ScriptCommand::Kind::Copy ||
                       c.kind == screen::ScriptCommand::Kind::Report;
    if (named && (c.name.empty() || c.name[0] == '.' || c.name.find('/') != std::string::npos)) {
      std::abort();
    }
    if (c.kind == screen::ScriptCommand::Kind::Idle) idle += c.count > 60000 ? 60000 : c.count;
  }
  if (!parsed || whole.size() > 400 || idle > 200000) return 0;
  for (screen::ScriptCommand& c : whole) {
    if (c.kind == screen::ScriptCommand::Kind::Idle && c.count > 60000) c.count = 60000;
  }
  screen::MemoryFileSystem files;
  screen::HeadlessBackend backend(std::move(whole), screen::ClockReading{1999, 3, 5, 9, 5, 7},
                                  files, nullptr, nullptr);
  // `copy` reads the screen as a person would: every word in one alphabet.
  backend.SetCopySink([](const std::string&, const screen::FrameView& frame) {
    if (screen::ScreenTextUtf8(frame, "\n").size() > 25 * (80 * 3 + 1)) std::abort();
  });
  screen::Screen s(backend);
  shared::LabSession session;
  shared::SettingsStore settings(files);
  app::RunProgram(s, session, settings);
  return 0;
}
