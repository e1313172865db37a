/*
 * Ties the measurement table's own keys to the key loop the tables share: small handlers give this
 * table's functions one signature, and kMeasurementKeys hands them over.
 */
#include "measurements/measurement_keys.h"

#include <optional>

#include "measurements/measurement_validation.h"
#include "measurements/table_rows.h"
#include "shared/table_keys.h"

namespace measurements {

using screen::Screen;
using shared::CellEditor;
using shared::LabSession;
using shared::ScreenId;

namespace {

// Names a next screen even on a fault: RepaintMeasurementTable, whose new editor puts the cursor
// back on the first cell.
std::optional<ScreenId> End(Screen& s, LabSession& session, CellEditor&) {
  return ValidateMeasurements(s, session);
}

std::optional<ScreenId> Ins(Screen& s, LabSession& session, CellEditor&) {
  AppendRow(s, session);
  return std::nullopt;
}

std::optional<ScreenId> Del(Screen& s, LabSession& session, CellEditor& editor) {
  DeleteRow(s, session, editor);
  return std::nullopt;
}

const shared::TableKeys kMeasurementKeys = {
    .resume = ScreenId::ShowMeasurementTable,
    .help = ScreenId::HelpMeasurement,
    .end = End,
    .ins = Ins,
    .del = Del,
};

}  // namespace

ScreenId MeasurementKeyLoop(Screen& s, LabSession& session, CellEditor& editor) {
  return shared::TableKeyLoop(s, session, editor, kMeasurementKeys);
}

}  // namespace measurements
