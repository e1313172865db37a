// Adding a row at the bottom of the measurement table and deleting the row under the cursor.
#pragma once

#include "screen/screen.h"
#include "shared/cell_editor.h"
#include "shared/lab_session.h"

namespace measurements {

// Ins: an empty row below the last one (at most six); the cursor stays where it is.
void AppendRow(screen::Screen& s, shared::LabSession& session);
// Del: removes the cursor's row (never the only one) and moves the rows below it up.
void DeleteRow(screen::Screen& s, shared::LabSession& session, shared::CellEditor& editor);

}  // namespace measurements
