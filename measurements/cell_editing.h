// The key loop of the measurement table and the editing of its cells.
#pragma once

#include <optional>
#include <string>

#include "app/lab_session.h"
#include "app/screen_id.h"
#include "screen/screen.h"

namespace measurements {

// Polls keys until one of them changes the screen; empty polls count towards the idle saver.
app::ScreenId MeasurementKeyLoop(screen::Screen& s, app::LabSession& session);

// Acts on the key in session.lastKey. Returns the next screen when the key leaves the table;
// otherwise shows the cursor at the typing position and returns nothing.
std::optional<app::ScreenId> HandleMeasurementKey(screen::Screen& s, app::LabSession& session);

// Overwrites the typing position with `c` ("," "<" ">" become "."), reads the cell back from
// the screen and moves on, wrapping to the next cell and from the last cell to row 1.
void TypeIntoCell(screen::Screen& s, app::LabSession& session, char c);
// Space: empties the cursor cell; typing restarts at its first position.
void ClearCell(screen::Screen& s, app::LabSession& session);
// Backspace: removes the cell's last character.
void DeleteLastCharacter(screen::Screen& s, app::LabSession& session);

// The non-blank characters that the cell of `column` (1 or 2) shows on `textRow`.
std::string ReadCellText(const screen::Screen& s, const app::LabSession& session, int textRow,
                         int column);

}  // namespace measurements
