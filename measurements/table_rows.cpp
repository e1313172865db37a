/*
 * Changes the number of table rows and redraws only the lines affected. Texts, printed lines and
 * rowCount must stay in step, and TableFrame comes last because it takes its bottom edge from
 * rowCount.
 */
#include "measurements/table_rows.h"

#include <string>

#include "measurements/measurement_table.h"
#include "shared/routines.h"

namespace measurements {

using screen::LineEnd;
using screen::Screen;
using shared::LabSession;

void AppendRow(Screen& s, LabSession& session) {
  if (session.rowCount == kMaxRows) return;
  const int n = ++session.rowCount;
  session.cellText[n - 1] = {};  // whatever the row held on an earlier visit
  // This separator replaces the old bottom border.
  PrintSeparator(s, TextRowOf(n) - 1);
  PrintDataLine(s, session, n);
  PrintBottomBorder(s, TextRowOf(n) + 1);
  TableFrame(s, session);
}

void DeleteRow(Screen& s, LabSession& session, shared::CellEditor& editor) {
  const int n = session.rowCount;
  const int k = editor.CellRow();
  if (n == 1) return;
  // With n = 4 and k = 2, row 3 moves to 2 and row 4 to 3.
  for (int i = k + 1; i <= n; ++i) {
    session.cellText[i - 2] = session.cellText[i - 1];
    session.cellText[i - 1] = {};
  }
  // Needed when k == n, as the loop above then does nothing.
  session.cellText[n - 1] = {};

  for (int r = k; r <= n - 1; ++r) {
    PrintSeparator(s, TextRowOf(r) - 1);
    PrintDataLine(s, session, r);
  }
  PrintBottomBorder(s, TextRowOf(n) - 1);
  const std::string blanks(62, ' ');
  for (int row : {TextRowOf(n), TextRowOf(n) + 1}) {
    s.MoveTextCursor(row, 1);
    s.PrintText(blanks, LineEnd::Yes);
  }

  // The cursor must not stay on the removed row; n > 1 ensures a row above.
  if (k == n) editor.RowUp();
  session.rowCount = n - 1;
  TableFrame(s, session);
}

}  // namespace measurements
