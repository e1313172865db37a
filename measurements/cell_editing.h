// The key loop of the measurement table and the editing of its cells.
#pragma once

#include <optional>
#include <string>

#include "screen/screen.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace measurements {

// Polls keys until one of them changes the screen; empty polls count towards the idle saver.
shared::ScreenId MeasurementKeyLoop(screen::Screen& s, shared::LabSession& session);

// Acts on the key in session.lastKey. Returns the next screen when the key leaves the table;
// otherwise shows the cursor at the typing position and returns nothing.
std::optional<shared::ScreenId> HandleMeasurementKey(screen::Screen& s,
                                                     shared::LabSession& session);

// Overwrites the typing position with `c` ("," "<" ">" become "."), reads the cell back from
// the screen and moves on, wrapping to the next cell and from the last cell to row 1.
void TypeIntoCell(screen::Screen& s, shared::LabSession& session, char c);
// Space: empties the cursor cell; typing restarts at its first position.
void ClearCell(screen::Screen& s, shared::LabSession& session);
// Backspace: removes the cell's last character.
void DeleteLastCharacter(screen::Screen& s, shared::LabSession& session);

// The non-blank characters that the cell of `column` (1 or 2) shows on `textRow`.
std::string ReadCellText(const screen::Screen& s, const shared::LabSession& session, int textRow,
                         int column);

}  // namespace measurements
