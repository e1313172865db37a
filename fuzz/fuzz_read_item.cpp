// Reads items from arbitrary file contents: every item ends, none is longer than 255
// characters, and the end of the file reports 62. A file without quotes reads the same with
// its line ends written as CR LF, LF or CR alone, and read as numbers it reads as the file with
// its decimal commas written as points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/backends/files/memory_file_system.h"
#include "screen/data_file.h"
#include "screen/number_text.h"

namespace {

std::vector<std::string> Items(const std::string& bytes,
                               screen::ItemRule rule = screen::ItemRule::Plain) {
  screen::MemoryFileSystem files;
  files.files["ZAVELIN.DAT"] = bytes;
  screen::DataFile file(files);
  if (file.OpenFile("ZAVELIN.DAT", screen::FileMode::Read) != 0) std::abort();
  std::vector<std::string> items;
  std::string item;
  for (;;) {
    const screen::FileStatus status = file.ReadItem(item, rule);
    if (status == 62) break;
    if (status != 0 || item.size() > 255) std::abort();
    if (items.size() > bytes.size()) std::abort();  // each item consumes at least one byte
    screen::ParseNumber(item);
    items.push_back(item);
  }
  file.CloseFile();
  return items;
}

// Every line end (CR LF, LF, CR) written as `end`.
std::string WithLineEnds(const std::string& bytes, const char* end) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += end;
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      out += end;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

// Every comma with a digit directly on both sides written as a point.
std::string WithDecimalPoints(const std::string& bytes) {
  std::string out = bytes;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 1; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == ',' && digit(bytes[i - 1]) && digit(bytes[i + 1])) out[i] = '.';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> items = Items(bytes);
  if (bytes.find('"') == std::string::npos && size * 2 < screen::kMaxDataFileBytes) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      if (Items(WithLineEnds(bytes, end)) != items) std::abort();
    }
  }
  // Read as numbers, a comma between two digits is a point and every other comma still ends an
  // item: the same items as the file with those commas written as points.
  if (bytes.find('"') == std::string::npos &&
      Items(bytes, screen::ItemRule::Number) != Items(WithDecimalPoints(bytes))) {
    std::abort();
  }
  return 0;
}
