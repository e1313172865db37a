// Reads the user's folders from arbitrary user-dirs.dirs text: nothing crashes, and each folder
// is the home or an existing folder, never longer than a line of the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "screen/backends/sdl/desktop_folders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string home = "/tmp";
  for (std::string_view key : {"PICTURES", "DOCUMENTS"}) {
    const std::string folder = screen::UserFolderIn(text, key, home);
    if (folder != home) {
      std::error_code ec;
      if (!std::filesystem::is_directory(folder, ec)) std::abort();
      if (folder.size() > home.size() + screen::kUserDirsMaxLine) std::abort();
      if (folder.find('\0') != std::string::npos) std::abort();
    }
  }
  return 0;
}
