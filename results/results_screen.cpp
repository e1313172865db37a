/*
 * Draws the results screen and keeps it up until a key chooses where to go next. ShowResults first
 * draws an empty table, then has the session's figures computed, writes them into the cells left
 * blank, and offers the lab report built from the same results. It then hands control to
 * ResultsKeyLoop, whose return value names the next screen.
 */
#include "results/results_screen.h"

#include <algorithm>
#include <string>

#include "report/lab_report.h"
#include "results/acceleration.h"
#include "shared/opened_table.h"
#include "shared/routines.h"

namespace results {

using screen::LineEnd;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;
namespace scan = screen::scan;

namespace {

// A border row of the table: its left corner, then n cells closed by a crossing, then the
// last cell closed by the right corner.
void BorderRow(Screen& s, int row, int left, int n, const char* first, const char* cell,
               const char* last) {
  shared::PrintAt(s, row, left, first, LineEnd::No);
  for (int k = 0; k < n; ++k) shared::PrintUtf8(s, cell, LineEnd::No);
  shared::PrintUtf8(s, last, LineEnd::No);
}

// The table has a heading column and n experiment columns, each seven characters plus a bar, so it
// ends at column left + 8 * (n + 1).
void DrawTable(Screen& s, int n, int left) {
  BorderRow(s, 5, left, n, "┌", "───────┬", "───────┐");
  for (int k = 0; k <= n; ++k) {
    shared::PrintAt(s, 6, left + 1 + 8 * k, "  ", LineEnd::No);
    s.PrintNumber(static_cast<float>(k), LineEnd::No);
    shared::PrintUtf8(s, "  │", LineEnd::No);
  }
  const texts::Catalogue::Results& t = shared::Texts().results;
  // Restores the left border and writes the heading over the 0 that the loop above put into the
  // first cell.
  shared::PrintAt(s, 6, left, "│", LineEnd::No);
  shared::Print(s, {6, left + 1, t.numberHeading, 7, texts::Align::Centre}, LineEnd::No);
  BorderRow(s, 7, left, n, "├", "───────┼", "───────┤");
  for (int k = 0; k <= n; ++k) shared::PrintAt(s, 8, left + 1 + 8 * k, "       │", LineEnd::No);
  // The acceleration's glyph is drawn later into the blank after the bar.
  shared::PrintAt(s, 8, left, "│ ", LineEnd::No);
  shared::PrintUtf8(s, t.unit, LineEnd::Yes);
  BorderRow(s, 9, left, n, "└", "───────┴", "───────┘");
}

}  // namespace

report::ReportInput ReportInputOf(const LabSession& session, const AccelerationResults& r,
                                  const screen::ClockReading& clock) {
  report::ReportInput in;
  for (int i = 0; i < r.count; ++i) {
    // Column 0 of a table row is the time and column 1 the distance; the texts follow in the same
    // order.
    in.experiments.push_back({session.cellValue[i][0], session.cellValue[i][1], r.acceleration[i],
                              session.cellText[i][0], session.cellText[i][1]});
  }
  // Error row 0 belongs to the distance and row 1 to the time, as in ComputeResults.
  in.rulerInstrumental = session.errorValue[0][0];
  in.rulerReading = session.errorValue[0][1];
  in.stopwatchInstrumental = session.errorValue[1][0];
  in.stopwatchReading = session.errorValue[1][1];
  in.meanAcceleration = r.meanAcceleration;
  in.absoluteError = r.absoluteError;
  in.year = clock.year;
  in.month = clock.month;
  in.day = clock.day;
  in.hour = clock.hour;
  in.minute = clock.minute;
  return in;
}

ScreenId ShowResults(Screen& s, LabSession& session) {
  // The same limits as in ComputeResults, so n equals r.count and the loop below reads only filled
  // entries.
  const int n = std::clamp(session.rowCount, 1, 6);
  // Keeps the table centred: for n = 1 it spans columns 32 to 48, for n = 6 columns 12 to 68.
  const int left = 36 - 4 * n;  // the table's left border column
  s.ClearScreen();
  DrawTable(s, n, left);
  shared::AccelerationGlyph(s, static_cast<float>(8 * left + 3), 103, 3, 3);
  shared::PanelFrame(s, static_cast<float>(8 * left - 5), 63, static_cast<float>(64 * n + 65), 3);
  shared::TitlePanel(s);
  const texts::Catalogue::Results& t = shared::Texts().results;
  shared::Print(s, t.title, LineEnd::Yes);
  shared::StatusPanel(s);
  shared::Print(s, t.status1, LineEnd::Yes);
  shared::Print(s, t.status2, LineEnd::Yes);
  shared::PanelFrame(s, 200, 155, 240, 2);

  const AccelerationResults r = ComputeResults(session);
  for (int j = 1; j <= n; ++j) {
    // The first character after the bar before experiment j: with n = 3 the border is at 24, the
    // bar at 32 and the first value starts at 33.
    s.MoveTextCursor(8, 37 - 4 * n + 8 * j);
    s.PrintText(r.accelerationText[j - 1], LineEnd::Yes);
  }
  shared::AccelerationGlyph(s, 237, 173, 3, 3);
  shared::PrintAt(s, 13, 32, "=", LineEnd::No);
  s.PrintNumber(r.meanAcceleration, LineEnd::No);
  s.PrintText("\xf1", LineEnd::No);  // the plus-minus sign
  s.PrintNumber(r.absoluteError, LineEnd::Yes);
  s.OfferReport(report::MakeLabReport(ReportInputOf(session, r, s.Now())));
  session.reportRows = shared::ShownRows(session);
  // The two calls bracket the key loop, so every way out of it, the idle saver included, also
  // reports the results as gone.
  s.ResultsShown(true);
  const ScreenId next = ResultsKeyLoop(s, session);
  s.ResultsShown(false);
  return next;
}

ScreenId ResultsKeyLoop(Screen& s, LabSession& session) {
  for (;;) {
    session.keys.lastKey = s.PollKey(shared::IdlePollsLeft(session.keys));
    // The saver clears the screen and this loop draws nothing, so the screen named here is
    // ShowResults, which draws everything again.
    if (shared::CountIdlePoll(session.keys, ScreenId::ShowResults)) return ScreenId::IdleSaver;
    const std::string& key = session.keys.lastKey;
    if (shared::IsChar(key, '\x1b')) return ScreenId::ShowErrorTable;
    if (shared::IsExtended(key, scan::kF1)) return ScreenId::HelpResults;
    if (shared::IsExtended(key, scan::kF10)) {
      s.ClearScreen();
      return ScreenId::ShowMainMenu;
    }
    // Any other key falls through to the next poll.
    if (shared::IsExtended(key, scan::kCtrlEnd)) return ScreenId::ShowMeasurementTable;
  }
}

}  // namespace results
