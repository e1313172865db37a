#include "measurements/measurement_validation.h"

#include <algorithm>
#include <string>

#include "shared/routines.h"
#include "shared/table_messages.h"

namespace measurements {

using screen::LineEnd;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;
using shared::ShowBadValue;
using shared::ShowInputError;

ScreenId ValidateMeasurements(Screen& s, LabSession& session) {
  // Form and conversion of every shown cell, row by row, t before L.
  for (int r = 1; r <= session.rowCount; ++r) {
    for (int c = 1; c <= 2; ++c) {
      const std::string& text = session.cellText[r - 1][c - 1];
      const auto marks =
          std::count_if(text.begin(), text.end(), [](char ch) { return ch == '.' || ch == ' '; });
      if (marks > 1) {
        shared::Beep(s);
        ShowInputError(s, r, c);
        return ScreenId::RepaintMeasurementTable;
      }
      session.cellValue[r - 1][c - 1] = screen::ParseNumber(text);
    }
  }
  // Times, then distances.
  for (int r = 1; r <= session.rowCount; ++r) {
    const float t = session.cellValue[r - 1][0];
    if (t > 10.0f || t < 1.0f) {
      shared::Beep(s);
      ShowBadValue(s, r, 1);
      return ScreenId::RepaintMeasurementTable;
    }
  }
  for (int r = 1; r <= session.rowCount; ++r) {
    const float length = session.cellValue[r - 1][1];
    if (length > 1.0f || length < 0.2f) {
      shared::Beep(s);
      ShowBadValue(s, r, 2);
      return ScreenId::RepaintMeasurementTable;
    }
  }
  return ScreenId::ShowErrorTable;
}

}  // namespace measurements
