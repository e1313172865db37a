/*
 * Checks the typed texts and turns them into numbers when the pupil ends the table. FirstFault
 * finds the fault without changing the session, ConvertCells then fills cellValue as far as that
 * fault allows, and the outcome picks the next screen.
 */
#include "measurements/measurement_validation.h"

#include <algorithm>
#include <string>

#include "shared/routines.h"
#include "shared/table_messages.h"

namespace measurements {

using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

namespace {

// More than one point or blank: a text that is no number.
bool WrongForm(const std::string& text) {
  // Points and blanks are counted together: "1.5" has one and passes, "1. 5" has two and fails.
  return std::count_if(text.begin(), text.end(), [](char ch) { return ch == '.' || ch == ' '; }) >
         1;
}

// Converts the shown cells into cellValue in the order FirstFault checks their form, up to a
// cell of the wrong form.
void ConvertCells(LabSession& session, const std::optional<Fault>& fault) {
  for (int r = 1; r <= session.rowCount; ++r) {
    for (int c = 1; c <= 2; ++c) {
      // Only an InputError can match. With one at row 2, column 1, row 1 is converted and later
      // cells keep their old values; with a BadValue every shown cell is converted.
      if (fault == Fault{Fault::Kind::InputError, r, c}) return;
      session.cellValue[r - 1][c - 1] = screen::ParseNumber(session.cellText[r - 1][c - 1]);
    }
  }
}

}  // namespace

std::optional<Fault> FirstFault(const LabSession& session) {
  for (int r = 1; r <= session.rowCount; ++r) {
    for (int c = 1; c <= 2; ++c) {
      if (WrongForm(session.cellText[r - 1][c - 1])) return Fault{Fault::Kind::InputError, r, c};
    }
  }
  // All times come before any distance: L = 5 in row 1 and t = 12 in row 2 reports row 2, column
  // 1.
  for (int r = 1; r <= session.rowCount; ++r) {
    const float t = screen::ParseNumber(session.cellText[r - 1][0]);
    if (t > 10.0f || t < 1.0f) return Fault{Fault::Kind::BadValue, r, 1};
  }
  for (int r = 1; r <= session.rowCount; ++r) {
    const float length = screen::ParseNumber(session.cellText[r - 1][1]);
    if (length > 1.0f || length < 0.2f) return Fault{Fault::Kind::BadValue, r, 2};
  }
  return std::nullopt;
}

ScreenId ValidateMeasurements(Screen& s, LabSession& session) {
  const std::optional<Fault> fault = FirstFault(session);
  ConvertCells(session, fault);
  if (!fault) return ScreenId::ShowErrorTable;
  shared::Beep(s);
  if (fault->kind == Fault::Kind::InputError) {
    shared::ShowInputError(s, fault->row, fault->column);
  } else {
    shared::ShowBadValue(s, fault->row, fault->column);
  }
  return ScreenId::RepaintMeasurementTable;
}

}  // namespace measurements
