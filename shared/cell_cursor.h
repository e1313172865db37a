// The underline that marks the typing position in the two tables.
#pragma once

#include "screen/screen.h"
#include "shared/lab_session.h"

namespace shared {

// The underline of the typing position, on the top pixel row of the text row below it;
// colour 7 hides it.
inline void CellCursor(screen::Screen& s, const LabSession& session, int colour) {
  const auto x = static_cast<float>(8 * session.cursorTextColumn);
  const auto y = static_cast<float>(14 * session.cursorTextRow);
  s.DrawLine(screen::At(x - 8, y), screen::At(x - 1, y), colour);
}

}  // namespace shared
