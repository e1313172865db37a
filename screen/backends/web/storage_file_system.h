// The data file kept in a key-value store such as the browser's localStorage: each file is one
// entry, written whole, so a file is replaced only when a complete save lands. Entries hold
// text: bytes 0-127 as themselves, 128-255 as the code-page-866 letters they stand for, so
// that the stored file reads as Russian text in the browser's storage inspector.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "screen/backend.h"

namespace screen {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // The UTF-8 text stored under `key`, if any.
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  // False when the store refuses the value (full, or forbidden).
  virtual bool Set(const std::string& key, const std::string& utf8) = 0;
  virtual void Remove(const std::string& key) = 0;
};

// A store in memory, for trying the file system without a browser (the page keeps its own
// entries in memory where the browser forbids storage: lab_storage_get in web_backend.cpp).
class MapStore : public KeyValueStore {
 public:
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& utf8) override;
  void Remove(const std::string& key) override { entries.erase(key); }

  std::map<std::string, std::string> entries;
  bool refuseWrites = false;  // makes every Set fail, as a full store does
};

// File bytes as stored text and back; characters the code page lacks read as '?'.
std::string FileBytesToStoredText(std::string_view bytes);
std::string StoredTextToFileBytes(std::string_view utf8);

class StorageFileSystem : public FileSystem {
 public:
  // Every file `name` is the entry `prefix + name` of `store`, which must outlive this.
  StorageFileSystem(KeyValueStore& store, std::string prefix);

  FileStatus OpenRead(const std::string& name) override;
  FileStatus Read(char* buffer, std::size_t capacity, std::size_t& got) override;
  FileStatus Close() override;
  // The new copy is kept in memory; Commit stores it with one write of the entry, so the entry
  // holds the old file or the new one, never a part.
  FileStatus BeginReplace(const std::string& name) override;
  FileStatus Write(std::string_view bytes) override;
  FileStatus Commit() override;
  void Abandon() override;
  // The entry's text itself, so that a backup keeps letters the code page lacks.
  std::optional<FileStatus> CopyAsKept(const std::string& from, const std::string& to) override;

 private:
  std::string Key(const std::string& name) const { return prefix_ + name; }

  KeyValueStore& store_;
  std::string prefix_;
  enum class Mode { Closed, Reading, Writing } mode_ = Mode::Closed;
  std::string name_;
  std::string content_;  // the whole file being read or written
  std::size_t readAt_ = 0;
};

}  // namespace screen
