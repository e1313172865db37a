#include "info/info_screen.h"

#include <string>

#include "shared/routines.h"

namespace info {

using screen::Colour;

using screen::At;
using screen::LineEnd;
using screen::LineShape;
using screen::Screen;
using shared::LabSession;
using shared::ScreenId;

namespace {}  // namespace

ScreenId InfoScreen(Screen& s, LabSession& session) {
  // The heading covers the menu title inside its frame; the panel covers the items and
  // pictures but leaves every frame and the status line visible.
  const texts::Catalogue::Info& t = shared::Texts().info;
  shared::Print(s, t.heading, LineEnd::Yes);
  s.DrawLine(At(30, 57), At(600, 287), Colour::LightGrey, LineShape::FilledBox);
  shared::Print(s, t.title, LineEnd::Yes);
  shared::Print(s, t.lines, LineEnd::Yes);
  shared::Print(s, t.prompt, LineEnd::Yes);

  // Only a single blank leaves (F3's text "list " ends in one), and a pointer press anywhere as
  // a blank; every other key, Enter and Esc included, is ignored. Idle polls are not counted.
  for (;;) {
    const screen::Input input = s.PollInput(screen::kNoPollLimit);
    session.keys.lastKey = input.pointer ? screen::keys::kSpace : input.key;
    if (session.keys.lastKey == screen::keys::kSpace) break;
  }

  // Restore the menu title and clear the whole menu area, including the credits' longest
  // lines (to x 607), before the menu redraws its frames, texts and pictures.
  const texts::Text heading = texts::At(shared::Texts(), t.heading);
  s.MoveTextCursor(heading.row, heading.column);
  s.PrintText(std::string(texts::Cells(texts::LaidOut(heading, heading.text)), ' '), LineEnd::Yes);
  shared::Print(s, shared::Texts().menu.title, LineEnd::Yes);
  s.DrawLine(At(30, 57), At(610, 287), Colour::LightGrey, LineShape::FilledBox);
  return ScreenId::RepaintMainMenu;
}

}  // namespace info
