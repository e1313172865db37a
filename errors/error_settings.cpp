#include "errors/error_settings.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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

std::string ReadReason(const FileOutcome& failure) {
  if (failure.status == fs::kOk && failure.badLine > 0) {
    return "в строке " + std::to_string(failure.badLine) + " не число";
  }
  switch (failure.status) {
    case fs::kPastEnd:
      return "в нем меньше пяти значений";
    case fs::kNotRegular:
    case fs::kPathAccess:
      return "это не файл, а папка или устройство";
    case fs::kTooLarge:
      return "он слишком велик для файла погрешностей";
    case fs::kLinkLoop:
      return "ссылки на него замкнуты в круг";
    case fs::kForeignLink:
      return "ссылка принадлежит другому пользователю";
    case fs::kPermission:
    case fs::kWriteProtected:
      return "нет прав на его чтение";
    case fs::kFolderMissing:
      return "папка не найдена";
    case fs::kNotFound:
      return "файл не найден";
    case fs::kDeviceIo:
      return "ошибка чтения с диска";
    default:
      return "ошибка с кодом " + std::to_string(failure.status);
  }
}

// Why the old file could not be copied to ZAVELIN.DAT.bak, when reading it failed.
std::string BackupReadReason(const FileOutcome& failure) {
  switch (failure.status) {
    case fs::kTooLarge:
      return "старый файл слишком велик для копии";
    case fs::kLinkLoop:
      return "ссылки на него замкнуты в круг";
    case fs::kForeignLink:
      return "ссылка принадлежит другому пользователю";
    case fs::kPermission:
    case fs::kWriteProtected:
      return "нет прав на чтение старого файла";
    case fs::kFolderMissing:
      return "папка не найдена";
    case fs::kDeviceIo:
      return "ошибка чтения старого файла с диска";
    default:
      return "старый файл не прочитан, ошибка с кодом " + std::to_string(failure.status);
  }
}

std::string WriteReason(const FileOutcome& failure) {
  if (failure.backup && !failure.backupWriting) return BackupReadReason(failure);
  if (failure.backup) {
    switch (failure.status) {
      case fs::kNotRegular:
      case fs::kPathAccess:
        return std::string(kBackupFileName) + " - папка или устройство";
      case fs::kPermission:
      case fs::kDiskFull:
      case fs::kFolderMissing:
      case fs::kStoreRefused:
        break;  // as for the file itself
      default:
        return "не удалось сделать копию старого файла";
    }
  }
  switch (failure.status) {
    case fs::kPermission:
      return "нет прав на запись в папку";
    case fs::kWriteProtected:
      return "файл защищен от записи";
    case fs::kDiskFull:
      return "диск переполнен";
    case fs::kNotFound:
    case fs::kFolderMissing:
      return "папка не найдена";
    case fs::kLinkLoop:
      return "ссылки на него замкнуты в круг";
    case fs::kForeignLink:
      return "ссылка принадлежит другому пользователю";
    case fs::kStoreRefused:
      return "хранилище браузера переполнено или закрыто";
    case fs::kNotRegular:
    case fs::kPathAccess:
      return "на его месте папка или устройство";
    case fs::kTooLarge:
      return "старый файл слишком велик для копии";
    case fs::kBadName:
      return "недопустимое имя файла";
    case fs::kDeviceIo:
      return "ошибка записи на диск";
    default:
      return "ошибка с кодом " + std::to_string(failure.status);
  }
}

// Whether a file of that name is there now (damaged or not): after a failed save it is the
// old file, which the save left as it was.
bool FileIsThere(Screen& s) {
  const FileStatus status = s.File().OpenFile(kSettingsFileName, FileMode::Read);
  s.File().CloseFile();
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
  return i == item.size() && std::isfinite(std::strtod(std::string(item).c_str(), nullptr));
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
  SettingsMessage message;
  message.first =
      "Ошибка в файле " + std::string(kSettingsFileName) + ": " + ReadReason(failure) + ".";
  message.second = ContentDamaged(failure)
                       ? "Старый файл будет сохранен как " + std::string(kBackupFileName) +
                             ". Нажмите любую клавишу ..."
                       : "Нажмите любую клавишу для изменения данных ...";
  return message;
}

SettingsMessage SaveFailureMessage(const FileOutcome& failure, bool oldFileKept) {
  SettingsMessage message;
  message.first =
      "Файл " + std::string(kSettingsFileName) + " не записан: " + WriteReason(failure) + ".";
  message.second = oldFileKept
                       ? "Старый файл не изменен. Для просмотра результатов нажмите любую клавишу"
                       : "Для просмотра результатов нажмите любую клавишу ...";
  return message;
}

SettingsMessage ClassFailureMessage(const FileOutcome& failure, std::string_view classPath) {
  // A long name is shortened from the front, so that its end, the file's own name, stays in
  // view; one code-page-866 byte is one letter on the screen.
  constexpr std::size_t kPathRoom = 48;
  std::string path = screen::ToCp866(classPath);
  if (path.size() > kPathRoom) path = "..." + path.substr(path.size() - (kPathRoom - 3));
  SettingsMessage message;
  message.first = "Ошибка в файле класса " + screen::Cp866ToUtf8(path) + ".";
  message.second = "Причина: " + ReadReason(failure) + ". Нажмите любую клавишу";
  return message;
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
  // The values read, each from the first position of its cell, in file order.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& text = parsed.texts[i / 2][i % 2];
    if (text.empty()) continue;
    s.MoveTextCursor(shared::TextRowOf(static_cast<int>(i / 2) + 1),
                     ErrorCellStartColumn(static_cast<int>(i % 2) + 1));
    s.PrintText(text, LineEnd::Yes);
  }
  return outcome;
}

}  // namespace

FileOutcome LoadErrorSettings(Screen& s, LabSession& session) {
  return LoadSettingsFile(s, session, s.File(), kSettingsFileName);
}

FileOutcome LoadClassSettings(Screen& s, LabSession& session) {
  screen::DataFile* file = s.ClassFile();
  if (!file) return LoadErrorSettings(s, session);
  // What the class file holds says nothing of the pupil's own file, which is not there.
  const bool pupilsFileDamaged = session.settingsDamaged;
  FileOutcome outcome = LoadSettingsFile(s, session, *file, s.ClassFileName());
  session.settingsDamaged = pupilsFileDamaged;
  outcome.classFile = true;
  if (!outcome.Ok()) {
    for (auto& row : session.errorText) {
      for (auto& text : row) text.clear();
    }
  }
  return outcome;
}

FileOutcome SaveErrorSettings(Screen& s, LabSession& session) {
  FileOutcome outcome;
  if (session.settingsDamaged) {
    screen::BackupStep failed = screen::BackupStep::None;
    outcome.status = s.File().BackupFile(kSettingsFileName, kBackupFileName, failed);
    outcome.backup = !outcome.Ok();
    outcome.backupWriting = failed == screen::BackupStep::Writing;
    if (!outcome.Ok()) return outcome;
  }
  outcome.status = s.File().OpenFile(kSettingsFileName, FileMode::Write);
  if (!outcome.Ok()) return outcome;
  outcome.status = s.File().WriteTextLine(screen::ToCp866(kHeaderLine));
  for (int r = 0; r < 2 && outcome.Ok(); ++r) {
    for (int c = 0; c < 2 && outcome.Ok(); ++c) {
      outcome.status = s.File().WriteNumberLine(session.errorValue[r][c]);
    }
  }
  // Closing puts the new contents in place, or, after any failed step, drops them.
  const FileStatus closed = s.File().CloseFile();
  if (outcome.Ok()) outcome.status = closed;
  if (outcome.Ok()) session.settingsDamaged = false;
  return outcome;
}

void ShowBadFileName(Screen& s) {
  shared::Beep(s);
  shared::PrintAt(s, 22, 5,
                  "            Oшибкa ввoдa. Heвeрнoe имя фaйлa пoгрeшнocтeй.             ",
                  LineEnd::Yes);
  shared::PrintAt(s, 23, 5,
                  "            Haжмитe любую клaвишу для измeнeния дaнныx ...            ",
                  LineEnd::Yes);
  shared::WaitAnyKey(s);
}

ScreenId LoadFailure(Screen& s, LabSession& session, const FileOutcome& failure) {
  if (failure.Missing() && !failure.classFile) {
    ShowBadFileName(s);
  } else {
    // The class file is only read: nothing of it is ever copied or replaced.
    if (failure.classFile) {
      ShowMessage(s, ClassFailureMessage(failure, s.ClassFilePath()));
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

ScreenId SaveFailure(Screen& s, const FileOutcome& failure) {
  ShowMessage(s, SaveFailureMessage(failure, FileIsThere(s)));
  return ScreenId::ShowResults;
}

}  // namespace errors
