// The one data file: read item by item, written line by line, through the backend's file
// system. A write goes to a new copy that CloseFile puts in place in one step.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "screen/backend.h"

namespace screen {

enum class FileMode { Read, Write };

// How ReadItem reads an item. Number: a comma with a digit directly on each side (0,001) is a
// decimal point, read as '.'; any other comma still ends the item.
enum class ItemRule { Plain, Number };

// Which part of DataFile::BackupFile failed.
enum class BackupStep { None, Reading, Writing };

class DataFile {
 public:
  explicit DataFile(FileSystem& files) : files_(files) {}

  // Opens the one data file. Write goes to a new copy that CloseFile puts in place, so the old
  // file survives any failure. Names with a directory part give 64.
  FileStatus OpenFile(std::string_view name, FileMode mode);
  // Next item: leading blanks and tabs skipped; a quoted item runs to the next quote;
  // otherwise up to a comma or a line end (CR LF, LF or CR alone), trailing blanks and tabs
  // dropped; at most 255 characters kept. An empty line is an empty item. Past the end of the
  // file: 62; past kMaxDataFileBytes of the file: 81.
  FileStatus ReadItem(std::string& item, ItemRule rule = ItemRule::Plain);
  // Reads the open file to its end; `bytes` are then all the file's bytes, also those the items
  // read so far came from (at most kMaxDataFileBytes, else 81).
  FileStatus ReadRest(std::string& bytes);
  // All the bytes of the regular file `name` (at most kMaxDataFileBytes, else 81).
  FileStatus ReadWhole(std::string_view name, std::string& bytes);
  // The text and CR LF.
  FileStatus WriteTextLine(std::string_view cp866);
  // NumberText(value), one blank, CR LF.
  FileStatus WriteNumberLine(float value);
  // Closes the file; after writing, flushes it and replaces the named file. On any failure of
  // the write the named file is left as it was and the failure's code is returned.
  FileStatus CloseFile();
  // Copies the regular file `from` to `to`, replacing the name `to` in one step (a link there
  // is replaced, never followed). Nothing to copy (no such file, or not a regular file) is a
  // success; a file larger than kMaxDataFileBytes is not copied (81); any failure to read or
  // write is returned, with the step that failed in `failed`, and leaves `to` as it was. A store
  // that keeps more than the bytes copies what it keeps (FileSystem::CopyAsKept).
  FileStatus BackupFile(std::string_view from, std::string_view to, BackupStep& failed);

 private:
  FileStatus FillReadBuffer();
  // ReadWhole, also giving the file's permission bits (the store's ReadPermissions).
  FileStatus ReadWhole(std::string_view name, std::string& bytes, unsigned& permissions);

  FileSystem& files_;
  enum class FileState { Closed, Reading, Writing };
  FileState fileState_ = FileState::Closed;
  FileStatus writeStatus_ = 0;
  std::array<char, 4096> readBuffer_{};
  std::size_t readAt_ = 0;
  std::size_t readEnd_ = 0;
  std::size_t readTotal_ = 0;
  bool readEof_ = false;
  std::string readBytes_;  // every byte read since the file was opened
};

}  // namespace screen
