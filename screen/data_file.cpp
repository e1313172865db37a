/*
 * Reads and writes one file at a time through the file system, with fileState_ telling whether it
 * is closed, being read or being written. ReadItem takes bytes one by one from a buffer that
 * FillReadBuffer refills, and readBytes_ collects the same blocks for ReadRest. A write failure
 * stays in writeStatus_, by which CloseFile chooses between committing the new copy and abandoning
 * it. ReadWhole borrows the buffer for a read loop of its own, so it first closes an open file;
 * BackupFile builds on it.
 */
#include "screen/data_file.h"

#include <algorithm>
#include <optional>

#include "screen/number_text.h"

namespace screen {

namespace {

constexpr std::size_t kMaxItemLength = 255;

}  // namespace

namespace {

bool ValidFileName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == ':' || c == '\0' || c == '"' || c == '*' || c == '?' ||
        c == '<' || c == '>' || c == '|') {
      return false;
    }
  }
  return true;
}

}  // namespace

FileStatus DataFile::OpenFile(std::string_view name, FileMode mode) {
  // Done before the name is checked, so even a refused name ends the earlier file and settles its
  // pending write.
  if (fileState_ != FileState::Closed) CloseFile();
  if (!ValidFileName(name)) return file_status::kBadName;
  FileSystem& fs = files_;
  const std::string fileName(name);
  if (mode == FileMode::Read) {
    const FileStatus status = fs.OpenRead(fileName);
    if (status != file_status::kOk) return status;
    fileState_ = FileState::Reading;
    readAt_ = readEnd_ = readTotal_ = 0;
    readEof_ = false;
    readBytes_.clear();
    return file_status::kOk;
  }
  const FileStatus status = fs.BeginReplace(fileName);
  if (status != file_status::kOk) return status;
  fileState_ = FileState::Writing;
  writeStatus_ = file_status::kOk;
  return file_status::kOk;
}

FileStatus DataFile::FillReadBuffer() {
  if (readEof_) return file_status::kOk;
  std::size_t got = 0;
  const FileStatus status = files_.Read(readBuffer_.data(), readBuffer_.size(), got);
  if (status != file_status::kOk) return status;
  readTotal_ += got;
  // Checked before the append, so readBytes_ never outgrows the limit; a file of exactly
  // kMaxDataFileBytes still passes.
  if (readTotal_ > kMaxDataFileBytes) return file_status::kTooLarge;
  readBytes_.append(readBuffer_.data(), got);
  readAt_ = 0;
  readEnd_ = got;
  if (got == 0) readEof_ = true;
  return file_status::kOk;
}

FileStatus DataFile::ReadItem(std::string& item, ItemRule rule) {
  item.clear();
  if (fileState_ != FileState::Reading) return file_status::kPastEnd;
  FileStatus status = file_status::kOk;
  // Peeks at the next byte: -1 at the end of the file, -2 on a read failure.
  auto peek = [&]() -> int {
    if (readAt_ >= readEnd_) {
      status = FillReadBuffer();
      if (status != file_status::kOk) return -2;
      if (readAt_ >= readEnd_) return -1;
    }
    // Through unsigned char, so that bytes from 128 up stay positive and cannot pass for -1 or -2.
    return static_cast<unsigned char>(readBuffer_[readAt_]);
  };
  // A line ends with CR LF, LF or CR alone; consumes it when `c` starts one.
  auto lineEnd = [&](int c) {
    if (c == '\n') {
      ++readAt_;
      return true;
    }
    if (c != '\r') return false;
    // Consumed before peek, which may have to fetch the next block: a CR LF split between two
    // blocks is still one line end.
    ++readAt_;
    if (peek() == '\n') ++readAt_;
    return true;
  };
  int c = peek();
  while (c == ' ' || c == '\t') {
    ++readAt_;
    c = peek();
  }
  if (c == -2) return status;
  if (c == -1) return file_status::kPastEnd;
  auto append = [&](int ch) {
    // Bytes past the limit are dropped here but still consumed by the loops below, so the next
    // item starts in the right place.
    if (item.size() < kMaxItemLength) item.push_back(static_cast<char>(ch));
  };
  if (c == '"') {
    ++readAt_;
    // Commas and line ends count as text here; without a closing quote the item runs to the end of
    // the file.
    for (c = peek(); c >= 0 && c != '"'; c = peek()) {
      append(c);
      ++readAt_;
    }
    if (c == '"') ++readAt_;
    // Anything after the closing quote up to the delimiter is dropped.
    for (c = peek(); c >= 0 && !lineEnd(c); c = peek()) {
      ++readAt_;
      if (c == ',') break;
    }
  } else {
    auto isDigit = [](int ch) { return ch >= '0' && ch <= '9'; };
    int before = -1;  // the byte before this one in the item, also past the 255 kept
    for (c = peek(); c >= 0 && !lineEnd(c); c = peek()) {
      ++readAt_;
      if (c == ',') {
        // With Number, "1,2,3" gives "1.2" and then "3": the first comma has a digit on each side
        // and becomes a point, which is then the byte before the second comma, so that one ends
        // the item.
        if (rule != ItemRule::Number || !isDigit(before) || !isDigit(peek())) break;
        c = '.';
      }
      append(c);
      before = c;
    }
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  }
  // A peek inside lineEnd or the comma test can fail without c becoming -2, so status is tested
  // too.
  if (c == -2 || status != file_status::kOk) return status;
  return file_status::kOk;
}

FileStatus DataFile::WriteTextLine(std::string_view cp866) {
  if (fileState_ != FileState::Writing) return file_status::kDeviceIo;
  // After one failed write nothing more is sent, and each later line returns that first code.
  if (writeStatus_ != file_status::kOk) return writeStatus_;
  std::string line(cp866);
  line += "\r\n";
  writeStatus_ = files_.Write(line);
  return writeStatus_;
}

FileStatus DataFile::WriteNumberLine(float value) {
  return WriteTextLine(NumberText(value) + " ");
}

FileStatus DataFile::CloseFile() {
  FileSystem& fs = files_;
  const FileState state = fileState_;
  // Set before the store is called, so the object is closed even when Close or Commit fails.
  fileState_ = FileState::Closed;
  if (state == FileState::Closed) return file_status::kOk;
  if (state == FileState::Reading) return fs.Close();
  if (writeStatus_ != file_status::kOk) {
    fs.Abandon();
    return writeStatus_;
  }
  return fs.Commit();
}

FileStatus DataFile::ReadRest(std::string& bytes) {
  bytes.clear();
  if (fileState_ != FileState::Reading) return file_status::kDeviceIo;
  while (!readEof_) {
    const FileStatus status = FillReadBuffer();
    if (status != file_status::kOk) return status;
  }
  // The buffered bytes count as read, so a following ReadItem finds the end of the file.
  readAt_ = readEnd_;
  bytes = readBytes_;
  return file_status::kOk;
}

FileStatus DataFile::ReadWhole(std::string_view name, std::string& bytes) {
  unsigned permissions = 0;
  return ReadWhole(name, bytes, permissions);
}

FileStatus DataFile::ReadWhole(std::string_view name, std::string& bytes, unsigned& permissions) {
  bytes.clear();
  permissions = 0;
  if (!ValidFileName(name)) return file_status::kBadName;
  if (fileState_ != FileState::Closed) CloseFile();
  FileSystem& fs = files_;
  FileStatus status = fs.OpenRead(std::string(name));
  if (status != file_status::kOk) return status;
  permissions = fs.ReadPermissions();
  for (;;) {
    std::size_t got = 0;
    status = fs.Read(readBuffer_.data(), readBuffer_.size(), got);
    if (status != file_status::kOk || got == 0) break;
    bytes.append(readBuffer_.data(), got);
    // Tested after the append, so on kTooLarge or a failed read `bytes` can hold part of the file;
    // callers must go by the status.
    if (bytes.size() > kMaxDataFileBytes) {
      status = file_status::kTooLarge;
      break;
    }
  }
  // Closed after a failed read too, whose code then wins over that of Close.
  const FileStatus closed = fs.Close();
  return status == file_status::kOk ? closed : status;
}

FileStatus DataFile::BackupFile(std::string_view from, std::string_view to, BackupStep& failed) {
  failed = BackupStep::None;
  if (!ValidFileName(from) || !ValidFileName(to)) return file_status::kBadName;
  std::string bytes;
  unsigned permissions = 0;
  FileStatus status = ReadWhole(from, bytes, permissions);
  // No file, or a directory or device in its place: there is nothing to copy.
  if (status == file_status::kNotFound || status == file_status::kNotRegular ||
      status == file_status::kPathAccess) {
    return file_status::kOk;
  }
  if (status != file_status::kOk) {
    failed = BackupStep::Reading;
    return status;
  }
  // The copy may be read by whoever may read the file it copies, and by no one else.
  if (const std::optional<FileStatus> kept =
          files_.CopyAsKept(std::string(from), std::string(to))) {
    status = *kept;
  } else if (status = files_.BeginReplaceName(std::string(to), permissions);
             status == file_status::kOk) {
    // Set by hand so that CloseFile commits or abandons this copy by writeStatus_, as it does for
    // written lines.
    fileState_ = FileState::Writing;
    writeStatus_ = files_.Write(bytes);
    status = CloseFile();
  }
  if (status != file_status::kOk) failed = BackupStep::Writing;
  return status;
}

}  // namespace screen
