#include "screen/backends/web/storage_file_system.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/data_file.h"

namespace screen {
namespace {

// Joined to the file name with nothing between, so the slash belongs here; the keys spelled out in
// the tests repeat this text.
constexpr const char* kPrefix = "incline-lab/";

// The chunk must not exceed the 16-byte buffer. The default of 3 makes even a short file take
// several reads: "new\r\n" arrives as 3 bytes, then 2, then 0.
std::string ReadAll(FileSystem& fs, const std::string& name, std::size_t chunk = 3) {
  EXPECT_EQ(fs.OpenRead(name), file_status::kOk);
  std::string out;
  char buffer[16];
  for (;;) {
    std::size_t got = 0;
    EXPECT_EQ(fs.Read(buffer, chunk, got), file_status::kOk);
    // A successful read of zero bytes marks the end. A failed read also ends the loop if it sets
    // the count to zero.
    if (got == 0) break;
    out.append(buffer, got);
  }
  fs.Close();
  return out;
}

// The steps with which the program saves its data file: a new copy, then its commit.
FileStatus Save(FileSystem& fs, const std::string& name, const std::string& bytes) {
  FileStatus status = fs.BeginReplace(name);
  if (status == file_status::kOk) status = fs.Write(bytes);
  // A refused commit is returned as it is; Abandon is called only when beginning or writing
  // failed, and the first failure is the one reported.
  if (status == file_status::kOk) return fs.Commit();
  fs.Abandon();
  return status;
}

// The round trip over all 256 values shows that no two bytes share a stored text, so binary
// content survives too.
TEST(StoredText, KeepsEveryByteOfTheFile) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(StoredTextToFileBytes(FileBytesToStoredText(all)), all);
}

TEST(StoredText, ReadsAsRussianText) {
  // "REM Зар" and a number line in code page 866.
  const std::string bytes = "REM \x87\xa0\xe0\r\n .5 \r\n";
  EXPECT_EQ(FileBytesToStoredText(bytes), "REM Зар\r\n .5 \r\n");
  EXPECT_EQ(StoredTextToFileBytes("Ё±№"), "\xf0\xf1\xfc");  // 241 shows the plus-minus sign
}

// One question mark stands for a whole character, not for each of its bytes: the three-byte euro
// sign and the four-byte emoji each shrink to one.
TEST(StoredText, CharactersOutsideTheCodePageReadAsQuestionMarks) {
  EXPECT_EQ(StoredTextToFileBytes("a€b"), "a?b");
  EXPECT_EQ(StoredTextToFileBytes("\xF0\x9F\x98\x80!"), "?!");
  EXPECT_EQ(StoredTextToFileBytes("x\xC3"), "x?");  // cut short
}

TEST(StorageFileSystem, AFileIsOneEntryUnderThePrefix) {
  MapStore store;
  StorageFileSystem fs(store, kPrefix);
  const std::string file = "REM \x8f\r\n .001 \r\n";
  ASSERT_EQ(Save(fs, "ZAVELIN.DAT", file), file_status::kOk);
  ASSERT_EQ(store.entries.size(), 1u);
  EXPECT_EQ(store.entries.at("incline-lab/ZAVELIN.DAT"), FileBytesToStoredText(file));
  EXPECT_EQ(ReadAll(fs, "ZAVELIN.DAT"), file);
}

TEST(StorageFileSystem, AMissingFileIsNotFound) {
  MapStore store;
  StorageFileSystem fs(store, kPrefix);
  EXPECT_EQ(fs.OpenRead("ZAVELIN.DAT"), file_status::kNotFound);
  EXPECT_EQ(fs.Commit(), file_status::kDeviceIo);  // nothing begun, nothing stored
  EXPECT_TRUE(store.entries.empty());
}

TEST(StorageFileSystem, AnEntryLargerThanAnyDataFileIsTooLarge) {
  MapStore store;
  // One byte over the limit, in a digit that takes one byte both in UTF-8 and in the file.
  store.entries["incline-lab/ZAVELIN.DAT"] = std::string(kMaxDataFileBytes + 1, '1');
  StorageFileSystem fs(store, kPrefix);
  EXPECT_EQ(fs.OpenRead("ZAVELIN.DAT"), file_status::kTooLarge);
  char buffer[4];
  std::size_t got = 0;
  // A refused open leaves no file open for reading.
  EXPECT_EQ(fs.Read(buffer, sizeof buffer, got), file_status::kDeviceIo);
}

TEST(StorageFileSystem, ASecondSaveReplacesTheFirst) {
  MapStore store;
  StorageFileSystem fs(store, kPrefix);
  ASSERT_EQ(Save(fs, "ZAVELIN.DAT", "old\r\n"), file_status::kOk);
  ASSERT_EQ(Save(fs, "ZAVELIN.DAT", "new\r\n"), file_status::kOk);
  EXPECT_EQ(ReadAll(fs, "ZAVELIN.DAT"), "new\r\n");
  EXPECT_EQ(store.entries.size(), 1u);  // no entry for a new copy
}

TEST(StorageFileSystem, AFullStoreKeepsTheOldFile) {
  MapStore store;
  StorageFileSystem fs(store, kPrefix);
  ASSERT_EQ(Save(fs, "ZAVELIN.DAT", "old\r\n"), file_status::kOk);
  store.refuseWrites = true;
  EXPECT_EQ(Save(fs, "ZAVELIN.DAT", "new\r\n"), file_status::kStoreRefused);
  store.refuseWrites = false;
  EXPECT_EQ(ReadAll(fs, "ZAVELIN.DAT"), "old\r\n");
  EXPECT_EQ(store.entries.size(), 1u);
}

// A store that accepts a number of writes and then is full.
class FillingStore : public MapStore {
 public:
  explicit FillingStore(int accepted) : accepted_(accepted) {}
  bool Set(const std::string& key, const std::string& utf8) override {
    // The count is compared before it drops: starting from 1, the first call stores and leaves 0,
    // and the second is refused.
    if (accepted_-- <= 0) return false;
    return MapStore::Set(key, utf8);
  }

 private:
  int accepted_;
};

TEST(StorageFileSystem, EveryFailedStepOfASaveKeepsTheOldFile) {
  // A save writes the store once, when it is committed; a refused write or an abandoned copy
  // leaves the old entry.
  struct Step {
    int accepted;  // writes the store takes
    bool abandon;  // the copy is dropped instead of committed
    FileStatus status;
  };
  // The first step fails at the store; the second has room for a write, so only the abandoning can
  // keep the old entry.
  for (const Step step :
       {Step{0, false, file_status::kStoreRefused}, Step{1, true, file_status::kOk}}) {
    FillingStore store(step.accepted);
    // Placed directly in the map, so it does not use up an accepted write.
    store.entries["incline-lab/ZAVELIN.DAT"] = "old";
    StorageFileSystem fs(store, kPrefix);
    ASSERT_EQ(fs.BeginReplace("ZAVELIN.DAT"), file_status::kOk);
    ASSERT_EQ(fs.Write("new"), file_status::kOk);
    if (step.abandon) {
      fs.Abandon();
      EXPECT_EQ(fs.Commit(), file_status::kDeviceIo);
    } else {
      EXPECT_EQ(fs.Commit(), step.status) << step.accepted;
    }
    EXPECT_EQ(store.entries.at("incline-lab/ZAVELIN.DAT"), "old") << step.accepted;
    EXPECT_EQ(store.entries.size(), 1u) << step.accepted;
  }
}

TEST(StorageFileSystem, ReadingAndWritingNeedAnOpenFile) {
  MapStore store;
  StorageFileSystem fs(store, kPrefix);
  char buffer[4];
  // A nonzero start shows that a failed read resets the count itself.
  std::size_t got = 9;
  EXPECT_EQ(fs.Read(buffer, sizeof buffer, got), file_status::kDeviceIo);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(fs.Write("x"), file_status::kDeviceIo);
  ASSERT_EQ(Save(fs, "A", "abc"), file_status::kOk);
  ASSERT_EQ(fs.OpenRead("A"), file_status::kOk);
  // A file opened for reading takes no writes, and the later ReadAll confirms that the attempt
  // changed nothing.
  EXPECT_EQ(fs.Write("x"), file_status::kDeviceIo);
  fs.Close();
  EXPECT_EQ(ReadAll(fs, "A"), "abc");
}

TEST(StorageFileSystem, KeepsFilesOfOtherNamesApart) {
  MapStore store;
  store.entries["other-site/ZAVELIN.DAT"] = "theirs";
  StorageFileSystem fs(store, kPrefix);
  EXPECT_EQ(fs.OpenRead("ZAVELIN.DAT"), file_status::kNotFound);
  ASSERT_EQ(Save(fs, "ZAVELIN.DAT", "ours"), file_status::kOk);
  EXPECT_EQ(store.entries.at("other-site/ZAVELIN.DAT"), "theirs");
}

// The copy made before a save (DataFile::BackupFile, ZAVELIN.DAT to ZAVELIN.DAT.bak) holds the
// entry's text byte for byte, also letters the code page lacks and text that is not UTF-8 at all
// (a page or an extension may have put anything there); the file itself is untouched.
TEST(StorageFileSystem, TheBackupHoldsTheStoredTextExactly) {
  const std::string cases[] = {
      "REM \xd0\x9f\xd0\xbe\xd0\xb2\xd0\xb5\xd1\x80\xd0\xb5\xd0\xbd\xd0\xbe \xe2\x82\xac 2026\r\n"
      " .001 \r\n .0005 \r\n .01 \r\n .2 \r\n",  // "REM Поверено € 2026": the euro sign
      "\xf0\x9f\x98\x80 \xe2\x80\x94 \xc3\xa9\r\n",  // a four-byte letter, a dash, é
      "cut short \xc3",                              // not UTF-8
      "\xe2\x82\xac",                                // nothing else
      "",                                            // an empty file
  };
  for (const std::string& text : cases) {
    MapStore store;
    store.entries["incline-lab/ZAVELIN.DAT"] = text;
    store.entries["incline-lab/ZAVELIN.DAT.bak"] = "older";
    StorageFileSystem fs(store, kPrefix);
    DataFile file(fs);
    BackupStep failed = BackupStep::Reading;
    EXPECT_EQ(file.BackupFile("ZAVELIN.DAT", "ZAVELIN.DAT.bak", failed), file_status::kOk) << text;
    EXPECT_EQ(failed, BackupStep::None);
    EXPECT_EQ(store.entries.at("incline-lab/ZAVELIN.DAT.bak"), text);
    EXPECT_EQ(store.entries.at("incline-lab/ZAVELIN.DAT"), text);
    EXPECT_EQ(store.entries.size(), 2u);
  }
}

TEST(StorageFileSystem, ABackupTheStoreRefusesKeepsTheOldBackup) {
  MapStore store;
  store.entries["incline-lab/ZAVELIN.DAT"] = "\xe2\x82\xac 2026\r\n";
  store.entries["incline-lab/ZAVELIN.DAT.bak"] = "older";
  store.refuseWrites = true;
  StorageFileSystem fs(store, kPrefix);
  DataFile file(fs);
  BackupStep failed = BackupStep::None;
  EXPECT_EQ(file.BackupFile("ZAVELIN.DAT", "ZAVELIN.DAT.bak", failed), file_status::kStoreRefused);
  EXPECT_EQ(failed, BackupStep::Writing);
  EXPECT_EQ(store.entries.at("incline-lab/ZAVELIN.DAT.bak"), "older");
  // No file: nothing to copy, and nothing is made.
  store.refuseWrites = false;
  store.entries.clear();
  EXPECT_EQ(file.BackupFile("ZAVELIN.DAT", "ZAVELIN.DAT.bak", failed), file_status::kOk);
  EXPECT_TRUE(store.entries.empty());
}

}  // namespace
}  // namespace screen
