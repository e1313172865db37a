#include "errors/error_settings.h"

#include <string>

#include "app/shared.h"
#include "screen/cp866.h"

namespace errors {

using app::LabSession;
using app::ScreenId;
using screen::FileMode;
using screen::FileStatus;
using screen::LineEnd;
using screen::Screen;
namespace fs = screen::file_status;

namespace {

constexpr const char* kHeaderLine =
    "REM *********** Зарвиган ... файл набора погрешностей ********";

// Why a step failed, for the pupil (Russian) and for standard error (English).
struct Reason {
  std::string pupil;
  std::string log;
};

Reason ReasonFor(FileStatus status) {
  switch (status) {
    case fs::kNotFound:
      return {"файл не найден", "the file does not exist"};
    case fs::kBadName:
      return {"недопустимое имя файла", "the name is not a valid file name"};
    case fs::kPastEnd:
      return {"в файле меньше пяти строк", "the file holds fewer than five items"};
    case fs::kDiskFull:
      return {"диск переполнен", "the disk is full"};
    case fs::kPermission:
      return {"нет доступа к файлу", "permission denied"};
    case fs::kPathAccess:
      return {"ошибка доступа к файлу или каталогу", "path or file access error"};
    case fs::kDeviceIo:
      return {"ошибка ввода-вывода", "input/output error"};
    default:
      return {"ошибка с кодом " + std::to_string(status), "error"};
  }
}

// Pads a code-page-866 line with blanks to the width of a status line, centred.
std::string StatusLine(const std::string& cp866) {
  constexpr std::size_t kWidth = 74;
  if (cp866.size() >= kWidth) return cp866.substr(0, kWidth);
  const std::size_t left = (kWidth - cp866.size()) / 2;
  return std::string(left, ' ') + cp866 + std::string(kWidth - cp866.size() - left, ' ');
}

// The report of a failure that ends the program: on the status lines, where the pupil
// looks, and on standard error. Then a key ends the run with status 1.
ScreenId StopWithReport(Screen& s, LabSession& session, const FileOutcome& failure) {
  const Reason reason = ReasonFor(failure.status);
  s.ReportFailure("incline-lab: cannot " + std::string(failure.writing ? "write " : "read ") +
                  std::string(kSettingsFileName) + ": " + reason.log + " (code " +
                  std::to_string(failure.status) + ")" +
                  (failure.writing ? "; the old file is left as it was" : "") +
                  ". The program stops.");
  app::Beep(s);
  app::PanelFrame(s, 20, 286, 600, 2);
  const std::string first =
      std::string(failure.writing ? "Ошибка записи файла " : "Ошибка чтения файла ") +
      std::string(kSettingsFileName) + ": " + reason.pupil + ".";
  const std::string second =
      failure.writing ? "Старый файл сохранен. Программа будет закрыта. Нажмите любую клавишу ..."
                      : "Программа будет закрыта. Нажмите любую клавишу ...";
  s.MoveTextCursor(22, 4);
  s.PrintText(StatusLine(screen::ToCp866(first)), LineEnd::Yes);
  s.MoveTextCursor(23, 4);
  s.PrintText(StatusLine(screen::ToCp866(second)), LineEnd::Yes);
  session.exitStatus = 1;
  try {
    app::WaitAnyKey(s);
  } catch (screen::ProgramEnd& end) {
    end.status = 1;  // ended from outside while the report waited: still a failed run
    throw;
  }
  return ScreenId::Exit;
}

}  // namespace

FileOutcome LoadErrorSettings(Screen& s, LabSession& session) {
  for (auto& row : session.errorText) {
    for (auto& text : row) text.clear();
  }
  FileOutcome outcome;
  outcome.status = s.OpenFile(kSettingsFileName, FileMode::Read);
  if (!outcome.Ok()) return outcome;
  std::string header;  // read and ignored
  outcome.status = s.ReadItem(header);
  for (int r = 1; r <= 2 && outcome.Ok(); ++r) {
    for (int c = 1; c <= 2 && outcome.Ok(); ++c) {
      std::string& text = session.errorText[r - 1][c - 1];
      outcome.status = s.ReadItem(text);
      if (!outcome.Ok()) break;
      s.MoveTextCursor(ErrorCellTextRow(r), ErrorCellStartColumn(c));
      s.PrintText(text, LineEnd::Yes);
    }
  }
  const FileStatus closed = s.CloseFile();
  if (outcome.Ok()) outcome.status = closed;
  return outcome;
}

FileOutcome SaveErrorSettings(Screen& s, const LabSession& session) {
  FileOutcome outcome;
  outcome.writing = true;
  outcome.status = s.OpenFile(kSettingsFileName, FileMode::Write);
  if (!outcome.Ok()) return outcome;
  outcome.status = s.WriteTextLine(screen::ToCp866(kHeaderLine));
  for (int r = 0; r < 2 && outcome.Ok(); ++r) {
    for (int c = 0; c < 2 && outcome.Ok(); ++c) {
      outcome.status = s.WriteNumberLine(session.errorValue[r][c]);
    }
  }
  // Closing puts the new contents in place, or, after any failed step, drops them.
  const FileStatus closed = s.CloseFile();
  if (outcome.Ok()) outcome.status = closed;
  return outcome;
}

void ShowBadFileName(Screen& s) {
  app::Beep(s);
  app::PrintAt(s, 22, 5, "            Oшибкa ввoдa. Heвeрнoe имя фaйлa пoгрeшнocтeй.             ",
               LineEnd::Yes);
  app::PrintAt(s, 23, 5, "            Haжмитe любую клaвишу для измeнeния дaнныx ...            ",
               LineEnd::Yes);
  app::WaitAnyKey(s);
}

ScreenId SettingsFileFailure(Screen& s, LabSession& session, const FileOutcome& failure) {
  if (failure.status == fs::kNotFound || failure.status == fs::kBadName) {
    ShowBadFileName(s);
    return ScreenId::RepaintErrorTable;
  }
  return StopWithReport(s, session, failure);
}

}  // namespace errors
