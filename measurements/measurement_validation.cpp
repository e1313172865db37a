#include "measurements/measurement_validation.h"

#include <algorithm>
#include <string>

#include "app/shared.h"
#include "measurements/table_texts.h"

namespace measurements {

using app::LabSession;
using app::ScreenId;
using screen::LineEnd;
using screen::Screen;

namespace {

// Start of line 22, the row, "; position :", the column, the blanks that fill the line.
void MessageLine(Screen& s, std::string_view start, int row, int position, int trailingBlanks) {
  app::PrintAt(s, 22, 4, start, LineEnd::No);
  s.PrintNumber(static_cast<float>(row), LineEnd::No);
  app::PrintUtf8(s, kPositionText, LineEnd::No);
  s.PrintNumber(static_cast<float>(position), LineEnd::No);
  s.PrintText(std::string(trailingBlanks, ' '), LineEnd::No);
}

}  // namespace

ScreenId ValidateMeasurements(Screen& s, LabSession& session) {
  // Form and conversion of every shown cell, row by row, t before L.
  for (int r = 1; r <= session.rowCount; ++r) {
    for (int c = 1; c <= 2; ++c) {
      const std::string& text = session.cellText[r - 1][c - 1];
      const auto marks =
          std::count_if(text.begin(), text.end(), [](char ch) { return ch == '.' || ch == ' '; });
      if (marks > 1) {
        app::Beep(s);
        ShowInputError(s, r, c);
        return ScreenId::RepaintMeasurementTable;
      }
      session.cellValue[r - 1][c - 1] = Screen::ParseNumber(text);
    }
  }
  // Times, then distances.
  for (int r = 1; r <= session.rowCount; ++r) {
    const float t = session.cellValue[r - 1][0];
    if (t > 10.0f || t < 1.0f) {
      app::Beep(s);
      ShowBadValue(s, r, 1);
      return ScreenId::RepaintMeasurementTable;
    }
  }
  for (int r = 1; r <= session.rowCount; ++r) {
    const float length = session.cellValue[r - 1][1];
    if (length > 1.0f || length < 0.2f) {
      app::Beep(s);
      ShowBadValue(s, r, 2);
      return ScreenId::RepaintMeasurementTable;
    }
  }
  return ScreenId::ShowErrorTable;
}

void ShowInputError(Screen& s, int row, int position) {
  MessageLine(s, kInputErrorStart, row, position, 18);
  app::PrintAt(s, 23, 4, kInputErrorPrompt, LineEnd::No);
  app::WaitAnyKey(s);
}

void ShowBadValue(Screen& s, int row, int position) {
  MessageLine(s, kBadValueStart, row, position, 15);
  app::PrintAt(s, 23, 4, kBadValuePrompt, LineEnd::No);
  app::WaitAnyKey(s);
}

}  // namespace measurements
