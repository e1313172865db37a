// The settings file ZAVELIN.DAT: the four instrument errors kept between runs.
#pragma once

#include <string_view>

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace errors {

// The one name ever opened; it carries no directory, so the file is in the current one.
inline constexpr std::string_view kSettingsFileName = "ZAVELIN.DAT";

// The result of one use of the settings file: the status of the first step that failed
// (0 when all of them succeeded) and whether the file was being written.
// The cells of the four values: value row 1 (ruler) or 2 (stopwatch) is on text row
// 2 row + 6; value column 1 (instrumental) starts at text column 50, column 2 at 60.
constexpr int ErrorCellTextRow(int row) {
  return 2 * row + 6;
}
constexpr int ErrorCellStartColumn(int column) {
  return 10 * column + 40;
}

struct FileOutcome {
  screen::FileStatus status = screen::file_status::kOk;
  bool writing = false;
  bool Ok() const { return status == screen::file_status::kOk; }
};

// Reads the header and four items into errorText and shows each text from the first
// position of its cell. errorText is emptied first, so a file that cannot be opened leaves
// the four cells empty. The file is closed again before this returns.
FileOutcome LoadErrorSettings(screen::Screen& s, app::LabSession& session);

// Writes the header line and the four errorValue lines. The file is replaced only when
// every step succeeded; otherwise the old file stays as it was.
FileOutcome SaveErrorSettings(screen::Screen& s, const app::LabSession& session);

// The bad-file-name message on the two status lines; beeps and waits for a key.
void ShowBadFileName(screen::Screen& s);

// What a failed use of the file leads to. A missing file or an unusable name is reported by
// ShowBadFileName and the table is shown again for editing (RepaintErrorTable). Any other
// failure is reported on the status lines and on standard error, naming the file and the
// reason; after a key the program ends with exit status 1.
app::ScreenId SettingsFileFailure(screen::Screen& s, app::LabSession& session,
                                  const FileOutcome& failure);

}  // namespace errors
