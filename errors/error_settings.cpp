#include "errors/error_settings.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "numbers/decimal.h"
#include "screen/cp866.h"
#include "screen/number_text.h"
#include "shared/routines.h"

namespace errors {

using screen::FileMode;
using screen::FileStatus;
using screen::LineEnd;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;
using shared::SettingsStore;
namespace fs = screen::file_status;

namespace {

constexpr const char* kHeaderLine =
    "REM *********** Зарвиган ... файл набора погрешностей ********";

// The status panel's two lines: 74 text cells from column 4.
constexpr int kMessageColumn = 4;
constexpr std::size_t kMessageWidth = 74;

// Pads a code-page-866 line with blanks to the width of a status line, centred.
std::string StatusLine(const std::string& cp866) {
  if (cp866.size() >= kMessageWidth) return cp866.substr(0, kMessageWidth);
  const std::size_t left = (kMessageWidth - cp866.size()) / 2;
  return std::string(left, ' ') + cp866 + std::string(kMessageWidth - cp866.size() - left, ' ');
}

// Beeps, shows the message on the status panel and waits for a key.
void ShowMessage(Screen& s, const SettingsMessage& message) {
  shared::Beep(s);
  shared::StatusPanel(s);
  s.MoveTextCursor(22, kMessageColumn);
  s.PrintText(StatusLine(screen::ToCp866(message.first)), LineEnd::Yes);
  s.MoveTextCursor(23, kMessageColumn);
  s.PrintText(StatusLine(screen::ToCp866(message.second)), LineEnd::Yes);
  shared::WaitAnyKey(s);
}

// The file itself is at fault (too short, a line that is not a number): it can be copied
// aside before the pupil's save replaces it.
bool ContentDamaged(const FileOutcome& failure) {
  return failure.status == fs::kPastEnd || (failure.status == fs::kOk && failure.badLine > 0);
}

// The sentence of a failed read, before its placeholders are filled.
std::string_view ReadSentence(const FileOutcome& failure) {
  const texts::Catalogue::Settings& t = shared::Texts().settings;
  if (failure.status == fs::kOk && failure.badLine > 0) return t.notNumber;
  switch (failure.status) {
    case fs::kPastEnd:
      return t.tooShort;
    case fs::kNotRegular:
    case fs::kPathAccess:
      return t.notAFile;
    case fs::kTooLarge:
      return t.tooLarge;
    case fs::kLinkLoop:
      return t.linkLoop;
    case fs::kForeignLink:
      return t.foreignLink;
    case fs::kPermission:
    case fs::kWriteProtected:
      return t.noReadPermission;
    case fs::kFolderMissing:
      return t.folderMissing;
    case fs::kNotFound:
      return t.notFound;
    case fs::kDeviceIo:
      return t.readError;
    default:
      return t.readOther;
  }
}

// Why the old file could not be copied to ZAVELIN.DAT.bak, when reading it failed.
std::string_view BackupReadSentence(const FileOutcome& failure) {
  const texts::Catalogue::Settings& t = shared::Texts().settings;
  switch (failure.status) {
    case fs::kTooLarge:
      return t.writeTooLarge;
    case fs::kLinkLoop:
      return t.writeLinkLoop;
    case fs::kForeignLink:
      return t.writeForeignLink;
    case fs::kPermission:
    case fs::kWriteProtected:
      return t.backupNoReadPermission;
    case fs::kFolderMissing:
      return t.writeFolderMissing;
    case fs::kDeviceIo:
      return t.backupReadError;
    default:
      return t.backupReadOther;
  }
}

// The sentence of a failed save.
std::string_view WriteSentence(const FileOutcome& failure) {
  const texts::Catalogue::Settings& t = shared::Texts().settings;
  if (failure.backup && !failure.backupWriting) return BackupReadSentence(failure);
  if (failure.backup) {
    switch (failure.status) {
      case fs::kNotRegular:
      case fs::kPathAccess:
        return t.backupNotAFile;
      case fs::kPermission:
      case fs::kDiskFull:
      case fs::kFolderMissing:
      case fs::kStoreRefused:
        break;  // as for the file itself
      default:
        return t.noBackup;
    }
  }
  switch (failure.status) {
    case fs::kPermission:
      return t.noWritePermission;
    case fs::kWriteProtected:
      return t.writeProtected;
    case fs::kDiskFull:
      return t.diskFull;
    case fs::kNotFound:
    case fs::kFolderMissing:
      return t.writeFolderMissing;
    case fs::kLinkLoop:
      return t.writeLinkLoop;
    case fs::kForeignLink:
      return t.writeForeignLink;
    case fs::kStoreRefused:
      return t.storeRefused;
    case fs::kNotRegular:
    case fs::kPathAccess:
      return t.writeNotAFile;
    case fs::kTooLarge:
      return t.writeTooLarge;
    case fs::kBadName:
      return t.writeBadName;
    case fs::kDeviceIo:
      return t.writeError;
    default:
      return t.writeOther;
  }
}

std::string Filled(std::string_view sentence, const FileOutcome& failure) {
  const std::string line = std::to_string(failure.badLine);
  const std::string code = std::to_string(failure.status);
  return texts::Fill(
      sentence,
      {{"file", kSettingsFileName}, {"backup", kBackupFileName}, {"line", line}, {"code", code}});
}

// Whether a file of that name is there now (damaged or not): after a failed save it is the
// old file, which the save left as it was.
bool FileIsThere(screen::DataFile& file) {
  const FileStatus status = file.OpenFile(kSettingsFileName, FileMode::Read);
  file.CloseFile();
  return status != fs::kNotFound && status != fs::kFolderMissing && status != fs::kBadName;
}

}  // namespace

bool IsSettingsValue(std::string_view item) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i, ++digits;
  if (i < item.size() && item[i] == '.') {
    ++i;
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return item.empty();
  if (i < item.size() && (item[i] == 'E' || item[i] == 'e')) {
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i;
    if (i == exponentStart) return false;
  }
  return i == item.size() && numbers::FitsDouble(item);
}

std::string SettingsFileBytes(const std::array<std::array<float, 2>, 2>& values) {
  std::string bytes = screen::ToCp866(kHeaderLine) + "\r\n";
  for (const auto& row : values) {
    for (float value : row) bytes += screen::NumberText(value) + " \r\n";
  }
  return bytes;
}

bool WrittenByProgram(std::string_view bytes,
                      const std::array<std::array<std::string, 2>, 2>& texts) {
  std::array<std::array<float, 2>, 2> values{};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) values[r][c] = screen::ParseNumber(texts[r][c]);
  }
  return bytes == SettingsFileBytes(values);
}

SettingsMessage LoadFailureMessage(const FileOutcome& failure) {
  const texts::Catalogue::Settings& t = shared::Texts().settings;
  return {Filled(ReadSentence(failure), failure),
          Filled(ContentDamaged(failure) ? t.keptAsBackup : t.pressKeyToEdit, failure)};
}

SettingsMessage SaveFailureMessage(const FileOutcome& failure, bool oldFileKept) {
  const texts::Catalogue::Settings& t = shared::Texts().settings;
  return {Filled(WriteSentence(failure), failure),
          Filled(oldFileKept ? t.oldFileKept : t.pressKeyForResults, failure)};
}

SettingsMessage ClassFailureMessage(const FileOutcome& failure, std::string_view classPath) {
  // A long name is shortened from the front, so that its end, the file's own name, stays in
  // view; one code-page-866 byte is one letter on the screen.
  constexpr std::size_t kPathRoom = 48;
  std::string path = screen::ToCp866(classPath);
  if (path.size() > kPathRoom) path = "..." + path.substr(path.size() - (kPathRoom - 3));
  // The reason is the read sentence's own words after its colon, so that each language says
  // it once.
  std::string reason = Filled(ReadSentence(failure), failure);
  const std::size_t colon = reason.find(": ");
  if (colon != std::string::npos) reason = reason.substr(colon + 2);
  if (!reason.empty() && reason.back() == '.') reason.pop_back();
  const texts::Catalogue::Settings& t = shared::Texts().settings;
  return {texts::Fill(t.classFileFailed, {{"path", screen::Cp866ToUtf8(path)}}),
          texts::Fill(t.classFileReason, {{"reason", reason}})};
}

ParsedSettings ParseSettings(std::span<const std::string> items) {
  ParsedSettings parsed;
  for (std::size_t i = 0; i < items.size() && i < 4; ++i) {
    if (IsSettingsValue(items[i])) {
      parsed.texts[i / 2][i % 2] = items[i];
    } else if (parsed.badLine == 0) {
      parsed.badLine = static_cast<int>(i) + 2;  // one item per line, after the header line
    }
  }
  return parsed;
}

namespace {}  // namespace

const shared::CellGrid kErrorGrid = {
    [](const LabSession&) { return 2; },
    {ErrorCellStartColumn(1), ErrorCellStartColumn(2)},
    6,
    7,
    shared::BackspaceRule::LastOfText,
    [](LabSession& session, int row, int column) -> std::string& {
      return session.errorText[row - 1][column - 1];
    },
    [](LabSession& session, int row, int column) -> shared::ShownCell& {
      return session.errorShown[row - 1][column - 1];
    },
    {48, 58, 68},
};

namespace {

// Reads the header and the four values of `file`, opened under `name`.
FileOutcome LoadSettingsFile(Screen& s, LabSession& session, screen::DataFile& file,
                             std::string_view name) {
  for (auto& row : session.errorText) {
    for (auto& text : row) text.clear();
  }
  FileOutcome outcome;
  outcome.status = file.OpenFile(name, FileMode::Read);
  if (outcome.status != fs::kOk) return outcome;
  std::string header;  // read and ignored
  outcome.status = file.ReadItem(header);
  std::vector<std::string> items;
  while (outcome.status == fs::kOk && items.size() < 4) {
    std::string item;
    outcome.status = file.ReadItem(item, screen::ItemRule::Number);
    if (outcome.status == fs::kOk) items.push_back(std::move(item));
  }
  const ParsedSettings parsed = ParseSettings(items);
  session.errorText = parsed.texts;
  outcome.badLine = parsed.badLine;
  // A file the program did not write itself (a teacher's comment, another layout, decimal
  // commas) is copied aside before a save replaces it. Its bytes come from the same open as
  // its values, so another copy of the program saving meanwhile cannot make them differ.
  std::string bytes;
  const bool own =
      outcome.Ok() && file.ReadRest(bytes) == fs::kOk && WrittenByProgram(bytes, session.errorText);
  const FileStatus closed = file.CloseFile();
  if (outcome.status == fs::kOk) outcome.status = closed;
  if (outcome.Ok()) session.settingsDamaged = !own;
  ShowErrorTexts(s, session);  // the values read
  return outcome;
}

}  // namespace

void ShowErrorTexts(Screen& s, LabSession& session) {
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 2; ++c) {
      shared::PrintOverCells(s, session, kErrorGrid, shared::TextRowOf(r), ErrorCellStartColumn(c),
                             session.errorText[r - 1][c - 1]);
    }
  }
}

FileOutcome LoadErrorSettings(Screen& s, LabSession& session, SettingsStore& settings) {
  return LoadSettingsFile(s, session, settings.PupilFile(), kSettingsFileName);
}

FileOutcome LoadClassSettings(Screen& s, LabSession& session, SettingsStore& settings) {
  screen::DataFile* file = settings.ClassFile();
  if (!file) return LoadErrorSettings(s, session, settings);
  // What the class file holds says nothing of the pupil's own file, which is not there.
  const bool pupilsFileDamaged = session.settingsDamaged;
  FileOutcome outcome = LoadSettingsFile(s, session, *file, settings.ClassFileName());
  session.settingsDamaged = pupilsFileDamaged;
  outcome.classFile = true;
  if (!outcome.Ok()) {
    for (auto& row : session.errorText) {
      for (auto& text : row) text.clear();
    }
  }
  return outcome;
}

FileOutcome SaveErrorSettings(LabSession& session, SettingsStore& settings) {
  screen::DataFile& file = settings.PupilFile();
  FileOutcome outcome;
  if (session.settingsDamaged) {
    screen::BackupStep failed = screen::BackupStep::None;
    outcome.status = file.BackupFile(kSettingsFileName, kBackupFileName, failed);
    outcome.backup = !outcome.Ok();
    outcome.backupWriting = failed == screen::BackupStep::Writing;
    if (!outcome.Ok()) return outcome;
  }
  outcome.status = file.OpenFile(kSettingsFileName, FileMode::Write);
  if (!outcome.Ok()) return outcome;
  outcome.status = file.WriteTextLine(screen::ToCp866(kHeaderLine));
  for (int r = 0; r < 2 && outcome.Ok(); ++r) {
    for (int c = 0; c < 2 && outcome.Ok(); ++c) {
      outcome.status = file.WriteNumberLine(session.errorValue[r][c]);
    }
  }
  // Closing puts the new contents in place, or, after any failed step, drops them.
  const FileStatus closed = file.CloseFile();
  if (outcome.Ok()) outcome.status = closed;
  if (outcome.Ok()) session.settingsDamaged = false;
  return outcome;
}

void ShowBadFileName(Screen& s) {
  shared::Beep(s);
  shared::Print(s, shared::Texts().errors.badFileName, LineEnd::Yes);
  shared::Print(s, shared::Texts().errors.badFileNamePrompt, LineEnd::Yes);
  shared::WaitAnyKey(s);
}

ScreenId LoadFailure(Screen& s, LabSession& session, const SettingsStore& settings,
                     const FileOutcome& failure) {
  if (failure.Missing() && !failure.classFile) {
    ShowBadFileName(s);
  } else {
    // The class file is only read: nothing of it is ever copied or replaced.
    if (failure.classFile) {
      ShowMessage(s, ClassFailureMessage(failure, settings.ClassFilePath()));
    } else {
      session.settingsDamaged = true;
      ShowMessage(s, LoadFailureMessage(failure));
    }
    // The table's own status lines are shorter than the message: clear it first.
    for (int row : {22, 23}) {
      s.MoveTextCursor(row, kMessageColumn);
      s.PrintText(std::string(kMessageWidth, ' '), LineEnd::Yes);
    }
  }
  return ScreenId::RepaintErrorTable;
}

ScreenId SaveFailure(Screen& s, SettingsStore& settings, const FileOutcome& failure) {
  ShowMessage(s, SaveFailureMessage(failure, FileIsThere(settings.PupilFile())));
  return ScreenId::ShowResults;
}

}  // namespace errors
