/*
 * Attaches the optional class file and closes whatever the store holds; classFile_ stays empty
 * until UseClassFile has been called.
 */
#include "shared/settings_store.h"

#include <utility>

namespace shared {

void SettingsStore::UseClassFile(screen::FileSystem& files, std::string name,
                                 std::string shownPath) {
  classFile_.emplace(files);
  classFileName_ = std::move(name);
  classFilePath_ = std::move(shownPath);
}

void SettingsStore::CloseFiles() {
  pupilFile_.CloseFile();
  if (classFile_) classFile_->CloseFile();
}

}  // namespace shared
