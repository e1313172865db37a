// Reads items from arbitrary file contents: every item ends, none is longer than 255
// characters, and the end of the file reports 62.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "screen/backends/headless/headless_backend.h"
#include "screen/memory_file_system.h"
#include "screen/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  screen::MemoryFileSystem files;
  files.files["ZAVELIN.DAT"] = std::string(reinterpret_cast<const char*>(data), size);
  screen::HeadlessBackend backend({}, {}, files, nullptr, nullptr);
  screen::Screen s(backend);
  if (s.OpenFile("ZAVELIN.DAT", screen::FileMode::Read) != 0) std::abort();
  std::string item;
  std::size_t items = 0;
  for (;;) {
    const screen::FileStatus status = s.ReadItem(item);
    if (status == 62) break;
    if (status != 0 || item.size() > 255) std::abort();
    if (++items > size + 1) std::abort();  // each item consumes at least one byte
    screen::Screen::ParseNumber(item);
  }
  s.CloseFile();
  return 0;
}
