// Where the error table keeps its four values between runs: the pupil's own settings file and,
// where a teacher set one for the whole class, the class's settings file, which is only read.
// A main program makes the store over its backend's storage and hands it to the program loop,
// which hands it to the error table; no other screen sees it.
#pragma once

#include <optional>
#include <string>

#include "screen/backend.h"
#include "screen/data_file.h"

namespace shared {

class SettingsStore {
 public:
  // The pupil's file lives in `files`, which must outlive the store.
  explicit SettingsStore(screen::FileSystem& files) : pupilFile_(files) {}
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The pupil's own settings file: read when the error table opens, replaced on End.
  screen::DataFile& PupilFile() { return pupilFile_; }

  // A complete settings file a teacher set for the whole class: `files` holds it under `name`,
  // and `shownPath` names it in messages. It is only read, where the pupil's own file is
  // missing. `files` must outlive the store.
  void UseClassFile(screen::FileSystem& files, std::string name, std::string shownPath);
  // Null when the run has no class file.
  screen::DataFile* ClassFile() { return classFile_ ? &*classFile_ : nullptr; }
  const std::string& ClassFileName() const { return classFileName_; }
  const std::string& ClassFilePath() const { return classFilePath_; }

  // Closes any file still open: the program's end.
  void CloseFiles();

 private:
  screen::DataFile pupilFile_;
  std::optional<screen::DataFile> classFile_;
  std::string classFileName_;
  std::string classFilePath_;
};

}  // namespace shared
