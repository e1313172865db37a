// The measurement table: the pupil's times t and distances L of up to six experiments.
#pragma once

#include "screen/screen.h"
#include "shared/cell_editor.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"

namespace measurements {

// From the main menu: one row shown (all the rows of a report's table the first time), F3 types
// "list ", then the table as ShowMeasurementTable.
shared::ScreenId OpenMeasurementTable(screen::Screen& s, shared::LabSession& session);
// Clears the display and draws the table with its current rows and texts.
shared::ScreenId ShowMeasurementTable(screen::Screen& s, shared::LabSession& session);
// Draws the whole screen again without clearing (after a validation message).
shared::ScreenId RepaintMeasurementTable(screen::Screen& s, shared::LabSession& session);

constexpr int kMaxRows = 6;
constexpr int kCellWidth = 7;
using shared::TextRowOf;

// The cells: rowCount rows, t from text column 39 and L from 47, seven positions each.
extern const shared::CellGrid kMeasurementGrid;

// RepaintMeasurementTable without its key loop: panels, status lines, title, table, frame and
// the cursor on the first cell (where a fresh editor puts it).
void PaintMeasurementTable(screen::Screen& s, shared::LabSession& session);

// The bevel around the table for the current rowCount: bottom edge at y = 93 + 28 rowCount.
// Not RaisedFrame(220, 63, 208, bottom - 65): that would add a dark inner bottom edge at
// bottom - 1 and carry the bottom edge on to x = 428. The table's frame has neither: its bottom
// runs through the text row of the table's bottom border as one line, and its lower right
// corner stays light (the measurement table's tests state these pixels).
void TableFrame(screen::Screen& s, const shared::LabSession& session);

// The table's lines, each printed from column 1 of `textRow`.
void PrintSeparator(screen::Screen& s, int textRow);
void PrintBottomBorder(screen::Screen& s, int textRow);
// The number of table row `row` and its two texts, on that row's text row; the row's cells show
// the texts from then on.
void PrintDataLine(screen::Screen& s, shared::LabSession& session, int row);

}  // namespace measurements
