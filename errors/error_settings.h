// The settings file ZAVELIN.DAT: the four instrument errors kept between runs.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screen/screen.h"
#include "shared/cell_editor.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"
#include "shared/settings_store.h"

namespace errors {

// The one name ever opened; it carries no directory, so the file is in the settings folder.
inline constexpr std::string_view kSettingsFileName = "ZAVELIN.DAT";
// Where the bytes of a damaged file are kept before a save replaces it.
inline constexpr std::string_view kBackupFileName = "ZAVELIN.DAT.bak";

// The cells of the four values: value row 1 (ruler) or 2 (stopwatch) is on the tables' text
// row shared::TextRowOf(row); value column 1 (instrumental) starts at text column 50, column 2
// at 60.
constexpr int ErrorCellStartColumn(int column) {
  return 10 * column + 40;
}
// The cells as the editor sees them: the ruler's and the stopwatch's rows, instrumental errors
// from text column 50 and reading errors from 60; six positions are typed into a cell, and the
// characters of seven make its text.
extern const shared::CellGrid kErrorGrid;
// Each value's text from the first position of its cell, whole (a long one runs on to the
// right, and the next cell's text is printed over it), in reading order.
void ShowErrorTexts(screen::Screen& s, shared::LabSession& session);

// The outcome of one use of the settings file: the status of the first step that failed
// (0 when all succeeded) and, for a read, the first line whose item is not a non-negative
// number (0 when every item read is one).
struct FileOutcome {
  screen::FileStatus status = screen::file_status::kOk;
  bool backup = false;         // the failed step was the copy of the old file to ZAVELIN.DAT.bak
  bool backupWriting = false;  // ... and in it, the writing of the copy (not reading the file)
  bool classFile = false;      // the class's settings file was read, not the pupil's own
  int badLine = 0;
  bool Ok() const { return status == screen::file_status::kOk && badLine == 0; }
  // No file there at all (or no usable name): the first run's case, not a damaged file.
  bool Missing() const {
    return status == screen::file_status::kNotFound || status == screen::file_status::kBadName;
  }
};

// A value item of the file as the program accepts it: empty, or a non-negative decimal
// number (digits with at most one point, an optional exponent), nothing else.
bool IsSettingsValue(std::string_view item);

// What the value items of a settings file say, in file order (ruler instrumental, ruler
// reading, stopwatch instrumental, stopwatch reading): each value's text in its cell, an empty
// cell for an item that is not a value and for items missing at the end, and the first line
// whose item is not a value (line 1 is the header; 0 when every item is a value).
struct ParsedSettings {
  std::array<std::array<std::string, 2>, 2> texts;
  int badLine = 0;
};
ParsedSettings ParseSettings(std::span<const std::string> items);

// The bytes SaveErrorSettings writes for `values`.
std::string SettingsFileBytes(const std::array<std::array<float, 2>, 2>& values);

// Whether `bytes` are exactly what the program writes for the values of these item texts, so
// that replacing the file loses nothing that the program would not write again.
bool WrittenByProgram(std::string_view bytes,
                      const std::array<std::array<std::string, 2>, 2>& texts);

// Reads the header and four items, puts what ParseSettings makes of them into errorText and
// shows each value's text from the first position of its cell. errorText is emptied first; an
// item that is not a value leaves its cell empty, and the items after the end of a short file
// stay empty. The file is closed again before this returns. On a value line a comma between
// two digits is a decimal point. A file read whole whose bytes are not the program's own
// (WrittenByProgram) marks the session's settings for a copy to ZAVELIN.DAT.bak before the
// next save.
FileOutcome LoadErrorSettings(screen::Screen& s, shared::LabSession& session,
                              shared::SettingsStore& settings);

// The same from the class's settings file (SettingsStore::ClassFile; without one, the pupil's
// own), for a pupil who has no file of their own: with outcome.classFile set. A class file that
// cannot be read, or is gone, leaves errorText empty, as if there were none, and LoadFailure
// names it.
FileOutcome LoadClassSettings(screen::Screen& s, shared::LabSession& session,
                              shared::SettingsStore& settings);

// Writes the header line and the four errorValue lines. The file is replaced only when
// every step succeeded; otherwise the old file stays as it was. A file that was found damaged
// or not written by the program is first copied to ZAVELIN.DAT.bak; if that copy fails
// nothing is replaced.
FileOutcome SaveErrorSettings(shared::LabSession& session, shared::SettingsStore& settings);

// The bad-file-name message on the two status lines; beeps and waits for a key.
void ShowBadFileName(screen::Screen& s);

// What a failed load leads to: a missing file is reported by ShowBadFileName, a damaged one
// by a message naming what is wrong (and the next save first copies it to ZAVELIN.DAT.bak), a
// class file that cannot be read by a message naming it; after a key the table is edited again
// (RepaintErrorTable).
shared::ScreenId LoadFailure(screen::Screen& s, shared::LabSession& session,
                             const shared::SettingsStore& settings, const FileOutcome& failure);

// What a failed save leads to: a message naming the file and the reason (and that the old
// file is kept, when there is one), a key, then the results of the values just accepted.
shared::ScreenId SaveFailure(screen::Screen& s, shared::SettingsStore& settings,
                             const FileOutcome& failure);

// The two sentences of a settings message (UTF-8), from the catalogue, for the status lines.
struct SettingsMessage {
  std::string first;
  std::string second;
};
SettingsMessage LoadFailureMessage(const FileOutcome& failure);
SettingsMessage SaveFailureMessage(const FileOutcome& failure, bool oldFileKept);
SettingsMessage ClassFailureMessage(const FileOutcome& failure, std::string_view classPath);

}  // namespace errors
