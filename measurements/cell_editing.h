// The key loop of the measurement table.
#pragma once

#include <optional>

#include "screen/screen.h"
#include "shared/cell_editor.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace measurements {

// Polls keys until one of them changes the screen; empty polls count towards the idle saver.
shared::ScreenId MeasurementKeyLoop(screen::Screen& s, shared::LabSession& session,
                                    shared::CellEditor& editor);

// Acts on the key in session.keys.lastKey. Returns the next screen when the key leaves the table;
// otherwise shows the cursor at the typing position and returns nothing.
std::optional<shared::ScreenId> HandleMeasurementKey(screen::Screen& s, shared::LabSession& session,
                                                     shared::CellEditor& editor);

}  // namespace measurements
