// Checking the measurement table on End.
#pragma once

#include <optional>

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace measurements {

// The first thing wrong with the shown cells: a text of the wrong form (more than one point or
// blank) or a value out of range; row and column of the cell, 1-based.
struct Fault {
  enum class Kind { InputError, BadValue };
  Kind kind;
  int row;
  int column;
  bool operator==(const Fault&) const = default;
};

// Checks the shown cells in this order: the form of every text, row by row, t before L; then
// every time (1 <= t <= 10); then every distance (0.2 <= L <= 1). Draws nothing.
std::optional<Fault> FirstFault(const shared::LabSession& session);

// Converts every shown cell into cellValue (those before a cell of the wrong form, when there
// is one) and checks them by FirstFault. The fault is reported with a beep and a message and
// leads back to RepaintMeasurementTable; with none the error table comes next.
shared::ScreenId ValidateMeasurements(screen::Screen& s, shared::LabSession& session);

}  // namespace measurements
