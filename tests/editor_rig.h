// A bare screen with a scripted keyboard, snapshots and an in-memory data file, for running
// the error table, the results screen and the help pages from any entry, one screen after
// another, without the rest of the program.
#pragma once

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program.h"
#include "screen/backends/files/memory_file_system.h"
#include "screen/backends/headless/headless_backend.h"
#include "screen/backends/headless/script.h"
#include "screen/screen.h"
#include "shared/cell_editor.h"
#include "shared/lab_session.h"
#include "shared/screen_id.h"
#include "shared/settings_store.h"
#include "tests/harness.h"

namespace testing_support {

// Sets `editor` (of `grid`) to the cursor the screen shows: the one dark underline (colour 8)
// under a position of the grid's cells on the rows shown. A fresh editor is brought there as a
// pupil would, on a scratch screen and a copy of the session: the arrows to the cell, then typing
// up to the position. False, and the editor as it was, unless exactly one underline is shown.
inline bool EditorFromScreen(const screen::Screen& s, const shared::LabSession& session,
                             const shared::CellGrid& grid, shared::CellEditor& editor) {
  int found = 0, cellRow = 0, cellColumn = 0, typed = 0;
  for (int row = 1; row <= grid.rows(session); ++row) {
    const int textRow = shared::TextRowOf(row);
    for (int column = 1; column <= 2; ++column) {
      const int start = grid.columnStart[column - 1];
      for (int position = start; position < start + grid.readWidth; ++position) {
        bool dark = true;
        for (int x = 8 * position - 8; x < 8 * position; ++x) {
          dark = dark && s.View().PixelAt(x, 14 * textRow) == 8;
        }
        if (!dark) continue;
        ++found;
        cellRow = row;
        cellColumn = column;
        typed = position - start;
      }
    }
  }
  if (found != 1 || typed >= grid.typedWidth) return false;
  Canvas scratch;
  shared::LabSession copy = session;
  shared::CellEditor driven(grid);
  for (int row = 1; row < cellRow; ++row) driven.Move(*scratch.s, copy, screen::keys::kDown);
  if (cellColumn == 2) driven.Move(*scratch.s, copy, screen::keys::kRight);
  for (int k = 0; k < typed; ++k) driven.Type(*scratch.s, copy, '1');
  editor = driven;
  return true;
}

struct Rig {
  Rig()
      : backend({}, kFixedClock, files, &events,
                [this](const std::string& name, const screen::FrameView& frame) {
                  snaps[name] = Capture(frame);
                }),
        s(backend) {
    PrepareDisplay(s);
  }

  // Appends commands in the replay runner's script format.
  void Keys(const std::string& script) {
    std::vector<screen::ScriptCommand> commands;
    screen::ScriptError error;
    ASSERT_TRUE(screen::ParseScript(script, commands, error))
        << "line " << error.line << ": " << error.message;
    backend.Append(commands);
  }

  // Runs screens one after another from `start` until the program would end, the script runs
  // out, or a screen of `stops` is reached (which is not run). Returns every screen entered,
  // the one it stopped at included.
  std::vector<shared::ScreenId> Road(shared::ScreenId start,
                                     std::initializer_list<shared::ScreenId> stops) {
    std::vector<shared::ScreenId> road{start};
    shared::ScreenId id = start;
    try {
      while (id != shared::ScreenId::Exit) {
        for (shared::ScreenId stop : stops) {
          if (id == stop) return road;
        }
        id = app::RunScreen(id, s, session, settings);
        road.push_back(id);
      }
    } catch (const screen::ProgramEnd& end) {
      ended = true;
      endStatus = end.status;
    }
    return road;
  }

  Snapshot Now() const { return Capture(s.View()); }
  const Snapshot& Snap(const std::string& name) const {
    auto it = snaps.find(name);
    if (it == snaps.end()) {
      ADD_FAILURE() << "no snapshot " << name;
      static const Snapshot kNone{std::vector<std::uint8_t>(screen::kWidth * screen::kHeight),
                                  std::vector<std::uint8_t>(screen::kRows * screen::kColumns, 32),
                                  0};
      return kNone;
    }
    return it->second;
  }

  screen::MemoryFileSystem files;
  std::ostringstream events;
  std::map<std::string, Snapshot> snaps;
  screen::HeadlessBackend backend;
  screen::Screen s;
  shared::LabSession session;
  shared::SettingsStore settings{files};
  bool ended = false;  // the script ran out
  int endStatus = 0;
};

// Accepted measurements: one {t, L} pair per row.
inline void SetMeasurements(shared::LabSession& session,
                            std::initializer_list<std::pair<float, float>> rows) {
  session.rowCount = static_cast<int>(rows.size());
  int r = 0;
  for (const auto& [t, distance] : rows) {
    session.cellValue[r][0] = t;
    session.cellValue[r][1] = distance;
    ++r;
  }
}

}  // namespace testing_support
