// The two messages of the tables' status lines, about a cell named by its table row and its
// column: the measurement table and the error table both report a faulty text with the first.
#pragma once

#include <string_view>

#include "screen/screen.h"

namespace shared {

// The input-error message for a table row and a column on rows 22 and 23; waits for a key.
void ShowInputError(screen::Screen& s, int row, int position);
// The wrong-value message in the same place; waits for a key.
void ShowBadValue(screen::Screen& s, int row, int position);

}  // namespace shared
