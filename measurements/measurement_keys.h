// The measurement table's key loop: the tables' shared loop with this table's own keys (Ins
// adds a row, Del deletes one, End checks the table).
#pragma once

#include "screen/screen.h"
#include "shared/cell_editor.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace measurements {

// Polls keys until one of them changes the screen; empty polls count towards the idle saver.
shared::ScreenId MeasurementKeyLoop(screen::Screen& s, shared::LabSession& session,
                                    shared::CellEditor& editor);

}  // namespace measurements
