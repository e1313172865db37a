/*
 * Keeps whole files as text entries of a key-value store, converting between code page 866 bytes
 * and UTF-8 on the way. Reading and replacing share one buffer and one mode, so a single file is
 * open at a time. OpenRead fetches and converts the entire entry, and Read then hands out slices
 * of it. BeginReplace, Write and Commit go in that order, and the store is touched only by Commit.
 */
#include "screen/backends/web/storage_file_system.h"

#include <algorithm>
#include <cstring>

#include "screen/cp866.h"

namespace screen {

std::optional<std::string> MapStore::Get(const std::string& key) {
  auto it = entries.find(key);
  if (it == entries.end()) return std::nullopt;
  return it->second;
}

bool MapStore::Set(const std::string& key, const std::string& utf8) {
  if (refuseWrites) return false;
  entries[key] = utf8;
  return true;
}

std::string FileBytesToStoredText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Plain char may be signed, so without the cast a byte such as 0x80 could become a negative
    // table index.
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, b < 0x80 ? char32_t{b} : kCp866ToUnicode[b]);
  }
  return out;
}

std::string StoredTextToFileBytes(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = DecodeUtf8(utf8, i);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    int code = -1;
    // The reverse lookup scans the table's upper half and stops at the first match.
    for (int c = 128; c < 256 && code < 0; ++c) {
      if (kCp866ToUnicode[c] == cp) code = c;
    }
    out.push_back(code < 0 ? '?' : static_cast<char>(code));
  }
  return out;
}

StorageFileSystem::StorageFileSystem(KeyValueStore& store, std::string prefix)
    : store_(store), prefix_(std::move(prefix)) {}

FileStatus StorageFileSystem::OpenRead(const std::string& name) {
  mode_ = Mode::Closed;
  const std::optional<std::string> text = store_.Get(Key(name));
  if (!text) return file_status::kNotFound;
  content_ = StoredTextToFileBytes(*text);
  // The limit applies to the converted bytes, as the UTF-8 entry can be longer. The mode is still
  // Closed here, so a later Read fails.
  if (content_.size() > kMaxDataFileBytes) return file_status::kTooLarge;
  readAt_ = 0;
  name_ = name;
  mode_ = Mode::Reading;
  return file_status::kOk;
}

FileStatus StorageFileSystem::Read(char* buffer, std::size_t capacity, std::size_t& got) {
  got = 0;
  if (mode_ != Mode::Reading) return file_status::kDeviceIo;
  // Ten bytes read with a capacity of 4 come as 4, 4, 2, then 0 with kOk: the end is no error.
  got = std::min(capacity, content_.size() - readAt_);
  std::memcpy(buffer, content_.data() + readAt_, got);
  readAt_ += got;
  return file_status::kOk;
}

FileStatus StorageFileSystem::Close() {
  if (mode_ == Mode::Reading) mode_ = Mode::Closed;
  return file_status::kOk;
}

FileStatus StorageFileSystem::BeginReplace(const std::string& name) {
  name_ = name;
  content_.clear();
  mode_ = Mode::Writing;
  return file_status::kOk;
}

FileStatus StorageFileSystem::Write(std::string_view bytes) {
  if (mode_ != Mode::Writing) return file_status::kDeviceIo;
  content_.append(bytes);
  return file_status::kOk;
}

FileStatus StorageFileSystem::Commit() {
  if (mode_ != Mode::Writing) return file_status::kDeviceIo;
  // Closed before the store is asked, so after a refusal another Commit gives kDeviceIo; a retry
  // starts at BeginReplace.
  mode_ = Mode::Closed;
  if (!store_.Set(Key(name_), FileBytesToStoredText(content_))) return file_status::kStoreRefused;
  return file_status::kOk;
}

void StorageFileSystem::Abandon() {
  if (mode_ == Mode::Writing) mode_ = Mode::Closed;
  content_.clear();
}

// Uses neither the buffer nor the mode, so a file being read or written is undisturbed.
std::optional<FileStatus> StorageFileSystem::CopyAsKept(const std::string& from,
                                                        const std::string& to) {
  const std::optional<std::string> text = store_.Get(Key(from));
  if (!text) return file_status::kNotFound;
  if (!store_.Set(Key(to), *text)) return file_status::kStoreRefused;
  return file_status::kOk;
}

}  // namespace screen
